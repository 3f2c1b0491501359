// Speed of the psychrometric library: states per second for the common and the slowest
// pair modes, and mixing.
#include "core/psy/PsyInternal.h"
#include "core/psy/Psychro.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

/// A spread of dry bulbs and second values so the solver does not see one state only.
struct TGrid
{
    std::vector<double> db, second;
};

TGrid grid(double secondLo, double secondHi, bool wetBulb)
{
    TGrid g;
    for (int i = 0; i < 256; ++i) {
        const double db = -30.0 + 0.3 * i; // -30..46.5 °C
        const double f = (i * 37 % 256) / 255.0;
        g.db.push_back(db);
        g.second.push_back(wetBulb ? db - 2.0 - 10.0 * f : secondLo + (secondHi - secondLo) * f);
    }
    return g;
}

void BM_SetState(benchmark::State& state)
{
    const int mode = static_cast<int>(state.range(0));
    const TGrid g = mode == 0   ? grid(0, 0, true)
                    : mode == 2 ? grid(0.0005, 0.004, false)
                                : grid(0.05, 0.95, false);
    TPsyState s{};
    std::size_t i = 0;
    for (auto _ : state) {
        psy::SetState(s, 101.325, g.db[i], g.second[i], mode);
        benchmark::DoNotOptimize(s);
        i = (i + 1) & 255;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetState)->Arg(0)->Arg(2)->Arg(3);

// Every pair mode from the states of a dry bulb / relative humidity grid.
void BM_AirState(benchmark::State& state)
{
    const int mode = static_cast<int>(state.range(0));
    std::vector<TPsyState> bases;
    for (int i = 0; i < 256; ++i) {
        TPsyState s{};
        psy::SetState(s, 101.325, -20.0 + 0.25 * i, 0.1 + 0.8 * ((i * 37 % 256) / 255.0), 3);
        bases.push_back(s);
    }
    TPsyState out{};
    std::size_t i = 0;
    for (auto _ : state) {
        psy::AirState(out, bases[i], mode);
        benchmark::DoNotOptimize(out);
        i = (i + 1) & 255;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AirState)
    ->Arg(1)
    ->Arg(4)
    ->Arg(7)
    ->Arg(8)
    ->Arg(9)
    ->Arg(10)
    ->Arg(14)
    ->Arg(15)
    ->Arg(16)
    ->Arg(25)
    ->Arg(28);

void BM_MixFlows10(benchmark::State& state)
{
    std::vector<TPsyState> streams(10);
    for (int i = 0; i < 10; ++i) {
        streams[i].Flow = 0.5 + i;
        psy::SetState(streams[i], 101.325, -5.0 + 4.0 * i, 0.3 + 0.05 * i, 3);
    }
    TPsyState out{};
    for (auto _ : state) {
        psy::MixFlows(out, streams.data(), 9);
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MixFlows10);

void BM_SaturationPressure(benchmark::State& state)
{
    double t = -40;
    for (auto _ : state) {
        benchmark::DoNotOptimize(psy::SaturationPressure(t));
        t = t > 60 ? -40 : t + 0.37;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SaturationPressure);

// Dew points of vapour pressures over water (arg 1) and over ice (arg 0).
void BM_DewPoint(benchmark::State& state)
{
    const bool water = state.range(0) != 0;
    std::vector<double> pv;
    for (int i = 0; i < 256; ++i)
        pv.push_back(psy::SaturationPressure(water ? 0.2 * i : -60.0 + 0.23 * i));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(psy::DewPointOfVapour(pv[i], 101.325));
        i = (i + 1) & 255;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DewPoint)->Arg(0)->Arg(1);

} // namespace
