#include "files/AtomicFile.h"
#include "services/ini/KvError.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

std::size_t entries(const TempDir& dir)
{
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.root()))
        ++n;
    return n;
}

TEST(AtomicFile, ReplacesTheOldFileAndKeepsItsMode)
{
    TempDir dir;
    const std::string path = dir.path("room.kvd");
    TempDir::writeAll(path, "old");
    ::chmod(path.c_str(), 0640);
    kv::WriteFileAtomic(path, std::string("new\0data", 8));
    EXPECT_EQ(TempDir::readAll(path), std::string("new\0data", 8));
    struct stat st
    {
    };
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(entries(dir), 1u);
}

TEST(AtomicFile, FailedSaveLeavesTheOldFileAndNoTemporary)
{
    TempDir dir;
    const std::string path = dir.path("room.kvd");
    TempDir::writeAll(path, "old");
    // Renaming a file over a non-empty folder fails after the temporary is written.
    const std::string folder = dir.path("folder");
    std::filesystem::create_directory(folder);
    TempDir::writeAll(folder + "/inside", "x");
    EXPECT_THROW(kv::WriteFileAtomic(folder, "new"), EKvError);
    EXPECT_EQ(TempDir::readAll(path), "old");
    EXPECT_EQ(entries(dir), 2u);
    EXPECT_THROW(kv::WriteFileAtomic(dir.path("missing/room.kvd"), "new"), EKvError);
}

TEST(AtomicFile, ReadWholeFileRespectsTheLimit)
{
    TempDir dir;
    const std::string path = dir.path("a.bin");
    TempDir::writeAll(path, "12345");
    std::string content = "keep";
    EXPECT_FALSE(kv::ReadWholeFile(path, content, 4));
    EXPECT_EQ(content, "keep");
    EXPECT_TRUE(kv::ReadWholeFile(path, content));
    EXPECT_EQ(content, "12345");
    EXPECT_FALSE(kv::ReadWholeFile(dir.path("none"), content));
}

} // namespace
