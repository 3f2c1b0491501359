#include "base/FileBytes.h"
#include "base/KvError.h"
#include "testsupport/TempFolder.h"
#include "testsupport/WholeFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::size_t entries(const kv::test::TempFolder& dir)
{
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.file("")))
        ++n;
    return n;
}

TEST(FileBytes, ReplacesTheOldFileAndKeepsItsMode)
{
    kv::test::TempFolder dir;
    const std::string path = dir.file("room.kvd");
    kv::test::WriteFile(path, "old");
    ::chmod(path.c_str(), 0640);
    kv::SaveFileAtomically(path, std::string("new\0data", 8));
    EXPECT_EQ(kv::test::ReadFile(path), std::string("new\0data", 8));
    struct stat st
    {
    };
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(entries(dir), 1u);
}

TEST(FileBytes, FailedSaveLeavesTheOldFileAndNoTemporary)
{
    kv::test::TempFolder dir;
    const std::string path = dir.file("room.kvd");
    kv::test::WriteFile(path, "old");
    // Renaming a file over a non-empty folder fails after the temporary is written.
    const std::string folder = dir.file("folder");
    std::filesystem::create_directory(folder);
    kv::test::WriteFile(folder + "/inside", "x");
    EXPECT_THROW(kv::SaveFileAtomically(folder, "new"), EKvError);
    EXPECT_EQ(kv::test::ReadFile(path), "old");
    EXPECT_EQ(entries(dir), 2u);
    const std::string missing = dir.file("missing/room.kvd");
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
    kv::test::TempFolder dir;
    const std::string path = dir.file("a.bin");
    kv::test::WriteFile(path, "12345");
    std::string content = "keep";
    std::string why;
    EXPECT_FALSE(kv::ReadFileBytes(path, content, 4, &why));
    EXPECT_EQ(content, "");
    EXPECT_EQ(why, "the file is too large");
    EXPECT_TRUE(kv::ReadFileBytes(path, content, 5));
    EXPECT_EQ(content, "12345");
    EXPECT_FALSE(kv::ReadFileBytes(dir.file("none"), content, kv::kMaxFileBytes, &why));
    EXPECT_EQ(why, "the file does not exist");
}

TEST(FileBytes, SavesThroughALinkWithAnyNameAndClearsKilledSaves)
{
    kv::test::TempFolder dir;
    // A symbolic link stays a link, and its target gets the new content.
    const std::string target = dir.file("real.kvd");
    const std::string link = dir.file("link.kvd");
    kv::test::WriteFile(target, "old");
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    kv::SaveFileAtomically(link, "new");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(kv::test::ReadFile(target), "new");

    // A name of 255 bytes, the longest a folder entry can have, is saved.
    const std::string longName = dir.file(std::string(251, 'n') + ".kvd");
    kv::SaveFileAtomically(longName, "long");
    EXPECT_EQ(kv::test::ReadFile(longName), "long");

    // The temporary file of a killed save (its process is gone) goes with the next save.
    const std::string stale = kv::TempPrefixFor(target) + "999999999-0.kvtmp";
    kv::test::WriteFile(stale, "half");
    kv::SaveFileAtomically(target, "again");
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_EQ(entries(dir), 3u);
}

TEST(FileBytes, ReadsOnlyRegularFiles)
{
    kv::test::TempFolder dir;
    const std::string fifo = dir.file("pipe.kvd");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string zero = dir.file("zero.kvd");
    ASSERT_EQ(::symlink("/dev/zero", zero.c_str()), 0);
    // Neither waits for a writer nor reads without end.
    for (const std::string& path : {fifo, zero, dir.file("")}) {
        SCOPED_TRACE(path);
        std::string content, why;
        EXPECT_FALSE(kv::ReadFileBytes(path, content, kv::kMaxFileBytes, &why));
        EXPECT_EQ(why, "not a regular file");
    }
}

} // namespace
