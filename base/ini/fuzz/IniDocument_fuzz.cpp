// Fuzzes the INI readers: any bytes must parse, re-encode to the same bytes, and take a written
// value that then reads back.
#include "base/IniText.h"
#include "base/ini/IniDocument.h"
#include "base/ini/TMemIniFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    kv::IniDocument doc;
    doc.LoadBytes(bytes);
    if (doc.Encode() != bytes) std::abort();
    for (const std::string& section : doc.SectionNames())
        for (const std::string& key : doc.KeyNames(doc.FindSection(section)))
            (void)doc.ValueOf(doc.FindKey(doc.FindSection(section), key));
    doc.SetValue("Fuzz", "Key", "Value");
    kv::IniDocument again;
    again.LoadBytes(doc.Encode());
    if (again.ValueOf(again.FindKey(again.FindSection("fuzz"), "KEY")) != "Value") std::abort();

    TMemIniFile mem("/nonexistent/fuzz.ini");
    kv::TextEncoding encoding{};
    mem.SetStrings(kv::SplitLines(kv::DecodeText(bytes, encoding)));
    std::vector<std::string> lines;
    mem.ReadSections(lines);
    for (const std::string& section : lines)
        (void)mem.ReadString(section, "Key", "");
    return 0;
}
