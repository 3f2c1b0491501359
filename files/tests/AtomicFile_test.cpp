#include "base/FileBytes.h"
#include "base/KvError.h"
#include "files/AtomicFile.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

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

TEST(AtomicFile, SavesThroughALinkWithAnyNameAndClearsKilledSaves)
{
    TempDir dir;
    // A symbolic link stays a link, and its target gets the new content.
    const std::string target = dir.path("real.kvd");
    const std::string link = dir.path("link.kvd");
    TempDir::writeAll(target, "old");
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    kv::WriteFileAtomic(link, "new");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(TempDir::readAll(target), "new");

    // A name of 255 bytes, the longest a folder entry can have, is saved.
    const std::string longName = dir.path(std::string(251, 'n') + ".kvd");
    kv::WriteFileAtomic(longName, "long");
    EXPECT_EQ(TempDir::readAll(longName), "long");

    // The temporary file of a killed save (its process is gone) goes with the next save.
    const std::string stale = kv::TempPrefixFor(target) + "999999999-0.kvtmp";
    TempDir::writeAll(stale, "half");
    kv::WriteFileAtomic(target, "again");
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_EQ(entries(dir), 3u);
}

TEST(AtomicFile, ReadsOnlyRegularFiles)
{
    TempDir dir;
    const std::string fifo = dir.path("pipe.kvd");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string zero = dir.path("zero.kvd");
    ASSERT_EQ(::symlink("/dev/zero", zero.c_str()), 0);
    // Neither waits for a writer nor reads without end.
    for (const std::string& path : {fifo, zero, dir.root().string()}) {
        SCOPED_TRACE(path);
        std::string content, why;
        EXPECT_FALSE(kv::ReadFileBytes(path, content, kv::kMaxFileBytes, &why));
        EXPECT_EQ(why, "not a regular file");
        EXPECT_FALSE(kv::ReadWholeFile(path, content));
    }
}

} // namespace
