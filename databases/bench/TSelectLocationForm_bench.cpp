// The location selector opening "+All": the database read and every place put in the list.
#include "databases/TSelectLocationForm.h"

#include <QApplication>
#include <QListWidget>
#include <benchmark/benchmark.h>
#include <clocale>

namespace {

QApplication& app()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "kv_databases_bench";
    static char* argv[] = {name, nullptr};
    static QApplication a(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    return a;
}

void BM_OpenAllPlaces(benchmark::State& state)
{
    app();
    TSelectLocationForm form(nullptr, QStringLiteral(KV_SOURCE_DATA_DIR "/"));
    QString message; // a message box would wait for a click
    form.SetMessageFunc([&message](const QString& text) { message = text; });
    form.FormActivate();
    for (auto _ : state) {
        state.PauseTiming();
        form.SelectDatabase(QStringLiteral("Oceania")); // a small one, so "+All" is read again
        state.ResumeTiming();
        form.SelectDatabase(QStringLiteral("+All"));
    }
    if (!message.isEmpty())
        state.SkipWithError(message.toStdString().c_str());
    else if (form.Places()->count() < 2900)
        state.SkipWithError("the shipped places did not all list");
}

BENCHMARK(BM_OpenAllPlaces)->Unit(benchmark::kMillisecond);

void BM_CitySearch(benchmark::State& state)
{
    app();
    TSelectLocationForm form(nullptr, QStringLiteral(KV_SOURCE_DATA_DIR "/"));
    form.FormActivate();
    form.SearchCity(QStringLiteral("Berlin")); // loads the city list once
    for (auto _ : state)
        form.SearchCity(QStringLiteral("Zurich"));
}

BENCHMARK(BM_CitySearch)->Unit(benchmark::kMillisecond);

} // namespace
