// The plant designer: its settings in section "Designer", the refrigerant list,
// browsing for the data file and "Accept".
#include "app/PlantRefrigerants.h"
#include "app/TPlantDesignForm.h"
#include "testsupport/TempFolder.h"
#include "testsupport/WholeFile.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class PlantDesignForm : public ::testing::Test
{
protected:
    QString ini() const { return QString::fromStdString(folder.file("Kelvista.ini")); }
    void write(const std::string& text) { kv::test::WriteFile(folder.file("Kelvista.ini"), text); }
    template <class W> W* find(TPlantDesignForm& form, const char* name)
    {
        W* w = form.findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    kv::test::TempFolder folder;
};

} // namespace

TEST_F(PlantDesignForm, RefrigerantListHoldsTheNamesInOrder)
{
    TPlantDesignForm form(ini());
    EXPECT_EQ(form.windowTitle(), "Plant Designer");
    auto* list = find<QComboBox>(form, "cbRefrigerant");
    ASSERT_EQ(list->count(), 151);
    EXPECT_FALSE(list->isEditable());
    for (int i = 0; i < list->count(); ++i)
        EXPECT_EQ(list->itemText(i), QString::fromUtf8(kv::kPlantRefrigerants[i]));
    const struct
    {
        int index;
        const char* name;
    } spots[] = {{0, "R22"}, {4, "R404A"}, {21, "R744"}, {78, "R718"}, {129, "Air"}, {150, "R729"}};
    for (const auto& s : spots)
        EXPECT_EQ(list->itemText(s.index), s.name);
}

TEST_F(PlantDesignForm, StoredSettingsAreShownAndAcceptWritesThem)
{
    write("[Report]\r\nTitle=Cold "
          "Store\r\n[Designer]\r\ndatafile=/data/plants.csv\r\nrange=Alpha\r\nrefrig=R134a\r\n");
    TPlantDesignForm form(ini());
    EXPECT_EQ(find<QLineEdit>(form, "edDataFile")->text(), "/data/plants.csv");
    EXPECT_EQ(find<QLineEdit>(form, "edRange")->text(), "Alpha");
    EXPECT_EQ(find<QComboBox>(form, "cbRefrigerant")->currentText(), "R134a");
    EXPECT_TRUE(find<QLabel>(form, "lbNote")->isHidden());

    find<QLineEdit>(form, "edRange")->setText("Beta");
    find<QComboBox>(form, "cbRefrigerant")->setCurrentText("R717");
    find<QPushButton>(form, "btnAccept")->click();
    const TPlantDesign stored = TPlantDesign::Read(ini());
    EXPECT_EQ(stored.DataFile, "/data/plants.csv");
    EXPECT_EQ(stored.Range, "Beta");
    EXPECT_EQ(stored.Refrigerant, "R717");
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // The rest of the file is left as it was.
    EXPECT_NE(kv::test::ReadFile(ini().toStdString()).find("Title=Cold Store"), std::string::npos);
}

TEST_F(PlantDesignForm, MissingFileGivesEmptyFields)
{
    TPlantDesignForm form(ini());
    EXPECT_TRUE(find<QLineEdit>(form, "edDataFile")->text().isEmpty());
    EXPECT_TRUE(find<QLineEdit>(form, "edRange")->text().isEmpty());
    EXPECT_EQ(find<QComboBox>(form, "cbRefrigerant")->currentIndex(), -1);
    EXPECT_TRUE(find<QLabel>(form, "lbNote")->isHidden());
}

TEST_F(PlantDesignForm, RefrigerantNotInTheListIsSaidAndNotSelected)
{
    // Names compare exactly: "r404a" is not "R404A".
    for (const char* stored : {"R999", "r404a"}) {
        SCOPED_TRACE(stored);
        write(std::string("[Designer]\nrefrig=") + stored + "\n");
        TPlantDesignForm form(ini());
        EXPECT_EQ(find<QComboBox>(form, "cbRefrigerant")->currentIndex(), -1);
        EXPECT_FALSE(find<QLabel>(form, "lbNote")->isHidden());
        EXPECT_TRUE(find<QLabel>(form, "lbNote")->text().contains(stored));
        form.AcceptBtnClick();
        EXPECT_EQ(TPlantDesign::Read(ini()).Refrigerant, "");
    }
}

TEST_F(PlantDesignForm, BrowseStartsInTheDataFileFolder)
{
    write("[Designer]\ndatafile=/data/plants/old.csv\n");
    TPlantDesignForm form(ini());
    QString startedIn;
    form.SetFileChooser([&](const QString& start) {
        startedIn = start;
        return QString("/data/other/new.csv");
    });
    find<QPushButton>(form, "btnBrowse")->click();
    EXPECT_EQ(startedIn, "/data/plants");
    EXPECT_EQ(form.Design().DataFile, "/data/other/new.csv");
    // A cancelled dialog leaves the field as it is.
    form.SetFileChooser([](const QString&) { return QString(); });
    form.BrowseBtnClick();
    EXPECT_EQ(form.Design().DataFile, "/data/other/new.csv");
}

TEST_F(PlantDesignForm, UnwritableFileIsSaidAndTheWindowStaysOpen)
{
    TPlantDesignForm form(QString::fromStdString(folder.file("missing-folder/Kelvista.ini")));
    QString message;
    form.SetMessageFunc([&](const QString& text) { message = text; });
    form.show();
    form.AcceptBtnClick();
    EXPECT_TRUE(message.contains("Unable to write to")) << message.toStdString();
    EXPECT_TRUE(form.isVisible());
}
