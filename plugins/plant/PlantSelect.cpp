/*
 * Selects a catalogue model for a duty: it filters points on range and refrigerant, groups them
 * per model with byModel and interpolates each model's capacity at te, tc with RatedCapacity.
 * SelectPlantModel keeps the smallest capacity that meets the duty and the largest seen. Otherwise
 * it builds a text saying why nothing fits. All numbers go through fixed, so the texts use "."
 * whatever the locale.
 */
#include "PlantSelect.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <utility>

namespace {

bool equalsNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

/// `value` with `decimals` decimals and "." as separator, whatever the locale.
std::string fixed(double value, int decimals)
{
    char buf[64];
    // A very large value such as 1e300 does not fit in 64 bytes in fixed notation, and the text
    // becomes "?".
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    if (ec != std::errc()) return "?";
    // For example -0.04 at one decimal gives "-0.0", which the next step turns into "0.0".
    std::string s(buf, end);
    // A value that rounds to zero prints without its sign.
    if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    return s;
}

std::string temps(double te, double tc)
{
    return "te " + fixed(te, 1) + " °C, tc " + fixed(tc, 1) + " °C";
}

/// The bracket [lo, hi] of rated values around `x`; empty when `x` lies outside them.
std::optional<std::pair<double, double>> bracket(const std::vector<double>& rated, double x)
{
    // rated must be sorted and unique. With {-30, -10}, x = -20 gives (-30, -10) and x = -10 gives
    // (-10, -10), while -35 or -5 give nothing.
    const auto hi = std::lower_bound(rated.begin(), rated.end(), x);
    if (hi == rated.end()) return std::nullopt;
    if (*hi == x) return std::make_pair(x, x);
    if (hi == rated.begin()) return std::nullopt;
    return std::make_pair(*(hi - 1), *hi);
}

std::vector<double> sortedUnique(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
}

/// The models of the chosen points, in the order of their first line.
std::vector<std::vector<const TRatingPoint*>> byModel(const std::vector<const TRatingPoint*>& points)
{
    std::vector<std::vector<const TRatingPoint*>> models;
    std::map<std::pair<std::string, std::string>, std::size_t> index;
    for (const TRatingPoint* p : points) {
        // Points group by range and model only. A model's slot is fixed by its first point, so the
        // outer order follows the catalogue.
        const auto [it, added] = index.emplace(std::make_pair(p->Range, p->Model), models.size());
        if (added) models.emplace_back();
        models[it->second].push_back(p);
    }
    return models;
}

/// Why no model covers te, tc: which temperature lies outside all rated points.
std::string outsideText(const std::vector<const TRatingPoint*>& points, const std::string& what, double te,
                        double tc)
{
    // points must not be empty, and SelectPlantModel only calls this with a non-empty chosen list.
    // The bounds span all the models together.
    auto [teLo, teHi] = std::make_pair(points.front()->Te, points.front()->Te);
    auto [tcLo, tcHi] = std::make_pair(points.front()->Tc, points.front()->Tc);
    for (const TRatingPoint* p : points) {
        teLo = std::min(teLo, p->Te);
        teHi = std::max(teHi, p->Te);
        tcLo = std::min(tcLo, p->Tc);
        tcHi = std::max(tcHi, p->Tc);
    }
    if (te < teLo || te > teHi)
        return "Evaporating temperature " + fixed(te, 1) + " °C outside the rated points (" + fixed(teLo, 1) +
               " to " + fixed(teHi, 1) + " °C) of " + what;
    if (tc < tcLo || tc > tcHi)
        return "Condensing temperature " + fixed(tc, 1) + " °C outside the rated points (" + fixed(tcLo, 1) +
               " to " + fixed(tcHi, 1) + " °C) of " + what;
    return "No model of " + what + " is rated around " + temps(te, tc);
}

} // namespace

namespace kv {

std::optional<double> RatedCapacity(const std::vector<const TRatingPoint*>& points, double te, double tc)
{
    std::map<std::pair<double, double>, double> grid;
    std::vector<double> tes, tcs;
    for (const TRatingPoint* p : points) {
        grid[{p->Te, p->Tc}] = p->Capacity;
        tes.push_back(p->Te);
        tcs.push_back(p->Tc);
    }
    const auto e = bracket(sortedUnique(std::move(tes)), te);
    const auto c = bracket(sortedUnique(std::move(tcs)), tc);
    if (!e || !c) return std::nullopt;
    const auto at = [&](double x, double y) -> std::optional<double> {
        const auto it = grid.find({x, y});
        return it == grid.end() ? std::nullopt : std::optional<double>(it->second);
    };
    const auto q11 = at(e->first, c->first), q12 = at(e->first, c->second);
    const auto q21 = at(e->second, c->first), q22 = at(e->second, c->second);
    // All four corners must be rated. On an exact hit the corners coincide, so (-20, 30) on a grid
    // missing (-10, 50) needs only (-30, 30) and (-10, 30) and gives 9.
    if (!q11 || !q12 || !q21 || !q22) return std::nullopt;
    // u and v are 0 on an exact hit, which avoids a division by zero. At -14.5, 47 on the
    // -30..-10, 30..50 grid, u = 0.775 and v = 0.85.
    const double u = e->second > e->first ? (te - e->first) / (e->second - e->first) : 0;
    const double v = c->second > c->first ? (tc - c->first) / (c->second - c->first) : 0;
    return (1 - u) * (1 - v) * *q11 + (1 - u) * v * *q12 + u * (1 - v) * *q21 + u * v * *q22;
}

std::string SelectPlantModel(const std::vector<TRatingPoint>& catalogue, const std::string& range,
                             const std::string& refrigerant, double te, double tc, double duty)
{
    // isfinite is needed because a NaN duty would pass the duty <= 0 test.
    if (!std::isfinite(te) || !std::isfinite(tc) || !std::isfinite(duty) || duty <= 0)
        return "No plant for a duty of " + fixed(duty, 2) + " kW at " + temps(te, tc);
    const std::string rangeText = range.empty() ? std::string("any range") : "range " + range;
    std::vector<const TRatingPoint*> inRange, chosen;
    for (const TRatingPoint& p : catalogue) {
        if (!range.empty() && !equalsNoCase(p.Range, range)) continue;
        inRange.push_back(&p);
        // inRange is kept to tell an unknown range from a range without this refrigerant. An empty
        // refrigerant matches only an empty refrigerant name, which the catalogue reader never
        // produces.
        if (equalsNoCase(p.Refrigerant, refrigerant)) chosen.push_back(&p);
    }
    if (inRange.empty()) return "No range " + range + " in the plant catalogue";
    const std::string what = rangeText + " with " + (refrigerant.empty() ? "no refrigerant" : refrigerant);
    if (chosen.empty()) return "No rating data for " + what;

    const TRatingPoint* best = nullptr;
    const TRatingPoint* largest = nullptr;
    double bestCapacity = 0, largestCapacity = 0;
    for (const auto& model : byModel(chosen)) {
        const std::optional<double> q = RatedCapacity(model, te, tc);
        if (!q) continue;
        // Strict comparisons keep the first model in catalogue order when capacities are equal. A
        // capacity exactly equal to the duty counts as meeting it, as 7.5 kW for 7.5 kW.
        if (!largest || *q > largestCapacity)
            std::tie(largest, largestCapacity) = std::make_pair(model.front(), *q);
        if (*q >= duty && (!best || *q < bestCapacity))
            std::tie(best, bestCapacity) = std::make_pair(model.front(), *q);
    }
    if (!largest) return outsideText(chosen, what, te, tc);
    if (!best)
        return "No model of " + what + " meets " + fixed(duty, 2) + " kW at " + temps(te, tc) +
               " (largest: " + largest->Model + ", " + fixed(largestCapacity, 2) + " kW)";
    // Range and refrigerant are printed as the catalogue spells them, not as asked, since matching
    // ignores case.
    return best->Model + " (" + best->Range + ", " + best->Refrigerant + "): " + fixed(bestCapacity, 2) +
           " kW at " + temps(te, tc) + " for " + fixed(duty, 2) + " kW";
}

} // namespace kv
