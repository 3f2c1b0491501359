// Memory the INI readers take for files of many small sections: a data file of 100,000 empty
// sections must not cost more than a few tens of bytes of memory for each byte read.
#include "base/ini/TIniFile.h"
#include "base/ini/TMemIniFile.h"

#include "testsupport/TempFolder.h"
#include "testsupport/WholeFile.h"

#include <gtest/gtest.h>
#include <malloc.h>

using kv::test::TempFolder;
using kv::test::WriteFile;

namespace {

std::size_t heapInUse()
{
    return mallinfo2().uordblks;
}

std::string manySections(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "[s" + std::to_string(i) + "]\r\n";
    return text + "[last]\r\nkey=value\r\n";
}

TEST(IniMemory, ManyEmptySectionsStaySmall)
{
    TempFolder dir;
    const std::string path = dir.file("sections.ini");
    const std::string text = manySections(100000);
    WriteFile(path, text);
    const std::size_t bound = 20 * text.size() + (4u << 20);

    const std::size_t before = heapInUse();
    {
        TMemIniFile ini(path);
        // Look-ups build the indexes of the section list and of the sections they reach.
        EXPECT_EQ(ini.ReadString("last", "key", ""), "value");
        EXPECT_EQ(ini.ReadString("s99999", "key", "none"), "none");
        std::vector<std::string> names;
        for (int i = 0; i < 100000; i += 997)
            ini.ReadSection("s" + std::to_string(i), names);
        EXPECT_LT(heapInUse() - before, bound);
    }
    {
        TIniFile ini(path);
        EXPECT_EQ(ini.ReadString("last", "key", ""), "value");
        EXPECT_LT(heapInUse() - before, bound);
    }
}

} // namespace
