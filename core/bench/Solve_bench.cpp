// Speed of the load calculation: a new project, a large project and the
// infiltration of one door.
#include "core/CoreContext.h"
#include "core/TKelvista.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

/// The core's own test data: composites and products with known values.
std::string benchDataFolder()
{
    return std::string(KV_SOURCE_DATA_DIR) + "/../core/tests/data";
}

void BM_SolveNewProject(benchmark::State& state)
{
    CoreContext context(benchDataFolder());
    TKelvista project(context, "bench");
    for (auto _ : state) {
        project.Solve();
        benchmark::DoNotOptimize(project.PlantDuty);
    }
}
BENCHMARK(BM_SolveNewProject)->Unit(benchmark::kMicrosecond);

/// 1,000 structures (200 of them doors) and 200 products.
void BM_SolveLargeProject(benchmark::State& state)
{
    CoreContext context(benchDataFolder());
    TKelvista project(context, "bench");
    TBox& box = *project.Box;
    box.Structures.clear();
    box.SetDim("depth", 2);
    for (int i = 0; i < 1000; ++i) {
        if (i % 5 == 4) {
            auto door = std::make_unique<TDoor>(box);
            door->StripCurtain = i % 2 == 0;
            box.AddStructure(std::move(door));
        } else {
            auto wall = std::make_unique<TWall>(box);
            wall->SetAreaFormula(i % 2 == 0 ? "length*height/10" : "(width+depth)*height/10");
            wall->SunLit = i % 3 == 0;
            box.AddStructure(std::move(wall));
        }
    }
    const char* names[][2] = {{"Beef", "Beef carcass"}, {"Fruit", "Apples"}, {"Fruit", "Pears"}};
    for (int i = 0; i < 200; ++i) {
        TProductLoad p;
        p.Group = names[i % 3][0];
        p.Name = names[i % 3][1];
        p.EnterTemp = 15;
        p.DailyRate = 20;
        p.StoredMass = 50;
        p.BulkDensity = 600;
        project.Products.push_back(p);
    }
    for (auto _ : state) {
        project.Solve();
        benchmark::DoNotOptimize(project.PlantDuty);
    }
    if (!project.Solved) state.SkipWithError("the large project did not solve");
}
BENCHMARK(BM_SolveLargeProject)->Unit(benchmark::kMicrosecond);

void BM_LeakMassFlow(benchmark::State& state)
{
    CoreContext context(benchDataFolder());
    TKelvista project(context, "bench");
    TBox& box = *project.Box;
    auto* door = dynamic_cast<TLeak*>(box.Structures.back().get());
    for (auto _ : state)
        benchmark::DoNotOptimize(box.LeakMassFlow(*door));
}
BENCHMARK(BM_LeakMassFlow);

} // namespace
