#pragma once
// Row and field descriptors of the entry grid and the edit grid, built from
// a definition line "name; format; unit; editor; low; high; step". Each
// descriptor knows its row kind, format, range and units, and turns cell
// text into a value in base units and back, exactly as the formatted edit
// does for the same format.
#include "core/FmtRules.h"
#include "core/Units.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

/// What the small editor of a row is.
enum TFieldEditor : int
{
    feNone = 0,
    fePropertyEditor = 1,
    feChoice = 2,
    feSpin = 3,
    feTickBox = 4
};

/// Called by a property-editor button with the row's value: 1 accepted (value possibly changed),
/// 2 cancelled, anything else nothing.
using TPropertyEditorFunc = std::function<int(QVariant& value, void* context)>;

class TField
{
public:
    virtual ~TField() = default;
    QString Format = QStringLiteral("%S");
    int EditorKind = feNone;
    bool Enabled = true;
    TPropertyEditorFunc PropertyEditor;
    void* Context = nullptr;

    /// The value of a cell text (base units for numbers); the raw text on failure.
    virtual QVariant ValueOf(const QString& text) const;
    /// The cell text for a value; throws on failure.
    virtual QString TextOf(const QVariant& value) const;
    /// The text a new cell starts with.
    virtual QString StartingText() const { return QString(); }
    /// How the cell is drawn (numeric rows re-format their text).
    virtual QString DisplayOf(const QString& text) const { return text; }
};

class TNumField : public TField
{
public:
    double RangeLo = 0; ///< base units
    double RangeHi = 0; ///< base units
    double Step = 1;    ///< base units, for the spin buttons
    TUnitsType UnitsType = utNone;
    int UnitsValue = 0;
    int UnitsBase = 0;
    double Factor = 1.0;
    double Offset = 0.0;
    TFormatType FormatType = ft_Fixed;
    int SigDigs = 5;

    double ToDisplay(double base) const;
    double ToBase(double display) const;
    double RangeLoDisplay() const { return ToDisplay(RangeLo); }
    double RangeHiDisplay() const { return ToDisplay(RangeHi); }
    bool IsInteger() const;

    QVariant ValueOf(const QString& text) const override;
    QString TextOf(const QVariant& value) const override;
    QString StartingText() const override;
    QString DisplayOf(const QString& text) const override;

    /// Takes label, format, Factor and Offset of the chosen unit; returns the unit's label.
    QString ApplyUnits();
    /// One spin step from `base` (base units), limited to the bounds; false when at the bound.
    bool SpinStep(double base, bool up, double& result) const;
};

class TDelimNumField : public TNumField
{
public:
    QVariant ValueOf(const QString& text) const override;
    QString TextOf(const QVariant& value) const override;
    QString StartingText() const override;
    QString DisplayOf(const QString& text) const override;
};

class TEnumField : public TField
{
public:
    QStringList Strings;
    QVariant ValueOf(const QString& text) const override;
    QString TextOf(const QVariant& value) const override;
    QString StartingText() const override { return Strings.value(0); }
};

class TBoolField : public TField
{
public:
    QVariant ValueOf(const QString& text) const override;
    QString TextOf(const QVariant& value) const override;
    /// Drawn as a ballot box so that an unselected row still reads as a tick box.
    QString DisplayOf(const QString& text) const override;
};

namespace kv {

/// A definition line split at `delim`, each field trimmed.
QStringList SplitFieldLine(const QString& line, QChar delim);

/// Builds the descriptor of a line's fields; throws EKvError when the line does not make one
/// (a numeric row without numeric bounds).
std::unique_ptr<TField> BuildField(const QStringList& fields);

/// The plain text descriptor with format "%S" (header line, failed lines).
std::unique_ptr<TField> PlainTextField();

} // namespace kv
