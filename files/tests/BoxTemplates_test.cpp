#include "base/ini/TMemIniFile.h"
#include "examples/ExampleProjects.h"
#include "files/BoxTemplates.h"

#include "ProjectFixture.h"
#include "testsupport/WholeFile.h"

#include <filesystem>

using kv::test::ReadFile;
using kv::test::WriteFile;

namespace {

class BoxTemplatesTest : public ProjectTest
{
protected:
    std::string boxes() const { return dataFile(kv::kTemplateFileName); }
    /// Reads template `name` of a boxes file holding `text` into `box`.
    bool readFrom(const std::string& text, const std::string& name, std::unique_ptr<TBox>& box)
    {
        WriteFile(boxes(), text);
        reporter.clear();
        return kv::ReadTemplate(*context, boxes(), name, box, nullptr);
    }
    std::string lastMessage() const { return reporter.messages.empty() ? "" : reporter.messages.back().text; }
};

const char* kSmall = "[Small]\n"
                     "RoomAir=4.00/3.00\n"
                     "NStructs=2\n"
                     "Struct1=Wall, \"North, outer\", \"Polystyrene Panel (50mm)\", length*height, \"Yard\"\n"
                     "Sun1=1, 2, 0, \n"
                     "Struct2=Door, \"Door\", \"Cold Room Door (PUR 80mm)\", 0, \"Yard\"\n"
                     "Sun2=0, 0, 1, \n"
                     "Leak2=1, 2.50, doorh, 1.2, 1, 3, 10, 5, 0\n"
                     "Yard=20.00/15.00\n"
                     "width=4\n"
                     "doorh=2.1\n";

TEST_F(BoxTemplatesTest, ReadsLinesZonesAndDimensions)
{
    std::unique_ptr<TBox> box;
    ASSERT_TRUE(readFrom(kSmall, "Small", box)) << lastMessage();
    EXPECT_EQ(box->Name, "Small 1");
    ASSERT_EQ(box->Structures.size(), 2u);
    const TStructure& wall = *box->Structures[0];
    EXPECT_EQ(wall.Caption, "North, outer");
    EXPECT_TRUE(wall.SunLit);
    EXPECT_EQ(wall.Orientation, 2);
    EXPECT_EQ(wall.Surface, 0);
    const auto& door = dynamic_cast<const TDoor&>(*box->Structures[1]);
    EXPECT_EQ(door.LeakType, 1);
    EXPECT_EQ(door.AirChanges, 2.5);
    EXPECT_EQ(door.SDHeight, "doorh");
    EXPECT_TRUE(door.StripCurtain);
    EXPECT_DOUBLE_EQ(door.Area, 2.1 * 1.2);
    EXPECT_EQ(box->Dims.at("length"), 6); // missing key: the default length
    EXPECT_EQ(box->Dims.at("width"), 4);
    EXPECT_EQ(box->Dims.at("height"), 3);
    EXPECT_NEAR(box->ZoneAir("Yard").DryBulb, 20, 1e-9);
    // Only the dry bulb of the room air is taken, with the room humidity of the settings.
    EXPECT_NEAR(box->RoomAir.DryBulb, 4, 1e-9);
    EXPECT_NEAR(box->RoomAir.RelHumidity, context->settings.RoomRH, 1e-6);
    EXPECT_DOUBLE_EQ(wall.Area, 6 * 3);
}

TEST_F(BoxTemplatesTest, WriteThenReadGivesTheSameBox)
{
    TExampleProject ex = MakeFreezerExample(*context);
    TBox& box = *ex.Project->Box;
    dynamic_cast<TDoor&>(*box.Structures.back()).AirChanges = 2.5;
    box.Name = "Freezer copy";
    kv::WriteTemplate(*context, boxes(), box);
    EXPECT_NE(ReadFile(boxes()).find("Leak7=0, 2.50, 3, 2.5, 1, 0, 100, 20, 15"), std::string::npos);
    std::unique_ptr<TBox> back;
    ASSERT_TRUE(kv::ReadTemplate(*context, boxes(), "Freezer copy", back, &box.RoomAir));
    EXPECT_EQ(back->Name, "Freezer copy 1");
    back->Name = box.Name;
    auto expected = newProject();
    expected->Box->Assign(box);
    auto actual = newProject();
    actual->Box = std::move(back);
    ExpectSameProject(*expected, *actual, Fidelity::Binary);
    // Other templates of the file are still there.
    std::vector<std::string> names;
    kv::ListTemplates(boxes(), names);
    EXPECT_GE(names.size(), 8u);
}

struct BadCase
{
    const char* name;
    const char* text;
    const char* message;
};

TEST_F(BoxTemplatesTest, BadTemplatesKeepTheBoxAndSayWhy)
{
    const BadCase cases[] = {
        {"unknown", "[Other]\nNStructs=1\n", "T not found in database"},
        {"no count", "[T]\nRoomAir=2/1\n", "Error reading wall quantity in box T"},
        {"zero count", "[T]\nNStructs=0\n", "Error reading wall quantity in box T"},
        {"lower-case kind",
         "[T]\nNStructs=2\nStruct1=Wall, \"a\", \"c\", length*height, \"Ambient\"\nSun1=0, 0, 1, \n"
         "Struct2=wall, \"b\", \"c\", length*height, \"Ambient\"\nSun2=0, 0, 1, \n",
         "Error reading wall2 in box T"},
        {"sun not a number", "[T]\nNStructs=1\nStruct1=Wall, \"a\", \"c\", 1, \"Ambient\"\nSun1=0, x, 1, \n",
         "Error reading wall1 in box T"},
        {"door without leak line",
         "[T]\nNStructs=1\nStruct1=Door, \"a\", \"c\", 0, \"Ambient\"\nSun1=0, 0, 1, \n",
         "Error reading wall1 in box T"},
        {"count beyond the lines",
         "[T]\nNStructs=2000000000\nStruct1=Wall, \"a\", \"c\", 1, \"Ambient\"\nSun1=0, 0, 1, \n",
         "Error reading wall2 in box T"},
        {"dimension not a number",
         "[T]\nNStructs=1\nStruct1=Wall, \"a\", \"c\", length, \"Ambient\"\nSun1=0, 0, 1, \nlength=long\n",
         "Error reading dimension or outside air data in box T"},
        {"zone not an air text",
         "[T]\nNStructs=1\nStruct1=Wall, \"a\", \"c\", 1, \"Yard\"\nSun1=0, 0, 1, \nYard=warm\n",
         "Error reading dimension or outside air data in box T"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto project = newProject();
        TBox* before = project->Box.get();
        EXPECT_FALSE(readFrom(c.text, "T", project->Box));
        EXPECT_EQ(project->Box.get(), before);
        EXPECT_EQ(lastMessage(), c.message);
        context->eval.SetExpression("length");
        EXPECT_EQ(context->eval.Evaluate(0), 6); // the open box's dimension is back
    }
    std::filesystem::remove(boxes());
    std::unique_ptr<TBox> box;
    EXPECT_FALSE(kv::ReadTemplate(*context, boxes(), "Chiller", box, nullptr));
    EXPECT_EQ(lastMessage(), "Chiller not found in database");
    std::vector<std::string> names{"stale"};
    kv::ListTemplates(boxes(), names);
    EXPECT_TRUE(names.empty());
}

TEST_F(BoxTemplatesTest, WriteNeedsAName)
{
    auto k = newProject();
    k->Box->Name.clear();
    kv::WriteTemplate(*context, dataFile("new.dat"), *k->Box);
    EXPECT_EQ(lastMessage(), "Box name must be entered");
    EXPECT_FALSE(std::filesystem::exists(dataFile("new.dat")));
}

TEST_F(BoxTemplatesTest, WritingKeepsWhatTheWriterDoesNotOwn)
{
    const std::string header = "; Box templates, one section each\r\n;   edited by hand: keep this\r\n\r\n";
    const std::string other = "[Other]\r\nRoomAir = 2.00/1.00 \r\nNStructs=1\r\n\r\n";
    WriteFile(boxes(), header + other + "[Small]\r\n; a note kept in the section\r\nStruct9=stale\r\n");
    TExampleProject ex = MakeFreezerExample(*context);
    ex.Project->Box->Name = "Small";
    kv::WriteTemplate(*context, boxes(), *ex.Project->Box);
    const std::string text = ReadFile(boxes());
    EXPECT_EQ(text.substr(0, header.size() + other.size()), header + other);
    EXPECT_NE(text.find("[Small]\r\n; a note kept in the section\r\nRoomAir="), std::string::npos) << text;
    EXPECT_EQ(text.find("Struct9"), std::string::npos) << "a key the template no longer has goes";
    std::unique_ptr<TBox> back;
    EXPECT_TRUE(kv::ReadTemplate(*context, boxes(), "Small", back, nullptr)) << lastMessage();

    // Templates only the backup holds come back without touching the rest of the file.
    WriteFile(dataFile(kv::kTemplateBackupName), "[Lost]\nNStructs=2\n");
    kv::RestoreTemplates(dir.path().string());
    const std::string restored = ReadFile(boxes());
    EXPECT_EQ(restored.substr(0, text.size()), text);
    EXPECT_NE(restored.find("[Lost]\r\nNStructs=2\r\n"), std::string::npos) << restored;
}

TEST_F(BoxTemplatesTest, BackupRestoresMissingTemplates)
{
    const std::string folder = dir.path().string();
    WriteFile(boxes(), "[A]\nNStructs=1\n");
    kv::BackupTemplates(folder);
    EXPECT_EQ(ReadFile(dataFile(kv::kTemplateBackupName)), "[A]\nNStructs=1\n");
    WriteFile(dataFile(kv::kTemplateBackupName), "[A]\nNStructs=9\n[B]\nNStructs=2\nYard= 20/15=x\n");
    kv::RestoreTemplates(folder);
    TMemIniFile ini(boxes());
    EXPECT_EQ(ini.ReadString("A", "NStructs", ""), "1"); // kept as boxes.dat has it
    EXPECT_EQ(ini.ReadString("B", "NStructs", ""), "2");
    EXPECT_EQ(ini.ReadString("B", "Yard", ""), "20/15");
    std::filesystem::remove(boxes());
    kv::RestoreTemplates(folder);
    EXPECT_EQ(ReadFile(boxes()), ReadFile(dataFile(kv::kTemplateBackupName)));
}

TEST_F(BoxTemplatesTest, EveryShippedTemplateSolvesCleanly)
{
    std::vector<std::string> names;
    kv::ListTemplates(std::string(KV_SOURCE_DATA_DIR) + "/boxes.dat", names);
    EXPECT_GE(names.size(), 7u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        auto project = newProject();
        reporter.clear();
        ASSERT_TRUE(kv::ReadTemplate(*context, std::string(KV_SOURCE_DATA_DIR) + "/boxes.dat", name,
                                     project->Box, &project->Box->RoomAir))
            << lastMessage();
        EXPECT_TRUE(project->Solve()) << lastMessage();
        EXPECT_TRUE(reporter.lists.empty());
        EXPECT_GT(project->FabricLoad, 0);
    }
}

TEST(TemplateLine, Tokens)
{
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"Wall, \"North, outer\", \"Poly (50mm)\", length*height, \"Ambient\"",
         {"Wall", "North, outer", "Poly (50mm)", "length*height", "Ambient"}},
        {"0, 0, 1, ", {"0", "0", "1"}},
        {"  a,,  b ,\"\" ,c", {"a", "b", "", "c"}},
        {"\"open quote", {"open quote"}},
        {"", {}},
    };
    for (const auto& [line, tokens] : cases) {
        SCOPED_TRACE(line);
        EXPECT_EQ(kv::SplitTemplateLine(line), tokens);
    }
}

} // namespace
