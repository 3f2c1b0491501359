// Look-up speed of the in-memory INI reader, the path by which the large data
// files (region index, product database) are searched.
#include "base/ini/TIniFile.h"
#include "base/ini/TMemIniFile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct Fixture
{
    std::string path;
    std::vector<std::pair<std::string, std::string>> probes;

    Fixture(int sections, int keysPerSection)
    {
        char name[] = "/tmp/kv_ini_bench_XXXXXX";
        const int fd = ::mkstemp(name);
        ::close(fd);
        path = name;
        std::string text;
        for (int s = 0; s < sections; ++s) {
            text += "[Region" + std::to_string(s) + "]\r\n";
            for (int k = 0; k < keysPerSection; ++k)
                text += "Place" + std::to_string(k) + "=" + std::to_string(s * 1000 + k) + ".wdb\r\n";
        }
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
        std::mt19937 rng(42);
        for (int i = 0; i < 4096; ++i) {
            // Callers spell names as they please; letter case is ignored.
            probes.emplace_back("REGION" + std::to_string(rng() % sections),
                                "place" + std::to_string(rng() % keysPerSection));
        }
    }
    ~Fixture() { std::remove(path.c_str()); }
};

void lookUp(benchmark::State& state, int sections, int keysPerSection)
{
    Fixture fx(sections, keysPerSection);
    TMemIniFile ini(fx.path);
    ini.ReadString("x", "y", ""); // builds the indexes before timing
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& [section, key] = fx.probes[i++ & 4095];
        benchmark::DoNotOptimize(ini.ReadString(section, key, ""));
    }
}

void BM_MemIniLookUp_100x100(benchmark::State& state)
{
    lookUp(state, 100, 100);
}

void BM_MemIniLookUp_1x10000(benchmark::State& state)
{
    lookUp(state, 1, 10000);
}

void BM_MemIniLoad_10000Keys(benchmark::State& state)
{
    Fixture fx(100, 100);
    for (auto _ : state) {
        TMemIniFile ini(fx.path);
        benchmark::DoNotOptimize(ini.ReadString("Region1", "Place1", ""));
    }
}

// The file-backed reader on the same file: a stat of the file and an in-memory search per call.
void BM_IniFileLookUp_100x100(benchmark::State& state)
{
    Fixture fx(100, 100);
    TIniFile ini(fx.path);
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& [section, key] = fx.probes[i++ & 4095];
        benchmark::DoNotOptimize(ini.ReadString(section, key, ""));
    }
}

} // namespace

BENCHMARK(BM_MemIniLookUp_100x100);
BENCHMARK(BM_IniFileLookUp_100x100);
BENCHMARK(BM_MemIniLookUp_1x10000);
BENCHMARK(BM_MemIniLoad_10000Keys)->Unit(benchmark::kMillisecond);
