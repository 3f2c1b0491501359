// The air state window's step after each typed value: solve the state again
// from the input pair and show the twelve rows.
#include "tools/TAirStateBox.h"
#include "tools/TPsyPoint.h"
#include "tools/TTechGrid.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <clocale>

namespace {

QApplication& app()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "kv_tools_bench";
    static char* argv[] = {name, nullptr};
    static QApplication a(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    return a;
}

void BM_SolveAndShow(benchmark::State& state, int row, double a, double b)
{
    app();
    TPsyPoint point;
    TAirStateBox box;
    box.Bind(&point, true, true, true);
    bool flip = false;
    for (auto _ : state) {
        box.Grid()->SetCellValue(1, row, flip ? a : b); // base units
        box.GridSetData(1, row);
        flip = !flip;
    }
    if (box.SimpleText() != QLatin1String(kv::kAirReady)) state.SkipWithError("the state did not solve");
}

BENCHMARK_CAPTURE(BM_SolveAndShow, DryBulb, 3, 24.0, 26.0);     // dry bulb + wet bulb
BENCHMARK_CAPTURE(BM_SolveAndShow, RelHumidity, 7, 0.45, 0.55); // dry bulb + relative humidity
BENCHMARK_CAPTURE(BM_SolveAndShow, Enthalpy, 5, 48.0, 52.0);    // enthalpy + dry bulb

} // namespace
