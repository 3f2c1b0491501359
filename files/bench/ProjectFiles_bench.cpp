// Speed of the project files on a large project: 1,000 structures and 200
// products; and reading the largest project a file may hold (every count at
// its limit). Build with the release settings and run build/bin/kv_files_bench.
#include "core/CoreContext.h"
#include "core/TKelvista.h"
#include "examples/ExampleProjects.h"
#include "files/FileLimits.h"
#include "files/KvdProject.h"
#include "files/KvdReader.h"
#include "files/XmlProject.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

/// A data folder of its own (the composites may be written back to) and a
/// large project built from the freezer example.
struct Fixture
{
    Fixture()
    {
        folder = fs::temp_directory_path() / ("kv_files_bench_" + std::to_string(::getpid()));
        fs::create_directories(folder);
        const fs::path composites = folder / "composition.dat";
        fs::copy_file(fs::path(KV_SOURCE_DATA_DIR) / "composition.dat", composites,
                      fs::copy_options::overwrite_existing);
        // A composite file written moments ago is parsed again on every look-up until it has
        // rested (IniFileCache); a user's file has long rested, so the copy is dated back.
        fs::last_write_time(composites, fs::file_time_type::clock::now() - std::chrono::hours(1));
        context = std::make_unique<CoreContext>(folder.string());
        example = MakeFreezerExample(*context);
        TKelvista& k = *example.Project;
        TBox& box = *k.Box;
        for (int i = static_cast<int>(box.Structures.size()); i < 1000; ++i) {
            auto wall = std::make_unique<TWall>(box);
            wall->Caption = "Partition " + std::to_string(i);
            wall->SetAreaFormula("width*height");
            wall->OutsideAir = "Ambient";
            box.AddStructure(std::move(wall));
        }
        const TProductLoad beef = k.Products.front();
        k.Products.assign(200, beef);
        for (std::size_t i = 0; i < k.Products.size(); ++i)
            k.Products[i].Name += " " + std::to_string(i);
        kvd = kv::EncodeKvd(k, example.Properties);
        kvdPath = (folder / "large.kvd").string();
        kvxPath = (folder / "large.kvx").string();
        kv::WriteKvdFile(kvdPath, k, example.Properties);
        kv::ExportToXml(k, example.Properties, kvxPath);
    }
    ~Fixture()
    {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    fs::path folder;
    std::unique_ptr<CoreContext> context;
    TExampleProject example;
    std::string kvd;
    std::string kvdPath;
    std::string kvxPath;
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void BM_KvdEncode(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(kv::EncodeKvd(*f.example.Project, f.example.Properties));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.kvd.size()));
}
BENCHMARK(BM_KvdEncode)->Unit(benchmark::kMillisecond);

/// Encoding, the temporary file, fsync and the rename.
void BM_KvdWriteFile(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state)
        kv::WriteKvdFile(f.kvdPath, *f.example.Project, f.example.Properties);
}
BENCHMARK(BM_KvdWriteFile)->Unit(benchmark::kMillisecond);

/// The tagged values of the properties and the structures alone, without building a model.
void BM_KvdScanValues(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        kv::KvdReader r(f.kvd);
        for (int i = 0; i < 6; ++i)
            benchmark::DoNotOptimize(r.readString());
        r.readDate();
        r.readString();
        r.readFloat();
        r.readString();
        r.readListBegin();
        while (!r.endOfList()) {
            const std::string kind = r.readString();
            for (int i = 0; i < 4; ++i)
                benchmark::DoNotOptimize(r.readString());
            r.readBoolean();
            r.readInteger();
            r.readInteger();
            if (kind == "Door" || kind == "Window") {
                r.readInteger();
                r.readFloat();
                r.readString();
                r.readString();
                r.readBoolean();
                for (int i = 0; i < 4; ++i)
                    r.readInteger();
            }
        }
        benchmark::DoNotOptimize(r.position());
    }
}
BENCHMARK(BM_KvdScanValues)->Unit(benchmark::kMillisecond);

/// The whole read into a new project: structures built with their defaults,
/// composites and areas refreshed.
void BM_KvdDecode(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(kv::DecodeKvd(f.kvd, *f.context, "bench"));
}
BENCHMARK(BM_KvdDecode)->Unit(benchmark::kMillisecond);

void BM_KvdReadFile(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(kv::ReadKvdFile(f.kvdPath, *f.context, "bench"));
}
BENCHMARK(BM_KvdReadFile)->Unit(benchmark::kMillisecond);

void BM_XmlExport(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state)
        kv::ExportToXml(*f.example.Project, f.example.Properties, f.kvxPath);
}
BENCHMARK(BM_XmlExport)->Unit(benchmark::kMillisecond);

void BM_XmlImport(benchmark::State& state)
{
    Fixture& f = fixture();
    TKelvista project(*f.context, "bench");
    TProjectProperties props;
    for (auto _ : state)
        benchmark::DoNotOptimize(kv::ImportFromXml(project, props, f.kvxPath));
}
BENCHMARK(BM_XmlImport)->Unit(benchmark::kMillisecond);

/// Runs `read` with the composite file dated now, as just after an edit in the
/// program: until the file has rested its date does not vouch for the parsed
/// copy, so each check of it parses it again.
template <typename Read> void withFreshComposites(benchmark::State& state, Read read)
{
    const fs::path composites = fixture().folder / "composition.dat";
    for (auto _ : state) {
        state.PauseTiming();
        fs::last_write_time(composites, fs::file_time_type::clock::now());
        state.ResumeTiming();
        read();
    }
    fs::last_write_time(composites, fs::file_time_type::clock::now() - std::chrono::hours(1));
}

void BM_KvdReadFileFreshComposites(benchmark::State& state)
{
    Fixture& f = fixture();
    withFreshComposites(state,
                        [&f] { benchmark::DoNotOptimize(kv::ReadKvdFile(f.kvdPath, *f.context, "bench")); });
}
BENCHMARK(BM_KvdReadFileFreshComposites)->Unit(benchmark::kMillisecond);

void BM_XmlImportFreshComposites(benchmark::State& state)
{
    Fixture& f = fixture();
    TKelvista project(*f.context, "bench");
    TProjectProperties props;
    withFreshComposites(state,
                        [&] { benchmark::DoNotOptimize(kv::ImportFromXml(project, props, f.kvxPath)); });
}
BENCHMARK(BM_XmlImportFreshComposites)->Unit(benchmark::kMillisecond);

/// Files of the largest project the readers accept: every collection at its limit.
struct LargestFiles
{
    LargestFiles()
    {
        Fixture& f = fixture();
        TKelvista k(*f.context, "bench");
        TBox& box = *k.Box;
        while (box.Structures.size() < kv::kMaxStructures) {
            auto wall = std::make_unique<TWall>(box);
            wall->Caption = "Partition " + std::to_string(box.Structures.size());
            wall->SetAreaFormula("width*height");
            box.AddStructure(std::move(wall));
        }
        for (std::size_t i = 0; box.Zones.size() < kv::kMaxZones; ++i)
            box.Zones["zone" + std::to_string(i)] = box.RoomAir;
        for (std::size_t i = 0; box.Dims.size() < kv::kMaxDims; ++i)
            box.Dims["dim" + std::to_string(i)] = 2.5;
        k.Products.assign(kv::kMaxProducts, f.example.Project->Products.front());
        k.EquipItems.assign(kv::kMaxEquipItems, TEquipItem{"Forklift charger", 500, 8});
        kvdPath = (f.folder / "largest.kvd").string();
        kvxPath = (f.folder / "largest.kvx").string();
        kv::WriteKvdFile(kvdPath, k, f.example.Properties);
        kv::ExportToXml(k, f.example.Properties, kvxPath);
    }
    std::string kvdPath;
    std::string kvxPath;
};

LargestFiles& largest()
{
    static LargestFiles l;
    return l;
}

void BM_ReadLargestAcceptedKvd(benchmark::State& state)
{
    LargestFiles& l = largest();
    for (auto _ : state)
        benchmark::DoNotOptimize(kv::ReadKvdFile(l.kvdPath, *fixture().context, "bench"));
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(l.kvdPath));
}
BENCHMARK(BM_ReadLargestAcceptedKvd)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReadLargestAcceptedKvx(benchmark::State& state)
{
    LargestFiles& l = largest();
    TKelvista project(*fixture().context, "bench");
    TProjectProperties props;
    for (auto _ : state)
        benchmark::DoNotOptimize(kv::ImportFromXml(project, props, l.kvxPath));
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(l.kvxPath));
}
BENCHMARK(BM_ReadLargestAcceptedKvx)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
