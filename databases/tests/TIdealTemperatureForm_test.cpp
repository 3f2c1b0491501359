/*
 * Tests the dialog that lists room types with their ideal temperatures, read from IdealTemps.dat
 * or from a built-in list of five, and hands back the selected one in °C. The tests cover the file
 * reader on its own, the column caption and format in each temperature unit under two locales, the
 * keys and clicks that accept or cancel, and the window size kept in the temporary registry.
 */
#include "databases/TIdealTemperatureForm.h"

#include "databases/tests/DatabaseTestKit.h"

#include <QTest>
#include <QTreeWidget>
#include <clocale>

namespace {

class IdealTemperatureTest : public DatabaseFormTest
{
protected:
    // The list view is found by its object name, so the tests depend on it staying lvTemps.
    QTreeWidget* list(TIdealTemperatureForm& form) { return form.findChild<QTreeWidget*>("lvTemps"); }
};

TEST_F(IdealTemperatureTest, MissingFileGivesTheBuiltInList)
{
    TIdealTemperatureForm form;
    const std::vector<TIdealTemperature>& items = form.Temperatures();
    ASSERT_EQ(items.size(), 5u);
    const char* names[] = {"Meat Room", "Produce Room", "General Room", "Bottle Room", "Freezer Room"};
    const double temps[] = {-5, 0, 5, 10, -10};
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i].Name, names[i]);
        EXPECT_EQ(items[i].Temperature, temps[i]);
    }
    EXPECT_EQ(list(form)->topLevelItemCount(), 5);
    EXPECT_EQ(list(form)->topLevelItem(0)->text(0), "Meat Room");
    // The first line is selected from the start.
    EXPECT_EQ(form.SelectedTemperature(), -5);
    // Without SetTemperatureUnit the caption reads "t, C", without the degree sign the captions
    // have once a unit is set.
    EXPECT_EQ(list(form)->headerItem()->text(1), "t, C");
    EXPECT_EQ(list(form)->columnWidth(0) >= 100, true);
}

TEST_F(IdealTemperatureTest, FileLinesAndTheFallbackOnAnyUnreadableTemperature)
{
    struct Case
    {
        const char* text;
        std::size_t count;
        const char* firstName;
        double firstTemp;
    };
    const Case cases[] = {
        {"Banana Store;13.5\r\nIce Cream Store;-28\r\n", 2, "Banana Store", 13.5},
        {"  Banana Store;13.5  \nPotato Store; 7\n", 2, "Banana Store", 13.5},
        {"Banana Store;13.5\n\n   \nPotato Store;7\n\n", 2, "Banana Store", 13.5}, // blank lines skipped
        {"Banana Store;13.5\nPotato Store;seven\n", 5, "Meat Room", -5},
        {"Banana Store;13,5\n", 5, "Meat Room", -5}, // "." is the only decimal separator
        {"Banana Store\n", 5, "Meat Room", -5},
        {"", 0, nullptr, 0},
    };
    // One unreadable temperature or a line without ";" makes the reader return the whole built-in
    // list, while an empty file gives no items at all.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        write("IdealTemps.dat", c.text);
        const std::vector<TIdealTemperature> items =
            kv::ReadIdealTemperatures(file("IdealTemps.dat").toStdString());
        ASSERT_EQ(items.size(), c.count);
        if (c.count == 0) continue;
        EXPECT_EQ(items[0].Name, c.firstName);
        EXPECT_EQ(items[0].Temperature, c.firstTemp);
    }
}

TEST_F(IdealTemperatureTest, TemperaturesShownInTheRoomFieldUnit)
{
    write("IdealTemps.dat", "Banana Store;13.5\nBlast Freezer;-35\n");
    struct Case
    {
        int unit;
        const char* caption;
        const char* banana;
        const char* blast;
    };
    // Automatic format: two decimals below 10, one below 100, none from 100 on.
    const Case cases[] = {
        {0, "t, °C", "13.5", "-35.0"},
        {1, "t, °F", "56.3", "-31.0"},
        {2, "t, K", "287", "238"},
    };
    // A locale with "," as decimal separator must not change the shown text; a locale the system
    // lacks is skipped, and LC_ALL is set back to "C" after the loop.
    for (const char* locale : {"C", "de_DE.UTF-8"}) {
        if (!std::setlocale(LC_ALL, locale)) continue;
        // 13.5 °C is 56.3 °F and 286.65 K, shown as 287; -35 °C is -31 °F and 238.15 K, shown as
        // 238.
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(locale) + " unit " + std::to_string(c.unit));
            TIdealTemperatureForm form;
            form.SetTemperatureUnit(c.unit);
            form.show();
            EXPECT_EQ(list(form)->headerItem()->text(1), QString::fromUtf8(c.caption));
            EXPECT_EQ(list(form)->topLevelItem(0)->text(1), c.banana);
            EXPECT_EQ(list(form)->topLevelItem(1)->text(1), c.blast);
            // The temperature handed back stays in °C whatever the unit shown.
            EXPECT_EQ(form.SelectedTemperature(), 13.5);
            form.close();
        }
    }
    std::setlocale(LC_ALL, "C");
}

TEST_F(IdealTemperatureTest, EscapeCancelsEnterAndCloseBoxAccept)
{
    TIdealTemperatureForm form;
    QTreeWidget* lv = list(form);

    form.show();
    lv->setCurrentItem(lv->topLevelItem(3));
    QTest::keyClick(lv, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Rejected); // even with a line selected

    form.show(); // the cancel mark is cleared on activation
    QTest::keyClick(lv, Qt::Key_Return);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // Return accepts the line selected before, row 3, the Bottle Room at 10 °C.
    EXPECT_EQ(form.SelectedTemperature(), 10);

    form.show();
    form.close(); // the close box also returns OK when a line is selected
    EXPECT_EQ(form.result(), QDialog::Accepted);

    form.show();
    lv->clearSelection();
    // With nothing selected the temperature is 0 and Return cannot accept.
    EXPECT_EQ(form.SelectedTemperature(), 0);
    QTest::keyClick(lv, Qt::Key_Return);
    EXPECT_EQ(form.result(), QDialog::Rejected);
}

TEST_F(IdealTemperatureTest, DoubleClickAccepts)
{
    TIdealTemperatureForm form;
    QTreeWidget* lv = list(form);
    form.show();
    QTreeWidgetItem* item = lv->topLevelItem(4);
    lv->setCurrentItem(item);
    // Emitting the signal directly acts as a double click on row 4, the Freezer Room at -10 °C.
    emit lv->itemDoubleClicked(item, 0);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.SelectedTemperature(), -10);
}

TEST_F(IdealTemperatureTest, PlacementKeptBetweenRuns)
{
    {
        TIdealTemperatureForm form;
        form.show();
        form.resize(260, 300);
        // Closing stores the size in the test's temporary registry, and a new form reads it back
        // when it is built.
        form.close();
    }
    TIdealTemperatureForm again;
    EXPECT_EQ(again.size(), QSize(260, 300));
}

} // namespace
