// The box's fabric: composites of the structures and air leaks of the openings.
#include "core/TBox.h"

#include "base/KvError.h"
#include "base/ini/TMemIniFile.h"
#include "core/CompositeFile.h"
#include "core/CoreContext.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

constexpr double kGravity = 9.80665; ///< m/s², standard gravity

/// Full-open door flow, kg/s, by the doorway method of Gosney and Olama as
/// the ASHRAE Handbook—Refrigeration (chapter "Refrigerated-Facility Loads")
/// gives it: ρr room and ρi infiltrating air density, kg/m³; height and width, m.
double fullOpenFlow(double height, double width, double rhoRoom, double rhoIn)
{
    const double densityFactor = std::pow(2.0 / (1.0 + std::cbrt(rhoRoom / rhoIn)), 1.5);
    return 0.221 * height * width * rhoRoom * std::sqrt(std::fabs(1.0 - rhoIn / rhoRoom)) *
           std::sqrt(kGravity * height) * densityFactor;
}

/// Daily mean dry-air flow of an automatic opening, kg/s: the full-open flow
/// times the open-time fraction Dt, the doorway flow factor Df and (1 - E) for
/// the protection E of a strip curtain, as the same chapter combines them. Dt
/// is the chapter's (P θp + 60 θo) / (3600 θd) for a day of 24 h; Df is 0.8
/// for a difference of 11 K or more and 1.1 below it. E = 0.825 is the
/// program's value for a strip curtain, not taken from a published table.
double automaticFlow(const TLeak& leak, const TPsyState& room, const TPsyState& zone)
{
    const double full = fullOpenFlow(leak.Height, leak.Width, room.Density, zone.Density);
    // A door cannot stand open longer than the day.
    const double openFraction = std::min(kv::OpenTimeFraction(leak), 1.0);
    const double flowFactor = zone.DryBulb - room.DryBulb >= 11 ? 0.8 : 1.1;
    const double protection = leak.StripCurtain ? 0.825 : 0.0;
    return full * openFraction * flowFactor * (1.0 - protection);
}

} // namespace

double TBox::EvaluateFormula(const std::string& text)
{
    if (m_formulaMemo) {
        const auto it = m_formulaMemo->find(text);
        if (it != m_formulaMemo->end()) return it->second;
    }
    TEval& eval = m_context->eval;
    eval.SetExpression(text);
    const double value = eval.Evaluate(0);
    if (!std::isfinite(value)) throw EMathError("The formula \"" + text + "\" has no finite value");
    if (m_formulaMemo) m_formulaMemo->emplace(text, value);
    return value;
}

std::string TBox::compositeFileName() const
{
    return m_context->dataFile(kv::kCompositeFileName);
}

double TBox::LeakMassFlow(TLeak& leak)
{
    if (leak.LeakType != 0 && leak.LeakType != 1) {
        leak.AirChanges = 0;
        return 0;
    }
    const TPsyState zone = ZoneAir(leak.OutsideAir);
    const double volume = Volume();
    double flow = 0;
    if (leak.LeakType == 0)
        flow = automaticFlow(leak, RoomAir, zone);
    else
        flow = volume * leak.AirChanges * zone.Density / 3600.0;
    if (!std::isfinite(flow))
        throw EMathError("Arithmetic error in the air flow through \"" + leak.Caption +
                         "\": check the air densities and the opening's size");
    if (leak.LeakType == 1 || flow == 0) {
        // Manual: the entered air changes stand as they are.
        if (leak.LeakType == 0) leak.AirChanges = 0;
        return flow;
    }
    const double airChanges = flow * 3600.0 / (volume * zone.Density);
    if (!std::isfinite(airChanges))
        throw EMathError("Arithmetic error in the air changes of \"" + leak.Caption +
                         "\": the room volume is zero");
    leak.AirChanges = airChanges;
    return flow;
}

bool TBox::LoadComposites(bool showWarning)
{
    std::vector<TStructure*> all;
    all.reserve(Structures.size());
    for (const auto& s : Structures)
        all.push_back(s.get());
    return LoadComposites(all, showWarning);
}

bool TBox::LoadComposites(const std::vector<TStructure*>& structures, bool showWarning)
{
    const std::string fileName = compositeFileName();
    const auto file = m_context->dataFiles.file(fileName);
    if (!file) {
        m_context->reporter().showMessage(MessageKind::Error,
                                          fileName + " not found. Set correct path or re-install program.");
        return false;
    }
    // Another box (a template being edited) may have pushed its own values
    // into the shared evaluator: the areas must see this box's dimensions.
    for (const auto& dim : Dims)
        m_context->eval.SetVariable(dim.first, dim.second);
    std::map<std::string, double> formulaValues;
    m_formulaMemo = &formulaValues;
    struct MemoOff
    {
        std::map<std::string, double>*& memo;
        ~MemoOff() { memo = nullptr; }
    } memoOff{m_formulaMemo};
    struct Read
    {
        bool found;
        kv::CompositeValues values;
    };
    std::map<std::string, Read, kv::CaseLess> seen;
    std::set<std::string, kv::CaseLess> missing;
    for (TStructure* s : structures) {
        auto it = seen.find(s->Composite);
        if (it == seen.end()) {
            kv::CompositeValues values;
            std::string fault;
            const bool found = kv::ReadCompositeValues(*file, fileName, s->Composite, values, &fault);
            // A corrupted composite counts as missing, listed with what was wrong.
            if (!found || !fault.empty())
                missing.insert(fault.empty() ? s->Composite : s->Composite + ": " + fault);
            it = seen.emplace(s->Composite, Read{found && fault.empty(), values}).first;
        }
        const kv::CompositeValues used = it->second.found ? it->second.values : kv::CompositeValues();
        s->U = used.U;
        s->Thickness = used.Thickness;
    }
    // The areas after all composites: a formula without a finite value stops
    // here, and every structure still has its own U and thickness.
    for (TStructure* s : structures)
        s->UpdateArea();
    if (showWarning && !missing.empty())
        m_context->reporter().showList("Warning", "Composites are missing or corrupted...",
                                       std::vector<std::string>(missing.begin(), missing.end()));
    return missing.empty();
}
