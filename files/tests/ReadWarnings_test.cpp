// Project files with values their fields do not allow: each is read with the
// nearest sound value and a warning naming the field, the value read and the
// value used; never a silent fallback. The files are the fruit chiller
// example with one value spoiled, in either format.
#include "core/ProjectCheck.h"
#include "examples/ExampleProjects.h"
#include "files/BoxTemplates.h"
#include "files/KvdProject.h"
#include "files/XmlProject.h"

#include "ProjectFixture.h"
#include "testsupport/WholeFile.h"

#include <functional>

using kv::test::ReadFile;
using kv::test::WriteFile;

namespace {

enum class Format
{
    Kvd,
    Kvx
};

struct BadFileRow
{
    const char* name;
    Format format;
    std::function<void(TKelvista&)> spoil;           // on the model before writing
    std::pair<const char*, const char*> textPatch;   // on the written text (.kvx only)
    const char* warning;                             // one of the warnings given
    std::function<bool(const TKelvista&)> valueUsed; // what the project holds after reading
};

std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TStructure& structure(TKelvista& k, const char* caption)
{
    for (const auto& s : k.Box->Structures)
        if (s->Caption == caption) return *s;
    throw std::runtime_error(std::string("no structure ") + caption);
}

void setLength(TKelvista& k, double v)
{
    k.Box->Dims["length"] = v; // as a damaged file would hold it
}

class ReadWarningsTest : public ProjectTest
{
protected:
    /// The example spoiled by the row, written and read back.
    std::unique_ptr<TKelvista> readSpoiled(const BadFileRow& row, TReadWarnings& warnings)
    {
        TExampleProject ex = MakeChillerExample(*context);
        if (row.spoil) row.spoil(*ex.Project);
        if (row.format == Format::Kvd) {
            const std::string path = dir.file("bad.kvd");
            kv::WriteKvdFile(path, *ex.Project, ex.Properties);
            kv::TKvdContent c = kv::ReadKvdFile(path, *context, "test");
            warnings = c.Warnings;
            return std::move(c.Project);
        }
        const std::string path = dir.file("bad.kvx");
        kv::ExportToXml(*ex.Project, ex.Properties, path);
        if (row.textPatch.first)
            WriteFile(path, replaced(ReadFile(path), row.textPatch.first, row.textPatch.second));
        auto project = newProject();
        TProjectProperties props;
        EXPECT_TRUE(kv::ImportFromXml(*project, props, path, &warnings));
        return project;
    }
};

} // namespace

TEST_F(ReadWarningsTest, BadValuesAreBroughtIntoRangeAndReported)
{
    const BadFileRow rows[] = {
        {"room air wet bulb above dry bulb",
         Format::Kvx,
         nullptr,
         // The wet bulb is written with as many digits as it takes: they go to an attribute of their own.
         {"<roomair db=\"2.00\" wb=\"1.38", "<roomair db=\"2.00\" wb=\"8.00\" old=\"1.38"},
         "Room air: 2/8 °C read, 2/2 °C used",
         [](const TKelvista& k) { return k.Box->RoomAir.DryBulb == 2 && k.Box->RoomAir.WetBulb == 2; }},
        {"ventilation air wet bulb above dry bulb",
         Format::Kvx,
         nullptr,
         {"<ventair db=\"32.00\" wb=\"21.00\"", "<ventair db=\"32.00\" wb=\"40.00\""},
         "Ventilation air: 32/40 °C read, 32/32 °C used",
         [](const TKelvista& k) { return k.VentAir.DryBulb == 32 && k.VentAir.WetBulb == 32; }},
        {"barometric pressure 1e6 kPa",
         Format::Kvx,
         nullptr,
         {"<pa units=\"kPa\">101.325</pa>", "<pa units=\"kPa\">1e6</pa>"},
         "Barometric pressure: 1000000 kPa read, 120 kPa used",
         [](const TKelvista& k) { return k.Box->RoomAir.Pressure == 120 && k.VentAir.Pressure == 120; }},
        {"barometric pressure 1e6 kPa, binary",
         Format::Kvd,
         [](TKelvista& k) { k.Box->RoomAir.Pressure = 1e6; },
         {},
         "Barometric pressure: 1000000 kPa read, 120 kPa used",
         [](const TKelvista& k) { return k.Box->RoomAir.Pressure == 120; }},
        {"room length -5",
         Format::Kvx,
         [](TKelvista& k) { setLength(k, -5); },
         {},
         "Dimension \"length\": -5 m read, 0.01 m used",
         [](const TKelvista& k) { return k.Box->Length() == 0.01; }},
        {"room length -5, binary",
         Format::Kvd,
         [](TKelvista& k) { setLength(k, -5); },
         {},
         "Dimension \"length\": -5 m read, 0.01 m used",
         [](const TKelvista& k) { return k.Box->Length() == 0.01; }},
        {"room length 0",
         Format::Kvx,
         [](TKelvista& k) { setLength(k, 0); },
         {},
         "Dimension \"length\": 0 m read, 0.01 m used",
         [](const TKelvista& k) { return k.Box->Length() == 0.01; }},
        {"room length 0, binary",
         Format::Kvd,
         [](TKelvista& k) { setLength(k, 0); },
         {},
         "Dimension \"length\": 0 m read, 0.01 m used",
         [](const TKelvista& k) { return k.Box->Length() == 0.01; }},
        {"door open longer than a day",
         Format::Kvd,
         [](TKelvista& k) {
             auto& door = dynamic_cast<TLeak&>(structure(k, "Corridor door"));
             door.NPassages = 1000;
             door.SecsPerPassage = 100;
             door.MinsStandsOpen = 0;
         },
         {},
         "Door \"Corridor door\" open-time fraction: 1.157407407 read, 1 used",
         [](const TKelvista& k) {
             return kv::OpenTimeFraction(dynamic_cast<const TLeak&>(*k.Box->Structures[6])) > 1;
         }},
        {"zone 150/140",
         Format::Kvd,
         [](TKelvista& k) {
             k.Box->Zones["Corridor"].DryBulb = 150;
             k.Box->Zones["Corridor"].WetBulb = 140;
         },
         {},
         "Zone \"Corridor\" air: 150/140 °C read, 90/90 °C used",
         [](const TKelvista& k) { return k.Box->Zones.at("Corridor").DryBulb == 90; }},
        {"zone 150/140, XML",
         Format::Kvx,
         nullptr,
         {"<Corridor>15.00/10.50</Corridor>", "<Corridor>150/140</Corridor>"},
         "Zone \"Corridor\" air: 150/140 °C read, 90/90 °C used",
         [](const TKelvista& k) { return k.Box->Zones.at("Corridor").WetBulb == 90; }},
        {"area formula that does not parse",
         Format::Kvd,
         [](TKelvista& k) { structure(k, "North wall").AreaFormula = "length*"; },
         {},
         "Wall \"North wall\": area formula \"length*\" cannot be evaluated: Formula not recognised; 0 used",
         [](const TKelvista& k) { return k.Box->Structures[0]->Area == 0; }},
        {"area formula dividing by zero",
         Format::Kvx,
         [](TKelvista& k) { structure(k, "North wall").AreaFormula = "length*height/0"; },
         {},
         "Wall \"North wall\": area formula \"length*height/0\" cannot be evaluated: Division by zero; 0 "
         "used",
         [](const TKelvista& k) { return k.Box->Structures[0]->Area == 0; }},
        {"running time beyond the day",
         Format::Kvd,
         [](TKelvista& k) { k.RunTime = 30; },
         {},
         "Running time: 30 h/day read, 24 h/day used",
         [](const TKelvista& k) { return k.RunTime == 24; }},
    };
    for (const BadFileRow& row : rows) {
        SCOPED_TRACE(row.name);
        TReadWarnings warnings;
        std::unique_ptr<TKelvista> project = readSpoiled(row, warnings);
        const auto& items = warnings.Items();
        EXPECT_NE(std::find(items.begin(), items.end(), std::string(row.warning)), items.end())
            << warnings.Text();
        EXPECT_TRUE(row.valueUsed(*project));
        EXPECT_TRUE(project->Solve()) << row.name;
    }
}

TEST_F(ReadWarningsTest, TheExamplesReadWithoutWarnings)
{
    for (const char* name :
         {"chiller-fruit.kvd", "freezer-meat.kvd", "chiller-fruit.kvx", "freezer-meat.kvx"}) {
        SCOPED_TRACE(name);
        const std::string path = std::string(KV_SOURCE_DIR) + "/examples/" + name;
        TReadWarnings warnings;
        if (std::string(name).ends_with(".kvd")) {
            warnings = kv::ReadKvdFile(path, *context, "test").Warnings;
        } else {
            auto project = newProject();
            TProjectProperties props;
            ASSERT_TRUE(kv::ImportFromXml(*project, props, path, &warnings));
        }
        EXPECT_TRUE(warnings.Empty()) << warnings.Text();
    }
}

TEST_F(ReadWarningsTest, ABoxTemplateOutsideItsRangesIsReported)
{
    const std::string file = dataFile("boxes.dat");
    WriteFile(file, "[Bad box]\r\nRoomAir=150/140\r\nNStructs=1\r\n"
                    "Struct1=Wall,\"North wall\",\"Polystyrene Panel (50mm)\",length*height,Ambient\r\n"
                    "Sun1=0,0,1\r\nAmbient=150/140\r\nlength=0\r\nwidth=6\r\nheight=3\r\n");
    std::unique_ptr<TBox> box;
    TReadWarnings warnings;
    ASSERT_TRUE(kv::ReadTemplate(*context, file, "Bad box", box, nullptr, &warnings));
    EXPECT_EQ(warnings.Text(), "Room air: 150 °C read, 90 °C used\n"
                               "Zone \"Ambient\" air: 150/140 °C read, 90/90 °C used\n"
                               "Dimension \"length\": 0 m read, 0.01 m used\n");
    EXPECT_EQ(box->Length(), 0.01);
}
