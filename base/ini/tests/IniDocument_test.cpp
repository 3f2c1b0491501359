#include "base/ini/IniDocument.h"
#include "base/ini/TIniFile.h"

#include "testsupport/TempFolder.h"
#include "testsupport/WholeFile.h"

#include <gtest/gtest.h>

#include <random>

using kv::test::ReadFile;
using kv::test::TempFolder;
using kv::test::WriteFile;

namespace {

// Random files of INI-like bytes: letters, brackets, "=", ";", quotes, blanks, every kind of line
// end, UTF-8 sequences and high single bytes (which make a file Windows-1252).
std::string randomFile(std::mt19937& rng)
{
    static const std::string pieces[] = {
        "[",   "]", "=", ";",    "\"",       "'",    " ",    "\t",   "\r\n",         "\n",   "\r", "a",
        "Key", "S", "1", "0x1F", "\xC2\xB0", "\xB0", "\x80", "\xE9", "\xEF\xBB\xBF", "\x81", "x"};
    std::string text;
    const std::size_t n = rng() % 60;
    for (std::size_t i = 0; i < n; ++i)
        text += pieces[rng() % std::size(pieces)];
    return text;
}

// Whatever a file holds, reading it and writing it back unchanged gives the same bytes, and
// rewriting a value with the value it has changes nothing on disk.
TEST(IniDocument, AnyFileRoundTripsByteForByte)
{
    TempFolder dir;
    std::mt19937 rng(2026);
    for (int round = 0; round < 1000; ++round) {
        const std::string bytes = randomFile(rng);
        const std::string path = dir.file(std::to_string(round) + ".ini"); // no truncation waits
        SCOPED_TRACE(testing::PrintToString(bytes));
        WriteFile(path, bytes);
        kv::IniDocument doc;
        ASSERT_TRUE(doc.Load(path));
        ASSERT_EQ(doc.Encode(), bytes);

        TIniFile ini(path);
        std::vector<std::string> sections;
        ini.ReadSections(sections);
        for (const std::string& section : sections) {
            std::vector<std::string> keys;
            ini.ReadSection(section, keys);
            for (const std::string& key : keys) {
                const std::string raw = ini.ReadString(section, key, "");
                if (!key.empty() && !section.empty()) ini.WriteString(section, key, raw);
            }
        }
        ASSERT_EQ(ReadFile(path), bytes);
    }
}

} // namespace
