#include "core/ProjectCheck.h"

#include "base/KvError.h"
#include "base/NumText.h"
#include "core/CoreContext.h"
#include "core/MoistAir.h"
#include "core/TKelvista.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

/// A wet bulb within this of the one asked for counts as kept: air text
/// written with two decimals reads back that close.
constexpr double kWetBulbTolerance = 0.006;
/// °C: a colder wet bulb is no sound state ("Wet bulb too low...").
constexpr double kLowestWetBulb = -60;

std::string fieldName(const TFieldRange& range, const std::string& field)
{
    return field.empty() ? std::string(range.Caption) : field;
}

std::string airPair(double dryBulb, double wetBulb)
{
    return kv::WarningNumber(dryBulb) + "/" + kv::WarningNumber(wetBulb) + " °C";
}

double numberOf(std::string_view text)
{
    const double v = kv::TextToFloat(text);
    if (std::isnan(v)) throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
    return v;
}

/// What the evaluator made of one formula text: nothing to say when sound,
/// else its message (and the value used, unless the evaluation threw).
struct FormulaVerdict
{
    std::string problem;
    bool threw = false;
    double value = 0;
};

/// The dimensions stay as they are while the structures are checked, so each
/// distinct formula text is parsed and evaluated once per check.
using FormulaVerdicts = std::map<std::string, FormulaVerdict>;

FormulaVerdict evaluateFormula(TEval& eval, const std::string& text)
{
    FormulaVerdict verdict;
    try {
        eval.SetExpression(text);
        verdict.value = eval.Evaluate(0);
        verdict.problem = eval.ErrorText();
    } catch (const EMathError& e) {
        verdict.problem = e.what();
        verdict.threw = true;
    }
    return verdict;
}

/// The evaluator's value of one formula of a structure, or a warning with the
/// structure's caption and the evaluator's message.
void checkFormula(TBox& box, const TStructure& s, const char* what, const std::string& text,
                  FormulaVerdicts& verdicts, TReadWarnings& warnings)
{
    auto it = verdicts.find(text);
    if (it == verdicts.end()) it = verdicts.emplace(text, evaluateFormula(box.context().eval, text)).first;
    const FormulaVerdict& verdict = it->second;
    if (verdict.problem.empty()) return;
    const std::string head = s.Kind + " \"" + s.Caption + "\": " + what + " formula \"" + text +
                             "\" cannot be evaluated: " + verdict.problem;
    warnings.AddText(verdict.threw ? head : head + "; " + kv::WarningNumber(verdict.value) + " used");
}

/// CheckValue for a field of one item among many (a structure, a product):
/// a value within its range is returned as it is before the field's name is
/// even put together, which a large project would otherwise pay for every value.
template <typename T, typename FieldName>
T checkItemValue(T value, const TFieldRange& range, TReadWarnings& warnings, FieldName fieldName)
{
    if (value >= range.Lo && value <= range.Hi) return value;
    return static_cast<T>(kv::CheckValue(value, range, warnings, fieldName()));
}

/// The name of a field of a structure in a warning: `Door "Main door" usage`.
std::string structField(const TStructure& s, const char* field)
{
    return s.Kind + " \"" + s.Caption + "\" " + field;
}

void checkLeak(TLeak& leak, TReadWarnings& warnings)
{
    const auto field = [&leak](const char* name) {
        return [&leak, name] { return structField(leak, name); };
    };
    leak.LeakType = checkItemValue(leak.LeakType, {"leak type", 0, 1, ""}, warnings, field("leak type"));
    leak.Usage = checkItemValue(leak.Usage, {"usage", 0, 3, ""}, warnings, field("usage"));
    if (leak.LeakType == 1) {
        leak.AirChanges =
            checkItemValue(leak.AirChanges, kv::range::LeakAirChanges, warnings, field("air changes"));
        return;
    }
    leak.NPassages = checkItemValue(leak.NPassages, kv::range::Passages, warnings, field("passages"));
    leak.SecsPerPassage =
        checkItemValue(leak.SecsPerPassage, kv::range::SecsPerPassage, warnings, field("time per passage"));
    leak.MinsStandsOpen =
        checkItemValue(leak.MinsStandsOpen, kv::range::MinsStandsOpen, warnings, field("time standing open"));
    // The infiltration limits the fraction itself; the user hears of it here.
    const double fraction = kv::OpenTimeFraction(leak);
    if (fraction > 1) warnings.AddNumber(structField(leak, "open-time fraction"), fraction, 1, "");
}

void checkStructure(TBox& box, TStructure& s, FormulaVerdicts& verdicts, TReadWarnings& warnings)
{
    const auto field = [&s](const char* name) { return [&s, name] { return structField(s, name); }; };
    s.Orientation = checkItemValue(s.Orientation, {"orientation", 0, 2, ""}, warnings, field("orientation"));
    s.Surface = checkItemValue(s.Surface, {"surface", 0, 2, ""}, warnings, field("surface"));
    if (auto* leak = dynamic_cast<TLeak*>(&s)) {
        checkLeak(*leak, warnings);
        checkFormula(box, s, "height", leak->SDHeight, verdicts, warnings);
        checkFormula(box, s, "width", leak->SDWidth, verdicts, warnings);
    } else {
        checkFormula(box, s, "area", s.AreaFormula, verdicts, warnings);
    }
}

void checkInternal(TKelvista& k, TReadWarnings& w)
{
    using namespace kv::range;
    k.PeopleCount = kv::CheckCount(k.PeopleCount, People, w);
    k.PeopleHours = kv::CheckCount(k.PeopleHours, PeopleHours, w);
    k.VentFlow = kv::CheckValue(k.VentFlow, VentFlow, w);
    if (k.LightBasis == kv::kBasisRate)
        k.LightRate = kv::CheckValue(k.LightRate, LightRate, w);
    else
        k.LightPower = kv::CheckValue(k.LightPower, LightPower, w);
    k.LightHours = kv::CheckCount(k.LightHours, LightHours, w);
    if (k.UseBreakdown) {
        for (TEquipItem& item : k.EquipItems)
            item.Usage =
                kv::CheckCount(item.Usage, EquipItemUsage, w, "Equipment \"" + item.Caption + "\" usage");
    } else {
        if (k.EquipBasis == kv::kBasisRate)
            k.EquipRate = kv::CheckValue(k.EquipRate, EquipRate, w);
        else
            k.EquipPower = kv::CheckValue(k.EquipPower, EquipPower, w);
        k.EquipHours = kv::CheckCount(k.EquipHours, EquipHours, w);
    }
}

void checkPlant(TKelvista& k, TReadWarnings& w)
{
    using namespace kv::range;
    if (k.DefrostBasis == kv::kDefrostPercent)
        k.DefrostPercent = kv::CheckValue(k.DefrostPercent, DefrostPercent, w);
    if (k.DefrostBasis == kv::kDefrostPower) k.DefrostLoad = kv::CheckValue(k.DefrostLoad, DefrostLoad, w);
    if (k.DefrostBasis == kv::kDefrostTime) {
        k.DefrostTime = kv::CheckValue(k.DefrostTime, DefrostTime, w);
        k.DefrostCycles = kv::CheckCount(k.DefrostCycles, DefrostCycles, w);
    }
    if (!k.DefaultAirChanges) {
        if (k.FanBasis == kv::kFanAirChange) k.AirChanges = kv::CheckValue(k.AirChanges, FanAirChanges, w);
        if (k.FanBasis == kv::kFanAirFlow) k.AirFlow = kv::CheckValue(k.AirFlow, FanAirFlow, w);
        if (k.FanBasis == kv::kFanPower) k.FanLoad = kv::CheckValue(k.FanLoad, FanLoad, w);
    }
    k.SafetyFactor = kv::CheckCount(k.SafetyFactor, SafetyFactor, w);
    k.RunTime = kv::CheckValue(k.RunTime, RunTime, w);
}

void checkProducts(TKelvista& k, TReadWarnings& w)
{
    using namespace kv::range;
    k.PullDownTime = kv::CheckCount(k.PullDownTime, PullDownTime, w);
    k.PullDownSecs = k.PullDownTime * 3600;
    for (TProductLoad& p : k.Products) {
        const auto field = [&p](const TFieldRange& range) {
            return [&p, &range] { return "Product \"" + p.Name + "\" " + range.Caption; };
        };
        p.EnterTemp = checkItemValue(p.EnterTemp, EnterTemp, w, field(EnterTemp));
        p.DailyRate = checkItemValue(p.DailyRate, DailyRate, w, field(DailyRate));
        p.StoredMass = checkItemValue(p.StoredMass, StoredMass, w, field(StoredMass));
        p.BulkDensity = checkItemValue(p.BulkDensity, BulkDensity, w, field(BulkDensity));
    }
}

} // namespace

namespace kv {

double CheckValue(double value, const TFieldRange& range, TReadWarnings& warnings, const std::string& field)
{
    const double used = std::isnan(value) ? range.Lo : std::clamp(value, range.Lo, range.Hi);
    if (!(used == value)) warnings.AddNumber(fieldName(range, field), value, used, range.Unit);
    return used;
}

std::int32_t CheckCount(std::int32_t value, const TFieldRange& range, TReadWarnings& warnings,
                        const std::string& field)
{
    return static_cast<std::int32_t>(kv::CheckValue(value, range, warnings, field));
}

TPsyState CheckedAirState(double pressure, double dryBulb, double wetBulb, const TFieldRange& range,
                          const std::string& field, TReadWarnings& warnings)
{
    const double db = std::isnan(dryBulb) ? range.Lo : std::clamp(dryBulb, range.Lo, range.Hi);
    double wb = std::isnan(wetBulb) ? db : std::min(wetBulb, db);
    // Not below the wet bulb of air at 1 % relative humidity, nor below the
    // lowest wet bulb the moist-air functions accept.
    wb = std::max({wb, psy::WetBulb(pressure, db, 0.01, pmDbRh), kLowestWetBulb});
    TPsyState s{};
    psy::ResetReferenceState();
    psy::SetState(s, pressure, db, wb, pmDbWb);
    if (!AirStateError(s).empty()) {
        // Half saturated, else saturated: the first state that can be solved.
        psy::ResetReferenceState();
        psy::SetState(s, pressure, db, 0.5, pmDbRh);
        if (!AirStateError(s).empty()) {
            psy::ResetReferenceState();
            psy::SetState(s, pressure, db, db, pmDbWb);
        }
    }
    if (!(db == dryBulb) || !(std::fabs(s.WetBulb - wetBulb) <= kWetBulbTolerance))
        warnings.Add(field, airPair(dryBulb, wetBulb), airPair(db, s.WetBulb));
    return s;
}

TPsyState ReadAirText(std::string_view text, double pressure, const TFieldRange& range,
                      const std::string& field, TReadWarnings& warnings)
{
    const auto slash = text.find('/');
    const double dryBulb = numberOf(text.substr(0, slash));
    if (slash != std::string_view::npos)
        return CheckedAirState(pressure, dryBulb, numberOf(text.substr(slash + 1)), range, field, warnings);
    // A dry bulb alone is air at half saturation, as the air text defines it.
    const double db = kv::CheckValue(dryBulb, range, warnings, field);
    return CheckedAirState(pressure, db, psy::WetBulb(pressure, db, 0.5, pmDbRh), range, field, warnings);
}

void CheckBoxValues(TBox& box, TReadWarnings& warnings)
{
    for (auto& [name, value] : box.Dims) {
        const double used =
            kv::CheckValue(value, kv::range::Dimension, warnings, "Dimension \"" + name + "\"");
        if (used != value) box.SetDim(name, used);
    }
    FormulaVerdicts verdicts;
    for (const auto& s : box.Structures)
        checkStructure(box, *s, verdicts, warnings);
}

void CheckProjectValues(TKelvista& project, TReadWarnings& warnings)
{
    CheckBoxValues(*project.Box, warnings);
    checkInternal(project, warnings);
    checkPlant(project, warnings);
    checkProducts(project, warnings);
}

} // namespace kv
