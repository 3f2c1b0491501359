#include "controls/TField.h"

#include "base/IntRange.h"
#include "base/KvError.h"
#include "base/NumText.h"
#include "base/NumberText.h"

#include <cmath>

namespace {

std::string utf8(const QString& s)
{
    return s.toStdString();
}

QString qs(const std::string& s)
{
    return QString::fromStdString(s);
}

double toNumber(const QVariant& value)
{
    bool ok = false;
    const double v = value.toDouble(&ok);
    if (!ok) throw EConvertError("'" + utf8(value.toString()) + "' is not a valid floating point value");
    return v;
}

bool hasAnyOf(const QString& s, const char* letters)
{
    for (const char* p = letters; *p; ++p)
        if (s.contains(QLatin1Char(*p))) return true;
    return false;
}

} // namespace

QVariant TField::ValueOf(const QString& text) const
{
    return text;
}

QString TField::TextOf(const QVariant& value) const
{
    return qs(kv::FormatString(utf8(Format), utf8(value.toString())));
}

double TNumField::ToDisplay(double base) const
{
    return kv::ConvertValue(Offset, Factor, base);
}

double TNumField::ToBase(double display) const
{
    return kv::UnconvertValue(Offset, Factor, display);
}

bool TNumField::IsInteger() const
{
    return Format.contains(QLatin1Char('d')) || Format.contains(QLatin1Char('D'));
}

QVariant TNumField::ValueOf(const QString& text) const
{
    try {
        const double v = ToBase(kv::TextToFloat(kv::CleanNumberText(utf8(text))));
        if (!IsInteger()) return v;
        // A whole number beyond the integer range is no integer value: kept as typed.
        const double whole = kv::RoundHalfEven(v);
        if (!kv::FitsInteger<qlonglong>(whole)) return text;
        return QVariant(static_cast<qlonglong>(whole));
    } catch (const EKvError&) {
        return text;
    }
}

QString TNumField::TextOf(const QVariant& value) const
{
    return qs(kv::FormatForKind(FormatType, utf8(Format), SigDigs, ToDisplay(toNumber(value))));
}

QString TNumField::StartingText() const
{
    return qs(kv::FormatNumbers(utf8(Format), {0.0}));
}

QString TNumField::DisplayOf(const QString& text) const
{
    double x = 0;
    if (!kv::ParseDouble(kv::CleanNumberText(utf8(text)), x)) return text;
    return qs(kv::FormatForKind(FormatType, utf8(Format), SigDigs, x));
}

QString TNumField::ApplyUnits()
{
    QString label;
    // Without a quantity kind the owner's own Factor and Offset stay.
    if (UnitsType != utNone) {
        const TUnitConversion uc = kv::UnitConversion(UnitsType, UnitsValue, UnitsBase);
        Factor = uc.Factor;
        Offset = uc.Offset;
        if (FormatType != ft_Manual) Format = qs(uc.Format);
        label = qs(uc.Label);
    }
    if (dynamic_cast<TDelimNumField*>(this)) Format = qs(kv::DoublePairFormat(utf8(Format)));
    return label;
}

bool TNumField::SpinStep(double base, bool up, double& result) const
{
    const auto same = [](double a, double b) {
        return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b));
    };
    if (up ? same(base, RangeHi) : same(base, RangeLo)) return false;
    double v = base;
    double shown = 0;
    // The value as the row shows it, so a step starts from what the user sees.
    if (kv::ParseDouble(kv::FormatNumbers(utf8(Format), {ToDisplay(base)}), shown)) v = ToBase(shown);
    constexpr double kNoRemainder = 1e-5;
    double multiple = std::floor(v / Step) * Step;
    double remainder = v - multiple;
    if (Step - remainder < kNoRemainder) {
        multiple += Step;
        remainder = 0;
    }
    if (up)
        result = multiple + Step;
    else
        result = remainder < kNoRemainder ? multiple - Step : multiple;
    if (RangeLo < RangeHi) result = std::clamp(result, RangeLo, RangeHi);
    return true;
}

QVariant TDelimNumField::ValueOf(const QString& text) const
{
    try {
        const QString t = text.trimmed().isEmpty() ? QStringLiteral("0.0/0.0") : text;
        const kv::TNumberPair p = kv::ParsePair(kv::CleanNumberText(utf8(t)));
        if (p.isPair) return qs(kv::FormatNumbers(utf8(Format), {ToBase(p.first), ToBase(p.second)}));
        return qs(kv::FormatNumbers("%0.04g", {ToBase(p.first)}));
    } catch (const EKvError&) {
        return text;
    }
}

QString TDelimNumField::TextOf(const QVariant& value) const
{
    const kv::TNumberPair p = kv::ParsePair(kv::CleanNumberText(utf8(value.toString())));
    if (p.isPair) return qs(kv::FormatNumbers(utf8(Format), {ToDisplay(p.first), ToDisplay(p.second)}));
    // A lone dry bulb keeps its value rather than failing.
    return qs(kv::FormatNumbers(kv::PairHead(utf8(Format)), {ToDisplay(p.first)}));
}

QString TDelimNumField::StartingText() const
{
    return qs(kv::FormatNumbers(utf8(Format), {0.0, 0.0}));
}

QString TDelimNumField::DisplayOf(const QString& text) const
{
    try {
        const kv::TNumberPair p = kv::ParsePair(kv::CleanNumberText(utf8(text)));
        if (p.isPair) return qs(kv::FormatNumbers(utf8(Format), {p.first, p.second}));
        return qs(kv::FormatNumbers(kv::PairHead(utf8(Format)), {p.first}));
    } catch (const EKvError&) {
        return text;
    }
}

QVariant TEnumField::ValueOf(const QString& text) const
{
    for (int i = 0; i < Strings.size(); ++i)
        if (Strings.at(i).compare(text, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QString TEnumField::TextOf(const QVariant& value) const
{
    bool ok = false;
    const int i = value.toInt(&ok);
    if (!ok || i < 0 || i >= Strings.size()) throw EKvError("choice index out of range");
    return Strings.at(i);
}

QVariant TBoolField::ValueOf(const QString& text) const
{
    return text.trimmed().compare(QLatin1String("[x]"), Qt::CaseInsensitive) == 0;
}

QString TBoolField::TextOf(const QVariant& value) const
{
    return value.toBool() ? QStringLiteral("[x]") : QStringLiteral("[ ]");
}

QString TBoolField::DisplayOf(const QString& text) const
{
    return ValueOf(text).toBool() ? QStringLiteral("\u2611") : QStringLiteral("\u2610");
}

namespace kv {

QStringList SplitFieldLine(const QString& line, QChar delim)
{
    QStringList fields = line.split(delim);
    for (QString& f : fields)
        f = f.trimmed();
    return fields;
}

std::unique_ptr<TField> PlainTextField()
{
    return std::make_unique<TField>();
}

namespace {

double boundOf(const QStringList& fields, int i)
{
    double v = 0;
    if (!ParseDouble(fields.value(i).toStdString(), v))
        throw EConvertError("'" + fields.value(i).toStdString() + "' is not a valid floating point value");
    return v;
}

std::unique_ptr<TField> buildNumber(const QStringList& fields)
{
    const QString format = fields.value(1);
    std::unique_ptr<TNumField> f = format.contains(QLatin1Char('/')) ? std::make_unique<TDelimNumField>()
                                                                     : std::make_unique<TNumField>();
    f->Format = format;
    const QString editor = fields.value(3);
    if (editor.compare(QLatin1String("PE"), Qt::CaseInsensitive) == 0)
        f->EditorKind = fePropertyEditor;
    else if (editor.compare(QLatin1String("Spin"), Qt::CaseInsensitive) == 0)
        f->EditorKind = feSpin;
    f->RangeLo = boundOf(fields, 4);
    f->RangeHi = boundOf(fields, 5);
    if (!fields.value(6).isEmpty()) f->Step = boundOf(fields, 6);
    if (!(f->Step > 0)) // a zero step would never move the spin buttons
        throw EKvError("spin step must be above zero");
    return f;
}

} // namespace

std::unique_ptr<TField> BuildField(const QStringList& fields)
{
    const QString format = fields.value(1);
    if (hasAnyOf(format, "dDfFgG")) return buildNumber(fields);
    if (format.compare(QLatin1String("enum"), Qt::CaseInsensitive) == 0) {
        auto f = std::make_unique<TEnumField>();
        f->EditorKind = feChoice;
        f->Strings = fields.mid(3);
        while (!f->Strings.isEmpty() && f->Strings.last().isEmpty())
            f->Strings.removeLast();
        return f;
    }
    if (format.compare(QLatin1String("check"), Qt::CaseInsensitive) == 0) {
        auto f = std::make_unique<TBoolField>();
        f->EditorKind = feTickBox;
        f->Format = QString();
        return f;
    }
    auto f = PlainTextField();
    if (!format.isEmpty()) f->Format = format;
    return f;
}

} // namespace kv
