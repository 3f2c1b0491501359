// Checks of the shipped engineering data: every composite's U-value against its
// layers, every product line against the product field syntax, every room
// template against the composites and zones it names.
#include "base/NumText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Section
{
    std::string name;
    std::vector<std::pair<std::string, std::string>> keys; // file order
};

std::string Trim(const std::string& s)
{
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

std::string Lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

/// Reads an INI file the way the in-memory reader does: trimmed lines, ";" comments
/// and lines before the first section skipped, blanks removed around name and value.
std::vector<Section> ReadIni(const std::string& file)
{
    std::ifstream in(std::string(KV_SOURCE_DATA_DIR) + "/" + file, std::ios::binary);
    EXPECT_TRUE(in) << file;
    std::vector<Section> out;
    std::string raw;
    while (std::getline(in, raw)) {
        const std::string line = Trim(raw);
        if (line.empty() || line[0] == ';') continue;
        if (line.front() == '[' && line.back() == ']') {
            out.push_back({Trim(line.substr(1, line.size() - 2)), {}});
        } else if (!out.empty()) {
            const auto eq = line.find('=');
            if (eq == std::string::npos) continue;
            out.back().keys.emplace_back(Trim(line.substr(0, eq)), Trim(line.substr(eq + 1)));
        }
    }
    return out;
}

const std::string* Find(const Section& s, const std::string& key)
{
    for (const auto& [k, v] : s.keys)
        if (Lower(k) == Lower(key)) return &v;
    return nullptr;
}

double Number(const Section& s, const std::string& key)
{
    const std::string* v = Find(s, key);
    double d = 0;
    if (v && !kv::ParseDouble(*v, d)) ADD_FAILURE() << s.name << ": " << key << "=" << *v;
    return d;
}

/// Splits a value into fields: runs of commas, blanks, tabs or carriage returns
/// separate; a field that opens with a double quote runs to the next one.
std::vector<std::string> SplitFields(const std::string& text)
{
    std::vector<std::string> out;
    size_t i = 0;
    auto isSep = [](char c) { return c == ',' || c == ' ' || c == '\t' || c == '\r'; };
    while (i < text.size()) {
        while (i < text.size() && isSep(text[i]))
            ++i;
        if (i >= text.size()) break;
        if (text[i] == '"') {
            const auto end = text.find('"', i + 1);
            out.push_back(text.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1));
            i = end == std::string::npos ? text.size() : end + 1;
        } else {
            const size_t start = i;
            while (i < text.size() && !isSep(text[i]))
                ++i;
            out.push_back(text.substr(start, i - start));
        }
    }
    return out;
}

struct Material
{
    double L = 0, k = 0, ro = 0, cp = 0, R = 0;
};

std::map<std::string, Material> Materials()
{
    std::map<std::string, Material> out;
    for (const Section& s : ReadIni("materials.dat"))
        out[Lower(s.name)] = {Number(s, "L"), Number(s, "k"), Number(s, "ro"), Number(s, "cp"),
                              Number(s, "R")};
    return out;
}

/// Runs each check once in the "C" locale and once under a comma-decimal locale,
/// where a parser that followed the locale would misread every number.
class DataFiles : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        if (!std::setlocale(LC_ALL, GetParam())) GTEST_SKIP() << GetParam() << " not installed";
    }
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_P(DataFiles, MaterialsAreComplete)
{
    const auto mats = Materials();
    EXPECT_GE(mats.size(), 30u);
    for (const auto& [name, m] : mats) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(m.k > 0 || m.R > 0) << "neither conductivity nor resistance";
        EXPECT_GE(m.L, 0);
        if (m.k > 0) {
            EXPECT_GT(m.ro * m.cp, 0) << "a conducting layer needs a heat capacity";
        }
    }
}

TEST_P(DataFiles, CompositesMatchTheirLayers)
{
    const auto mats = Materials();
    const auto comps = ReadIni("composition.dat");
    for (const char* factory : {"Polystyrene Panel (50mm)", "Cold Room Slab (150mm)", "Glass Sheet (6mm)"})
        EXPECT_TRUE(std::any_of(comps.begin(), comps.end(), [&](const Section& s) {
            return s.name == factory;
        })) << factory;
    for (const Section& s : comps) {
        SCOPED_TRACE(s.name);
        const double count = Number(s, "Count");
        ASSERT_GT(count, 0);
        double rt = 0, lo = 0;
        for (int i = 1; i <= static_cast<int>(count); ++i) {
            const std::string* line = Find(s, "Line" + std::to_string(i));
            ASSERT_NE(line, nullptr) << "Line" << i;
            const auto comma = line->rfind(','); // the material's name may hold commas
            ASSERT_NE(comma, std::string::npos) << *line;
            const std::string name = Trim(line->substr(0, comma));
            double L = 0;
            ASSERT_TRUE(kv::ParseDouble(Trim(line->substr(comma + 1)), L)) << *line;
            const auto m = mats.find(Lower(name));
            ASSERT_NE(m, mats.end()) << "material not in materials.dat: " << name;
            rt += m->second.k != 0 ? L * 0.001 / m->second.k : m->second.R;
            lo += L;
        }
        EXPECT_EQ(Find(s, "Line" + std::to_string(static_cast<int>(count) + 1)), nullptr);
        ASSERT_GT(rt, 0);
        // Uo is stored to five significant digits, Lo to one decimal.
        EXPECT_NEAR(Number(s, "Uo"), 1.0 / rt, 0.5e-4 / rt);
        EXPECT_NEAR(Number(s, "Lo"), lo, 0.05 + 1e-9);
    }
}

TEST_P(DataFiles, EveryProductParses)
{
    const auto groups = ReadIni("Produce.dat");
    size_t products = 0;
    for (const char* pictured : {"beef", "pork", "lamb", "poultry & rabbit", "vegetables", "fruit", "fish",
                                 "shellfish", "dairy products", "candy"})
        EXPECT_TRUE(std::any_of(groups.begin(), groups.end(), [&](const Section& s) {
            return Lower(s.name) == pictured;
        })) << pictured;
    for (const Section& g : groups) {
        std::map<std::string, int> seen;
        for (const auto& [name, value] : g.keys) {
            SCOPED_TRACE(g.name + " / " + name);
            ++products;
            EXPECT_EQ(++seen[Lower(name)], 1) << "duplicate product";
            const auto f = SplitFields(value);
            ASSERT_EQ(f.size(), 6u) << value;
            double rhLo = 0, rhHi = 0, freeze = 0, water = 0, resp = 0;
            long long type = 0;
            ASSERT_TRUE(kv::ParseDouble(f[0], rhLo) && kv::ParseDouble(f[1], rhHi)) << value;
            ASSERT_TRUE(kv::ParseDouble(f[2], freeze) && kv::ParseDouble(f[3], water) &&
                        kv::ParseDouble(f[4], resp))
                << value;
            ASSERT_TRUE(kv::ParseInt(f[5], type)) << value;
            EXPECT_LE(rhLo, rhHi);
            EXPECT_LE(rhHi, 100);
            EXPECT_LT(freeze, 0);
            EXPECT_GE(freeze, -40);
            EXPECT_GT(water, 0);
            EXPECT_LT(water, 100);
            EXPECT_GE(resp, 0);
            EXPECT_LT(resp, 50) << "kJ/kg/day";
            EXPECT_GE(type, 1);
            EXPECT_LE(type, 5);
        }
    }
    EXPECT_GE(products, 150u);
}

TEST_P(DataFiles, TemplatesUseShippedComposites)
{
    const auto comps = ReadIni("composition.dat");
    auto isComposite = [&](const std::string& n) {
        return std::any_of(comps.begin(), comps.end(),
                           [&](const Section& s) { return Lower(s.name) == Lower(n); });
    };
    const auto boxes = ReadIni("boxes.dat");
    EXPECT_GE(boxes.size(), 7u);
    for (const Section& b : boxes) {
        SCOPED_TRACE(b.name);
        const double n = Number(b, "NStructs");
        ASSERT_GT(n, 0);
        ASSERT_NE(Find(b, "RoomAir"), nullptr);
        for (const char* dim : {"length", "width", "height"})
            EXPECT_GT(Number(b, dim), 0) << dim;
        for (int i = 1; i <= static_cast<int>(n); ++i) {
            SCOPED_TRACE("structure " + std::to_string(i));
            const std::string* st = Find(b, "Struct" + std::to_string(i));
            ASSERT_NE(st, nullptr);
            const auto t = SplitFields(*st);
            ASSERT_EQ(t.size(), 5u) << *st;
            const std::vector<std::string> kinds = {"Wall", "Floor", "Roof", "Door", "Window"};
            EXPECT_NE(std::find(kinds.begin(), kinds.end(), t[0]), kinds.end()) << t[0];
            EXPECT_TRUE(isComposite(t[2])) << "composite not in composition.dat: " << t[2];
            EXPECT_NE(Find(b, t[4]), nullptr) << "zone without air: " << t[4];
            EXPECT_EQ(SplitFields(*Find(b, "Sun" + std::to_string(i))).size(), 3u);
            const std::string* leak = Find(b, "Leak" + std::to_string(i));
            if (t[0] == "Door" || t[0] == "Window") {
                ASSERT_NE(leak, nullptr);
                const auto l = SplitFields(*leak);
                ASSERT_EQ(l.size(), 9u) << *leak;
                double h = 0, w = 0;
                EXPECT_TRUE(kv::ParseDouble(l[2], h) && h > 0 && kv::ParseDouble(l[3], w) && w > 0) << *leak;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, DataFiles, ::testing::Values("C", "de_DE.UTF-8"),
                         [](const auto& row) { return std::string(row.index == 0 ? "C" : "Comma"); });

} // namespace
