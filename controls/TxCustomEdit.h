#pragma once
// The formatted single-line edit through which the user types numbers.
// Built on QLineEdit: the edit keeps its value in the base unit of its
// quantity kind and shows it in the chosen unit, filters keystrokes by the
// kind its format text gives, and checks a range when the user finishes.
// Delphi events map onto Qt signals: OnExit, OnUnitsEdited; OnChange is
// QLineEdit::textChanged.
#include "core/FmtRules.h"
#include "core/Units.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVariant>

class TFmtEditLabel;

class TxCustomEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TxCustomEdit(QWidget* parent = nullptr);
    ~TxCustomEdit() override;

    QString FormatStr() const { return m_formatStr; }
    /// Exactly "%S" while the text is "0.0" empties the text; otherwise takes effect at the next format.
    void SetFormatStr(const QString& format);
    TFormatType FormatType() const { return m_formatType; }
    void SetFormatType(TFormatType type) { m_formatType = type; }
    int SigDigs() const { return m_sigDigs; }
    void SetSigDigs(int digits) { m_sigDigs = digits; }

    TUnitsType UnitsType() const { return m_unitsType; }
    /// Keeps both unit indices valid for the kind, resets Factor and Offset, re-applies the units.
    void SetUnitsType(TUnitsType type);
    int UnitsBase() const { return m_unitsBase; }
    void SetUnitsBase(int index);
    int UnitsValue() const { return m_unitsValue; }
    void SetUnitsValue(int index);
    QLabel* UnitsLabel() const { return m_unitsLabel; }
    /// Binds the label that shows the unit's name; a TFmtEditLabel also switches units on a click.
    void SetUnitsLabel(QLabel* label);

    /// Allowed range in base units; equal bounds mean no range.
    double RangeLo() const { return m_rangeLo; }
    void SetRangeLo(double lo) { m_rangeLo = lo; }
    double RangeHi() const { return m_rangeHi; }
    void SetRangeHi(double hi) { m_rangeHi = hi; }

    /// display value = base value x Factor + Offset.
    double Factor() const { return m_factor; }
    double Offset() const { return m_offset; }
    /// The text the edit had when it received the focus (Esc puts it back).
    QString EntryText() const { return m_entryText; }

    kv::EditKind Kind() const;
    /// The value in base units: a number (integer and real kinds) or a text; the raw text on failure.
    QVariant Value() const;
    /// Shows a value given in base units; a failure empties the text.
    void SetValue(const QVariant& value);

    /// Re-reads the value, takes label, format, Factor and Offset of the chosen unit, shows the value again.
    void ApplyUnits();

    virtual bool CanEdit() const { return true; }
    virtual void UndoEdit();
    /// Turns typed text into formatted text; false when a number was outside the range (and clamped).
    virtual bool ApplyText(const QString& text);
    virtual void SignalError();
    /// On a modified text: applies it; a failed range check keeps the focus here and beeps.
    virtual bool ValidateEdit();

    /// Takes over a value still being typed: ValidateEdit, OnExit, then clears the modified mark.
    static void CommitEdit(TxCustomEdit* edit);

signals:
    void OnExit(TxCustomEdit* sender);
    void OnUnitsEdited(TxCustomEdit* sender);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    /// Puts the focus back after a failed check; the in-place editor of a grid does not.
    virtual void KeepFocus();

private:
    bool acceptsChar(QChar c) const;
    void backspace();
    void typeChar(const QString& text);
    bool applyPair(const std::string& clean);
    double display(double base) const;
    double base(double display) const;
    QString formatReal(double x) const;

    QString m_formatStr = QStringLiteral("%0.1f");
    TFormatType m_formatType = ft_Fixed;
    int m_sigDigs = 5;
    TUnitsType m_unitsType = utNone;
    int m_unitsBase = 0;
    int m_unitsValue = 0;
    QPointer<QLabel> m_unitsLabel;
    double m_rangeLo = 0;
    double m_rangeHi = 0;
    double m_factor = 1.0;
    double m_offset = 0.0;
    QString m_entryText;
    double m_heldValue = 0;   ///< the value last given to SetValue, base units
    QString m_heldShown;      ///< the text SetValue showed for it
    bool m_heldValid = false; ///< the text is still the one SetValue wrote, untouched by the user
    bool m_entryHeld = false; ///< m_heldValid at focus-in, which Esc brings back with the entry text
    bool m_refocusing = false;
};
