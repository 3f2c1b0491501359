// The location selector: databases, regions and places from a small data
// folder, the stored place, the missing database and the city search.
#include "databases/TSelectLocationForm.h"
#include "databases/tests/DatabaseTestKit.h"
#include "files/WorldLocations.h"

#include <QComboBox>
#include <QListWidget>
#include <QTableWidget>

namespace {

// Builds one location record. Every place gets the same cooling temperatures, 30.5 and 21.25,
// which row 4 of the table shows as "30.5/21.2 °C".
kv::TWorldLocation place(int group, int region, const char* name, float lat, float lon, float alt)
{
    kv::TWorldLocation p;
    p.GroupCode = group;
    p.RegionCode = region;
    p.Name = name;
    p.Latitude = lat;
    p.Longitude = lon;
    p.Altitude = alt;
    p.CoolingDryBulb = 30.5f;
    p.CoolingWetBulb = 21.25f;
    return p;
}

// Each test gets a fresh data folder holding the region index, three location files and the city
// list. The member form is constructed before the constructor body writes these files, so it can
// only see them through FormActivate. Tests that store choices in the registry first build their
// own form after doing so.
class SelectLocationTest : public DatabaseFormTest
{
protected:
    SelectLocationTest()
    {
        // The +All section numbers the databases 1 to 3, matching the records' GroupCode. Each
        // database section numbers its regions as RegionCode, so West is 1 and East is 2. Gone is
        // indexed but gets no .wdb file. Alps has only +All, so Davos uses region 0.
        write("Regions.idx", "[+All]\n+All=0\nCape=1\nAlps=2\nGone=3\n"
                             "[Cape]\n+All=0\nWest=1\nEast=2\n"
                             "[Alps]\n+All=0\n"
                             "[Gone]\n+All=0\n");
        // Springbok is in region 1, so West lists Cape Town and Springbok while East holds only
        // Port Elizabeth.
        const std::vector<kv::TWorldLocation> cape = {place(1, 1, "Cape Town", -33.97f, 18.60f, 42),
                                                      place(1, 2, "Port Elizabeth", -33.98f, 25.61f, 60),
                                                      place(1, 1, "Springbok", -29.67f, 17.88f, 1007)};
        const std::vector<kv::TWorldLocation> alps = {place(2, 0, "Davos", 46.81f, 9.84f, 1594)};
        std::vector<kv::TWorldLocation> all = cape;
        all.insert(all.end(), alps.begin(), alps.end());
        EXPECT_TRUE(kv::WriteLocationFile(file("Cape.wdb").toStdString(), cape));
        EXPECT_TRUE(kv::WriteLocationFile(file("Alps.wdb").toStdString(), alps));
        // The +All file holds all four records, the count the +All/+All test expects.
        EXPECT_TRUE(kv::WriteLocationFile(file("+All.wdb").toStdString(), all));
        // Stellenbosch has an empty ascii column and is searched for in lower case. Zürich is
        // searched for by its ascii form, Zurich. The elevations 408 and 110 decide the "higher"
        // or "lower" in the status text.
        write("Cities.tsv", "# name\tascii\tcountry\tlat\tlon\televation\n"
                            "Z\u00fcrich\tZurich\tCH\t47.37\t8.55\t408\n"
                            "Stellenbosch\t\tZA\t-33.93\t18.86\t110\n");
        // Messages are collected instead of shown, so tests can count them.
        form.SetMessageFunc([this](const QString& text) { messages << text; });
    }

    QStringList places() const
    {
        QStringList names;
        for (int i = 0; i < form.Places()->count(); ++i)
            names << form.Places()->item(i)->text();
        return names;
    }
    // Column 1 holds the values, and column 0 holds labels such as "Latitude" and "Source".
    QString cell(int row) const { return form.Table()->item(row, 1)->text(); }

    TSelectLocationForm form{nullptr, dir()};
    QStringList messages;
};

TEST_F(SelectLocationTest, AllAndAllListsEveryRecord)
{
    kv::AppRegistry().WriteString("SelectLocationForm", "Database", "+All");
    kv::AppRegistry().WriteString("SelectLocationForm", "Region", "+All");
    TSelectLocationForm fresh(nullptr, dir());
    fresh.FormActivate();
    EXPECT_EQ(fresh.Databases()->currentText(), "+All");
    EXPECT_EQ(fresh.Places()->count(), 4);
    EXPECT_EQ(fresh.StatusText(1), "Record 1 of 4"); // the first place in sorted order: Cape Town
    EXPECT_EQ(fresh.LocationText(), "Cape Town, West");
}

TEST_F(SelectLocationTest, RegionsListTheirPlacesAndTheTableShowsThePlace)
{
    form.FormActivate(); // nothing stored: the first database, the first region
    EXPECT_EQ(form.Databases()->currentText(), "+All");
    form.SelectDatabase("Cape");
    form.SelectRegion("West");
    EXPECT_EQ(places(), QStringList({"Cape Town", "Springbok"}));
    // Latitude -33.97 is shown as 33.97S, longitude 18.60 as 18.60E and altitude 42 as "42 m".
    EXPECT_EQ(cell(0), "33.97S");
    EXPECT_EQ(cell(1), "18.60E");
    EXPECT_EQ(cell(3), "42 m");
    EXPECT_EQ(cell(4), "30.5/21.2 \u00b0C");
    EXPECT_EQ(form.Table()->item(10, 0)->text(), "Source");
    EXPECT_TRUE(cell(10).contains("monthly station reports 2003-2021"));
    EXPECT_EQ(form.LocationText(), "Cape Town, West");
    EXPECT_EQ(form.StatusText(2), "Cape Town, West");
}

TEST_F(SelectLocationTest, StoredPlaceThatIsGoneGivesTheFirstPlace)
{
    kv::AppRegistry().WriteString("SelectLocationForm", "Database", "Cape");
    TSelectLocationForm fresh(nullptr, dir());
    // Atlantis is in no database, so the form keeps the stored region West and falls back to its
    // first place, Cape Town. Activating again with a place that exists selects that place.
    fresh.SetLocationText("Atlantis, West");
    fresh.FormActivate();
    EXPECT_EQ(fresh.Regions()->currentText(), "West");
    EXPECT_EQ(fresh.Places()->currentRow(), 0);
    EXPECT_EQ(fresh.Record().Name, "Cape Town");

    fresh.SetLocationText("Springbok, West");
    fresh.FormActivate();
    EXPECT_EQ(fresh.Record().Name, "Springbok");
}

TEST_F(SelectLocationTest, MissingDatabaseIsSaidAndChangesNothing)
{
    form.FormActivate();
    form.SelectDatabase("Cape");
    const int count = form.Places()->count();
    // Gone is in the index but has no file. One message is given, and the database and places
    // shown before stay as they were.
    form.SelectDatabase("Gone");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("The Gone Database has not been installed...\n"));
    EXPECT_EQ(form.Databases()->currentText(), "Cape");
    EXPECT_EQ(form.Places()->count(), count);
}

TEST_F(SelectLocationTest, CitySearchSelectsTheNearestStation)
{
    form.FormActivate();
    form.SelectDatabase("Alps");
    // Stellenbosch (-33.93, 18.86) lies about 24 km from Cape Town (-33.97, 18.60), nearer than
    // the other Cape places. 110 - 42 = 68 gives "68 m lower". That station is outside the
    // selected Alps database, and the form is expected to switch to +All.
    form.SearchCity("stellenbosch");
    EXPECT_EQ(form.Databases()->currentText(), "+All");
    EXPECT_EQ(form.Record().Name, "Cape Town");
    EXPECT_TRUE(form.StatusText(2).startsWith("Cape Town, West (2")) << form.StatusText(2).toStdString();
    EXPECT_TRUE(form.StatusText(2).endsWith("km from Stellenbosch, 68 m lower)"))
        << form.StatusText(2).toStdString();

    // Davos, at 1594 m, is above Zurich's 408 m.
    form.SearchCity("Zurich");
    EXPECT_EQ(form.Record().Name, "Davos");
    EXPECT_TRUE(form.StatusText(2).endsWith("m higher)"));

    // An unmatched name changes only the status line, and the record stays Davos.
    form.SearchCity("Nowhere");
    EXPECT_EQ(form.StatusText(2), "No place matches \"Nowhere\"");
    EXPECT_EQ(form.Record().Name, "Davos");
}

TEST_F(SelectLocationTest, ClosingStoresTheChoice)
{
    form.FormActivate();
    form.SelectDatabase("Cape");
    form.SelectRegion("East");
    // Accepting writes database, region and place to the registry. Port Elizabeth is East's only
    // place.
    form.done(QDialog::Accepted);
    EXPECT_EQ(kv::AppRegistry().ReadString("SelectLocationForm", "Database", ""), "Cape");
    EXPECT_EQ(kv::AppRegistry().ReadString("SelectLocationForm", "Region", ""), "East");
    EXPECT_EQ(kv::AppRegistry().ReadString("SelectLocationForm", "Place", ""), "Port Elizabeth");
}

TEST_F(SelectLocationTest, NoIndexIsSaid)
{
    // A folder with no region index gives one message, while the table keeps its labels.
    TSelectLocationForm empty(nullptr, dir() + "nothing/");
    QStringList said;
    empty.SetMessageFunc([&](const QString& text) { said << text; });
    empty.FormActivate();
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].startsWith("The World Locations Database has not been installed..."));
    EXPECT_EQ(empty.Table()->item(0, 0)->text(), "Latitude");
}

} // namespace
