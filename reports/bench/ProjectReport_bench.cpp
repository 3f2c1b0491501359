// Speed of the report: the detailed report of a large project laid out on the
// recording surface and rendered to page pictures, and a re-run of a short
// report as the preview does after every layout or font change.
#include "core/CoreContext.h"
#include "core/TKelvista.h"
#include "examples/ExampleProjects.h"
#include "reports/ProjectReport.h"
#include "reports/TPageEngine.h"
#include "reports/TStdReport.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>
#include <clocale>
#include <cstdlib>
#include <memory>

namespace {

// Creates one QGuiApplication per process. Qt keeps references to argc and argv, so both are
// static. The offscreen platform is used unless QT_QPA_PLATFORM is already set. The C numeric
// locale keeps printf-style numbers written with a point.
void ensureApplication()
{
    static std::unique_ptr<QGuiApplication> app;
    if (app) return;
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "kv_reports_bench";
    static char* argv[] = {name, nullptr};
    app = std::make_unique<QGuiApplication>(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
}

/// The fruit chiller grown to `walls` more walls and `products` products, solved.
struct BigProject
{
    // Walls alternate composites by parity of i, with Ambient outside air when i is a multiple of
    // 3 and Corridor otherwise. The product copies are taken from the first product with a changed
    // name, rate and mass.
    explicit BigProject(int walls, int products)
    {
        ensureApplication();
        ex = MakeChillerExample(context);
        TKelvista& k = *ex.Project;
        TBox& box = *k.Box;
        for (int i = 0; i < walls; ++i) {
            auto w = std::make_unique<TWall>(box);
            w->Caption = "Partition " + std::to_string(i + 1);
            w->SetComposite(i % 2 ? "Polyurethane Panel (100mm)" : "Cold Room Door (PUR 80mm)");
            w->SetAreaFormula(box.RegisterFormula("0.5"));
            w->OutsideAir = i % 3 ? "Corridor" : "Ambient";
            box.AddStructure(std::move(w));
        }
        const TProductLoad apples = k.Products.front();
        for (int i = 1; i < products; ++i) {
            TProductLoad p = apples;
            p.Name += " lot " + std::to_string(i);
            p.DailyRate = 10;
            p.StoredMass = 100;
            k.Products.push_back(p);
        }
        // The project is solved before the report body is built from it.
        k.Solve();
        units = kv::MetricReportUnits();
        kv::PrepareProjectReport(reportContext, kv::ProjectReportBody(k, units, false, "1.0.0.0"),
                                 "Kelvista Report", ex.Properties, KV_SOURCE_DATA_DIR, KV_SOURCE_DATA_DIR);
        TReportDefaults d;
        // Tab stops at 7 cm and 9 cm, the same as in the report tests.
        d.RepSetTabs({7.0, 9.0});
        layout = d.Layout();
    }
    // Members are constructed before the constructor body runs, so context is ready when the
    // example is made from it.
    CoreContext context{KV_SOURCE_DATA_DIR};
    TExampleProject ex;
    TReportUnits units{};
    TReportContext reportContext;
    TReportLayout layout;
};

// Each iteration times both a recording run and a rendering run. The pages counter keeps the count
// from the last iteration.
void BM_DetailedReportLargeProject(benchmark::State& state)
{
    BigProject big(1000, 200);
    TStdReport report;
    TPageEngine engine(big.reportContext, report);
    int pages = 0;
    for (auto _ : state) {
        // A fresh recording surface is made each iteration, so recorded texts do not pile up
        // across iterations.
        TRecordingSurface surface(TPageSetup{}.PxPerCmX);
        engine.RunToRecording(big.layout, TPageSetup{}, surface);
        const std::vector<QImage> images = engine.RunToImages(big.layout, TPageSetup{});
        pages = static_cast<int>(images.size());
        benchmark::DoNotOptimize(images.data());
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_DetailedReportLargeProject)->Unit(benchmark::kMillisecond);

// The recording run alone, timing layout without rendering to images.
void BM_DetailedReportLargeProjectRecordingOnly(benchmark::State& state)
{
    BigProject big(1000, 200);
    TStdReport report;
    TPageEngine engine(big.reportContext, report);
    for (auto _ : state) {
        TRecordingSurface surface(TPageSetup{}.PxPerCmX);
        benchmark::DoNotOptimize(engine.RunToRecording(big.layout, TPageSetup{}, surface));
    }
}
BENCHMARK(BM_DetailedReportLargeProjectRecordingOnly)->Unit(benchmark::kMillisecond);

// Repeats RunToImages on one engine and one builder, as a preview does after each change.
void BM_ThreePageReportRerun(benchmark::State& state)
{
    BigProject small(40, 20);
    TStdReport report;
    TPageEngine engine(small.reportContext, report);
    int pages = 0;
    for (auto _ : state) {
        const std::vector<QImage> images = engine.RunToImages(small.layout, TPageSetup{});
        pages = static_cast<int>(images.size());
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_ThreePageReportRerun)->Unit(benchmark::kMillisecond);

} // namespace
