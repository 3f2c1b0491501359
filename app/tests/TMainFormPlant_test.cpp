// The plant designer on the Design menu and "Select Plant" on the Plant page:
// the temperatures and duty handed to the library, and its answer on the page.
#include "app/TMainForm.h"
#include "app/TPlantDesignForm.h"
#include "app/TPlantPage.h"
#include "core/CoreContext.h"
#include "core/PlantConditions.h"
#include "core/TKelvista.h"
#include "plugins/plant/PlantSelect.h"
#include "services/TFolders.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <limits>

namespace {

class MainFormPlant : public ::testing::Test
{
protected:
    MainFormPlant()
    {
        // Messages of the calculation are recorded instead of shown.
        form.Context().setReporter(nullptr);
        // The stored plant design lives in the main settings file. Removing it before and after
        // each test keeps one test's design out of the next.
        QFile::remove(kv::Folders().MainIniFile());
    }
    ~MainFormPlant() override { QFile::remove(kv::Folders().MainIniFile()); }

    QString selectPlant()
    {
        form.PlantPage()->findChild<QPushButton*>("btnSelectPlant")->click();
        // Clicking the page button runs the selection. The label then holds the library's answer
        // or an error text.
        return form.PlantPage()->PlantLabel();
    }
    static void storeDesign(const QString& dataFile, const QString& range, const QString& refrigerant)
    {
        // Writes the design to the main settings file, where the designer and the selection read
        // it.
        TPlantDesign{dataFile, range, refrigerant}.Write(kv::Folders().MainIniFile());
    }

    TMainForm form;
};

} // namespace

TEST_F(MainFormPlant, MirokanProgramOpensThePlantDesignerModally)
{
    storeDesign("/data/plants.csv", "Alpha", "R717");
    QAction* action = form.Action("ActionPlantDesigner");
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), "Mirokan Program...");
    EXPECT_TRUE(action->isEnabled());
    TPlantDesign shown;
    bool modal = false;
    // The zero timer runs inside the designer's modal loop. It copies the design shown and
    // accepts.
    QTimer::singleShot(0, [&] {
        auto* designer = qobject_cast<TPlantDesignForm*>(QApplication::activeModalWidget());
        ASSERT_NE(designer, nullptr);
        modal = true;
        shown = designer->Design();
        designer->AcceptBtnClick();
    });
    action->trigger();
    EXPECT_TRUE(modal);
    EXPECT_EQ(shown.DataFile, "/data/plants.csv");
    EXPECT_EQ(shown.Refrigerant, "R717");
}

TEST_F(MainFormPlant, UnsolvedProjectSelectsNoPlant)
{
    form.SetPlantLibraryFolders({QStringLiteral(KV_FAKE_PLANT_LIBS "/EchoText")});
    form.Project().PullDownTime = std::numeric_limits<int>::max(); // a solve that fails
    form.SetSaved(true);
    EXPECT_EQ(selectPlant(), "Solve before selecting plant...");
    // A failed solve still leaves the project modified and records calculation messages.
    EXPECT_FALSE(form.Saved());
    EXPECT_FALSE(form.Context().recorder().messages.empty());
}

TEST_F(MainFormPlant, LibraryIsAskedWithTheRoomsTemperaturesAndTheDuty)
{
    // The non-ASCII path checks that the text reaches the library unchanged.
    storeDesign(QString::fromUtf8("/données/plants.csv"), "Alpha", "R404A");
    form.SetPlantLibraryFolders({QStringLiteral(KV_FAKE_PLANT_LIBS "/EchoText")});
    // The echo library is expected to return its six inputs joined by '|': data file, range,
    // refrigerant, evaporating temperature, condensing temperature and duty.
    const QStringList answer = selectPlant().split('|');
    ASSERT_TRUE(form.Project().Solved);
    ASSERT_EQ(answer.size(), 6);
    EXPECT_EQ(answer[0], QString::fromUtf8("/données/plants.csv"));
    EXPECT_EQ(answer[1], "Alpha");
    EXPECT_EQ(answer[2], "R404A");
    const TKelvista& k = form.Project();
    // The evaporating temperature is derived from the room temperature, and the condensing
    // temperature from the ambient zone's dry bulb.
    EXPECT_DOUBLE_EQ(answer[3].toDouble(), kv::EvaporatingTemp(k.RoomTemp()));
    EXPECT_DOUBLE_EQ(answer[4].toDouble(), kv::CondensingTemp(k.Box->ZoneAir("ambient").DryBulb));
    EXPECT_DOUBLE_EQ(answer[5].toDouble(), k.PlantDuty);
}

TEST_F(MainFormPlant, LibraryFailuresAreShownOnThePage)
{
    const struct
    {
        QString folder;
        QString text;
    } cases[] = {
        {QStringLiteral(KV_FAKE_PLANT_LIBS "/missing"), "Mirokan DLL not found..."},
        {QStringLiteral(KV_FAKE_PLANT_LIBS "/NoEntry"), "\"SelectModel\" function not found..."},
        {QStringLiteral(KV_FAKE_PLANT_LIBS "/NullText"), "Error trying to select plant..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        form.SetPlantLibraryFolders({c.folder});
        EXPECT_EQ(selectPlant(), c.text);
        EXPECT_TRUE(form.Project().Solved); // the project itself is solved and unchanged
    }
}

TEST_F(MainFormPlant, ReferenceLibrarySelectsFromTheTestCatalogue)
{
    storeDesign(KV_PLANT_TEST_CATALOGUE, "Alpha", "R404A");
    form.SetPlantLibraryFolders({QStringLiteral(KV_MIROKAN_FOLDER)});
    const QString text = selectPlant();
    const TKelvista& k = form.Project();
    // The expected text comes from calling the same selection function directly, with the
    // catalogue read from the same file and the same inputs.
    const std::string expected =
        kv::SelectPlantModel(kv::ReadPlantCatalogueFile(KV_PLANT_TEST_CATALOGUE), "Alpha", "R404A",
                             kv::EvaporatingTemp(k.RoomTemp()),
                             kv::CondensingTemp(k.Box->ZoneAir("ambient").DryBulb), k.PlantDuty);
    EXPECT_EQ(text.toStdString(), expected);
    // The new project's room and duty lie within the test catalogue: a model is chosen.
    EXPECT_TRUE(text.startsWith("A-")) << text.toStdString();
}
