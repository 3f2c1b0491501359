#include "base/FileBytes.h"
#include "base/KvError.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::size_t entries(const TempFolder& dir)
{
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.File("")))
        ++n;
    return n;
}

TEST(FileBytes, ReplacesTheOldFileAndKeepsItsMode)
{
    TempFolder dir;
    const std::string path = dir.File("room.kvd");
    TempFolder::Write(path, "old");
    ::chmod(path.c_str(), 0640);
    kv::SaveFileAtomically(path, std::string("new\0data", 8));
    EXPECT_EQ(TempFolder::Read(path), std::string("new\0data", 8));
    struct stat st
    {
    };
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(entries(dir), 1u);
}

TEST(FileBytes, FailedSaveLeavesTheOldFileAndNoTemporary)
{
    TempFolder dir;
    const std::string path = dir.File("room.kvd");
    TempFolder::Write(path, "old");
    // Renaming a file over a non-empty folder fails after the temporary is written.
    const std::string folder = dir.File("folder");
    std::filesystem::create_directory(folder);
    TempFolder::Write(folder + "/inside", "x");
    EXPECT_THROW(kv::SaveFileAtomically(folder, "new"), EKvError);
    EXPECT_EQ(TempFolder::Read(path), "old");
    EXPECT_EQ(entries(dir), 2u);
    const std::string missing = dir.File("missing/room.kvd");
    try {
        kv::SaveFileAtomically(missing, "new");
        ADD_FAILURE() << "written";
    } catch (const EKvError& e) {
        EXPECT_EQ(e.what(), "Cannot write file " + missing + ": No such file or directory");
    }
    int error = 0;
    EXPECT_FALSE(kv::WriteFileAtomically(missing, "new", &error));
    EXPECT_EQ(error, ENOENT);
}

TEST(FileBytes, ReadFileBytesRespectsTheLimit)
{
    TempFolder dir;
    const std::string path = dir.File("a.bin");
    TempFolder::Write(path, "12345");
    std::string content = "keep";
    std::string why;
    EXPECT_FALSE(kv::ReadFileBytes(path, content, 4, &why));
    EXPECT_EQ(content, "");
    EXPECT_EQ(why, "the file is too large");
    EXPECT_TRUE(kv::ReadFileBytes(path, content, 5));
    EXPECT_EQ(content, "12345");
    EXPECT_FALSE(kv::ReadFileBytes(dir.File("none"), content, kv::kMaxFileBytes, &why));
    EXPECT_EQ(why, "the file does not exist");
}

TEST(FileBytes, SavesThroughALinkWithAnyNameAndClearsKilledSaves)
{
    TempFolder dir;
    // A symbolic link stays a link, and its target gets the new content.
    const std::string target = dir.File("real.kvd");
    const std::string link = dir.File("link.kvd");
    TempFolder::Write(target, "old");
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    kv::SaveFileAtomically(link, "new");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(TempFolder::Read(target), "new");

    // A name of 255 bytes, the longest a folder entry can have, is saved.
    const std::string longName = dir.File(std::string(251, 'n') + ".kvd");
    kv::SaveFileAtomically(longName, "long");
    EXPECT_EQ(TempFolder::Read(longName), "long");

    // The temporary file of a killed save (its process is gone) goes with the next save.
    const std::string stale = kv::TempPrefixFor(target) + "999999999-0.kvtmp";
    TempFolder::Write(stale, "half");
    kv::SaveFileAtomically(target, "again");
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_EQ(entries(dir), 3u);
}

TEST(FileBytes, ReadsOnlyRegularFiles)
{
    TempFolder dir;
    const std::string fifo = dir.File("pipe.kvd");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string zero = dir.File("zero.kvd");
    ASSERT_EQ(::symlink("/dev/zero", zero.c_str()), 0);
    // Neither waits for a writer nor reads without end.
    for (const std::string& path : {fifo, zero, dir.File("")}) {
        SCOPED_TRACE(path);
        std::string content, why;
        EXPECT_FALSE(kv::ReadFileBytes(path, content, kv::kMaxFileBytes, &why));
        EXPECT_EQ(why, "not a regular file");
    }
}

} // namespace
