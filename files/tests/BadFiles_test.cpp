// Damaged and hostile files: every reader must fail cleanly with its message,
// leave the open project alone and never crash or allocate beyond the file.
#include "base/KvError.h"
#include "examples/ExampleProjects.h"
#include "files/KvdProject.h"
#include "files/XmlProject.h"

#include "ProjectFixture.h"
#include "testsupport/WholeFile.h"

#include <filesystem>
#include <random>

using kv::test::WriteFile;

namespace {

std::string badFile(const std::string& name)
{
    return std::string(KV_SOURCE_DIR) + "/files/tests/bad/" + name;
}

class BadFilesTest : public ProjectTest
{
};

TEST_F(BadFilesTest, CraftedBinaryFilesGiveTheReadError)
{
    int seen = 0;
    for (const auto& entry : std::filesystem::directory_iterator(badFile(""))) {
        if (entry.path().extension() != ".kvd") continue;
        ++seen;
        const std::string path = entry.path().string();
        SCOPED_TRACE(path);
        try {
            kv::ReadKvdFile(path, *context, "t");
            ADD_FAILURE() << "read without error";
        } catch (const kv::EFileNotFound&) {
            ADD_FAILURE() << "reported as missing";
        } catch (const EKvError& e) {
            EXPECT_EQ(std::string(e.what()), "Error reading file " + path);
        }
    }
    EXPECT_GE(seen, 10);
}

TEST_F(BadFilesTest, EveryTruncationFailsAndByteDamageNeverCrashes)
{
    TExampleProject ex = MakeFreezerExample(*context);
    const std::string good = kv::EncodeKvd(*ex.Project, ex.Properties);
    for (std::size_t size = 0; size < good.size(); size += 5) {
        SCOPED_TRACE(size);
        EXPECT_THROW(kv::DecodeKvd(good.substr(0, size), *context, "t"), EKvError);
    }
    std::mt19937 rng(7);
    for (std::size_t pos = 0; pos < good.size(); pos += 3) {
        std::string damaged = good;
        damaged[pos] = static_cast<char>(rng());
        try {
            kv::DecodeKvd(damaged, *context, "t");
        } catch (const EKvError&) {
        }
    }
}

TEST_F(BadFilesTest, XmlFilesOfAnotherKindAreRefused)
{
    auto project = newProject();
    project->Place = "kept";
    TProjectProperties props{"kept", "", "", "", "", 1};
    EXPECT_FALSE(kv::ImportFromXml(*project, props, badFile("not-xml.kvx")));
    EXPECT_FALSE(kv::ImportFromXml(*project, props, dir.file("missing.kvx")));
    for (const char* name : {"other-kind.kvx", "other-program.kvx"}) {
        SCOPED_TRACE(name);
        try {
            kv::ImportFromXml(*project, props, badFile(name));
            ADD_FAILURE();
        } catch (const EKvError& e) {
            EXPECT_STREQ(e.what(), "Not a Kelvista data file...");
        }
    }
    EXPECT_EQ(project->Place, "kept");
    EXPECT_EQ(props.ProjectName, "kept");
}

TEST_F(BadFilesTest, XmlCountsAreClaimsNotAllocations)
{
    auto project = newProject();
    TProjectProperties props;
    ASSERT_TRUE(kv::ImportFromXml(*project, props, badFile("huge-counts.kvx")));
    ASSERT_EQ(project->Box->Structures.size(), 1u);
    EXPECT_NE(dynamic_cast<TDoor*>(project->Box->Structures[0].get()), nullptr);
    ASSERT_EQ(project->Products.size(), 1u);
    EXPECT_EQ(project->Products[0].Group, "Fruit");
}

TEST_F(BadFilesTest, DeepNestingAndEntitiesDoNotHurt)
{
    const std::string deep = dir.file("deep.kvx");
    std::string text = "<datafile program=\"Kelvista\">";
    for (int i = 0; i < 300000; ++i)
        text += "<a>";
    for (int i = 0; i < 300000; ++i)
        text += "</a>";
    WriteFile(deep, text + "</datafile>");
    auto project = newProject();
    TProjectProperties props;
    EXPECT_TRUE(kv::ImportFromXml(*project, props, deep));
    // Internal entities are not expanded: the name stays as little as it was.
    EXPECT_TRUE(kv::ImportFromXml(*project, props, badFile("entities.kvx")));
    EXPECT_LT(project->Box->Name.size(), 100u);
}

} // namespace
