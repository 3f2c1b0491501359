// The parsed copies of the data files: edits on disk are seen at the next
// look-up, except under a hold, where one check serves every look-up.
#include "core/IniFileCache.h"

#include "base/ini/TMemIniFile.h"
#include "core/tests/CoreTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

class IniFileCacheTest : public ::testing::Test
{
protected:
    /// Writes the file with `value` under [Panel] Uo, dated `age` back
    /// (a file that has rested is trusted by its time and size).
    void write(const std::string& value, std::chrono::seconds age = std::chrono::hours(1))
    {
        kv::test::WriteFile(fileName, "[Panel]\nUo=" + value + "\n");
        fs::last_write_time(fileName, fs::file_time_type::clock::now() - age);
    }
    std::string uo() { return cache.file(fileName)->ReadString("Panel", "Uo", ""); }

    kv::test::TempFolder folder;
    std::string fileName = folder.file("composition.dat");
    IniFileCache cache;
};

} // namespace

TEST_F(IniFileCacheTest, AnEditOnDiskIsSeenAtTheNextLookUp)
{
    EXPECT_EQ(cache.file(fileName), nullptr);
    write("0.7");
    const auto first = cache.file(fileName);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache.file(fileName), first) << "a rested file is parsed once";
    write("0.95", std::chrono::hours(2));
    EXPECT_EQ(uo(), "0.95");
    write("0.8", std::chrono::seconds(0));
    EXPECT_NE(cache.file(fileName), cache.file(fileName)) << "a file just written is parsed at every look-up";
    fs::remove(fileName);
    EXPECT_EQ(cache.file(fileName), nullptr);
}

TEST_F(IniFileCacheTest, UnderAHoldTheFileIsCheckedOnce)
{
    // A file just written would otherwise be parsed again at every look-up.
    for (const auto age : {std::chrono::seconds(0), std::chrono::seconds(3600)}) {
        SCOPED_TRACE(age.count());
        write("0.7", age);
        {
            const IniFileCache::Hold hold(cache);
            const auto held = cache.file(fileName);
            write("0.95", age + std::chrono::seconds(60));
            {
                const IniFileCache::Hold inner(cache);
                EXPECT_EQ(cache.file(fileName), held);
            }
            EXPECT_EQ(cache.file(fileName), held) << "the outer hold still holds";
            EXPECT_EQ(uo(), "0.7");
        }
        EXPECT_EQ(uo(), "0.95") << "checked again once the hold ends";
    }
}

TEST_F(IniFileCacheTest, AFileMissingAtTheFirstLookUpOfAHoldStaysMissingInIt)
{
    {
        const IniFileCache::Hold hold(cache);
        EXPECT_EQ(cache.file(fileName), nullptr);
        write("0.7");
        EXPECT_EQ(cache.file(fileName), nullptr);
        cache.forget(fileName);
        ASSERT_NE(cache.file(fileName), nullptr) << "forget drops the held state as well";
    }
    EXPECT_EQ(uo(), "0.7");
}
