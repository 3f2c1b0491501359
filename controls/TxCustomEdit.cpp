#include "controls/TxCustomEdit.h"

#include "base/IntRange.h"
#include "base/KvError.h"
#include "base/NumText.h"
#include "base/NumberText.h"
#include "controls/Feedback.h"
#include "controls/TFmtEditLabel.h"

#include <QLabel>

using kv::EditKind;

namespace {

std::string utf8(const QString& s)
{
    return s.toStdString();
}

QString qs(const std::string& s)
{
    return QString::fromStdString(s);
}

} // namespace

TxCustomEdit::TxCustomEdit(QWidget* parent) : QLineEdit(parent)
{
    setText(QStringLiteral("0.0"));
    // Whatever the user types (a paste, Delete ...) is taken as typed, even
    // when it reads like the text the edit wrote itself.
    connect(this, &QLineEdit::textEdited, this, [this] { m_heldValid = false; });
}

TxCustomEdit::~TxCustomEdit()
{
    if (auto* label = qobject_cast<TFmtEditLabel*>(m_unitsLabel.data())) label->Unbind(this);
}

void TxCustomEdit::SetFormatStr(const QString& format)
{
    m_formatStr = format;
    if (format == QLatin1String("%S") && text() == QLatin1String("0.0")) setText(QString());
}

kv::EditKind TxCustomEdit::Kind() const
{
    return kv::EditKindOf(utf8(m_formatStr));
}

double TxCustomEdit::display(double baseValue) const
{
    return kv::ConvertValue(m_offset, m_factor, baseValue);
}

double TxCustomEdit::base(double displayValue) const
{
    return kv::UnconvertValue(m_offset, m_factor, displayValue);
}

QString TxCustomEdit::formatReal(double x) const
{
    return qs(kv::FormatReal(m_formatType, utf8(m_formatStr), m_sigDigs, x));
}

void TxCustomEdit::SetUnitsType(TUnitsType type)
{
    m_unitsType = type;
    m_unitsValue = kv::ClampUnit(type, m_unitsValue);
    m_unitsBase = kv::ClampUnit(type, m_unitsBase);
    m_factor = 1.0;
    m_offset = 0.0;
    ApplyUnits();
}

void TxCustomEdit::SetUnitsBase(int index)
{
    m_unitsBase = kv::ClampUnit(m_unitsType, index);
    ApplyUnits();
}

void TxCustomEdit::SetUnitsValue(int index)
{
    m_unitsValue = kv::ClampUnit(m_unitsType, index);
    ApplyUnits();
}

void TxCustomEdit::SetUnitsLabel(QLabel* label)
{
    if (Kind() == EditKind::Text) m_formatStr = QStringLiteral("%0.1f");
    if (auto* old = qobject_cast<TFmtEditLabel*>(m_unitsLabel.data())) old->Unbind(this);
    m_unitsLabel = label;
    if (auto* fresh = qobject_cast<TFmtEditLabel*>(label)) fresh->Bind(this);
    ApplyUnits();
}

QVariant TxCustomEdit::Value() const
{
    const QString raw = text();
    try {
        const std::string fmt = utf8(m_formatStr);
        switch (Kind()) {
        case EditKind::Text:
            return qs(kv::FormatString(fmt, utf8(raw)));
        case EditKind::Pair: {
            const kv::TNumberPair p = kv::ParsePair(utf8(raw));
            if (p.isPair) return qs(kv::FormatNumbers(fmt, {base(p.first), base(p.second)}));
            return qs(kv::FormatNumbers("%0.4g", {base(p.first)}));
        }
        case EditKind::Integer:
        case EditKind::Real: {
            // The text shows the value rounded to its format: while it is the text
            // SetValue wrote, the value given there is the one held, so switching
            // units back and forth never loses digits.
            if (m_heldValid && raw == m_heldShown && Kind() == EditKind::Real) return QVariant(m_heldValue);
            const double v = base(kv::TextToFloat(kv::CleanNumberText(utf8(raw))));
            if (Kind() == EditKind::Real) return QVariant(v);
            // A whole number beyond the integer range reads as text that is no integer.
            const double whole = kv::RoundHalfEven(v);
            if (!kv::FitsInteger<qlonglong>(whole)) return raw;
            return QVariant(static_cast<qlonglong>(whole));
        }
        case EditKind::Other:
            break;
        }
    } catch (const EKvError&) {
        // Text that does not read as a number is the value as typed.
    }
    return raw;
}

void TxCustomEdit::SetValue(const QVariant& value)
{
    try {
        const std::string fmt = utf8(m_formatStr);
        switch (Kind()) {
        case EditKind::Text:
            setText(qs(kv::FormatString(fmt, utf8(value.toString()))));
            return;
        case EditKind::Pair: {
            const kv::TNumberPair p = kv::ParsePair(utf8(value.toString()));
            // A lone dry bulb keeps its value instead of blanking the edit.
            if (p.isPair)
                setText(qs(kv::FormatNumbers(fmt, {display(p.first), display(p.second)})));
            else
                setText(qs(kv::FormatNumbers(kv::PairHead(fmt), {display(p.first)})));
            return;
        }
        case EditKind::Integer:
        case EditKind::Real: {
            bool ok = false;
            const double v = value.toDouble(&ok);
            if (!ok) throw EConvertError("not a number");
            setText(qs(kv::FormatForKind(m_formatType, fmt, m_sigDigs, display(v))));
            m_heldValue = v;
            m_heldShown = text();
            m_heldValid = true;
            return;
        }
        case EditKind::Other:
            return;
        }
    } catch (const EKvError&) {
        setText(QString());
    }
}

void TxCustomEdit::ApplyUnits()
{
    const EditKind kind = Kind();
    if ((kind == EditKind::Text || kind == EditKind::Integer) && m_unitsType == utNone) return;
    try {
        const bool wasPair = kind == EditKind::Pair;
        QVariant held = Value();
        if (!wasPair) {
            bool ok = false;
            held = held.toDouble(&ok);
            if (!ok) return;
        }
        const TUnitConversion uc = kv::UnitConversion(m_unitsType, m_unitsValue, m_unitsBase);
        m_factor = uc.Factor;
        m_offset = uc.Offset;
        if (m_formatType != ft_Manual && m_unitsType != utNone) m_formatStr = qs(uc.Format);
        if (Kind() == EditKind::Text) return;
        if (m_unitsLabel) m_unitsLabel->setText(qs(uc.Label));
        if (wasPair) m_formatStr = qs(kv::DoublePairFormat(utf8(m_formatStr)));
        SetValue(held);
    } catch (const EKvError&) {
        // A unit the conversion table cannot apply leaves the edit showing what it showed.
    }
}
