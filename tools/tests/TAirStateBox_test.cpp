// The moist-air state window: pair choice while typing, invalid states, state
// files, the clipboard texts and the launcher's modal use.
#include "core/MoistAir.h"
#include "core/ReadWarnings.h"
#include "services/TRegistry.h"
#include "tools/PsxFile.h"
#include "tools/TAirStateBox.h"
#include "tools/TAirStateDlg.h"
#include "tools/TPsyPoint.h"
#include "tools/TTechGrid.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>
#include <unistd.h>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

enum Row
{
    rName = 1,
    rPressure,
    rDryBulb,
    rWetBulb,
    rEnthalpy,
    rHumidity,
    rRelHumidity,
    rDewPoint,
    rVapPressure,
    rSatPressure,
    rDensity,
    rSpecificHeat
};

/// Types `text` into the value cell of `row` as the user would and moves on.
void typeInto(TTechGrid* grid, int row, const QString& text)
{
    grid->SetCurrentCell(1, row);
    QApplication::processEvents();
    QTest::keyClicks(grid, text);
    grid->SetCurrentCell(1, row == rName ? rPressure : rName);
    QApplication::processEvents();
}

class AirStateBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        box.Bind(&point, true, true, true);
        box.show();
        box.activateWindow();
        (void)QTest::qWaitForWindowActive(&box);
        box.Grid()->setFocus();
        QApplication::processEvents();
    }
    void type(int row, const QString& text) { typeInto(box.Grid(), row, text); }
    QString status() const { return box.SimpleText(); }

    TPsyPoint point; // "25/17" at 101.325 kPa
    TAirStateBox box;
};

TEST_F(AirStateBoxTest, OpensReadyWithTheTwelveRows)
{
    TTechGrid* g = box.Grid();
    EXPECT_EQ(g->RowCount(), 13);
    EXPECT_EQ(g->Cells(1, rName), "Moist Air");
    EXPECT_EQ(g->Cells(1, rPressure), "101.325");
    EXPECT_EQ(g->Cells(1, rDryBulb), "25.0");
    EXPECT_EQ(g->Cells(1, rWetBulb), "17.0");
    EXPECT_EQ(g->Cells(2, rHumidity), "g/kg");
    EXPECT_EQ(g->Cells(2, rRelHumidity), "%");
    EXPECT_FALSE(g->GetRowEnabled(rSpecificHeat));
    EXPECT_EQ(g->HighlightRows(), QSet<int>({rDryBulb, rWetBulb}));
    EXPECT_EQ(status(), kv::kAirReady);
}

TEST_F(AirStateBoxTest, RelativeHumidityThenDewPoint)
{
    type(rRelHumidity, "50");
    EXPECT_EQ(box.Combin().Mode(), pmDbRh);
    EXPECT_DOUBLE_EQ(point.State.DryBulb, 25);
    EXPECT_NEAR(point.State.RelHumidity, 0.5, 1e-9);
    EXPECT_EQ(box.Grid()->HighlightRows(), QSet<int>({rDryBulb, rRelHumidity}));
    type(rDewPoint, "10");
    EXPECT_EQ(box.Combin().Mode(), pmRhDew);
    EXPECT_NEAR(point.State.DewPoint, 10, 1e-6);
    EXPECT_NEAR(point.State.RelHumidity, 0.5, 1e-6);
    EXPECT_GT(point.State.DryBulb, 19);
    EXPECT_EQ(status(), kv::kAirReady);
}

TEST_F(AirStateBoxTest, AbsoluteHumidityThenDewPoint)
{
    type(rHumidity, "8");
    EXPECT_EQ(box.Combin().Mode(), pmDbW);
    EXPECT_NEAR(point.State.Humidity, 0.008, 1e-9);
    EXPECT_DOUBLE_EQ(point.State.DryBulb, 25);
    type(rDewPoint, "5");
    EXPECT_EQ(box.Combin().Mode(), pmDbDew) << "dew point and absolute humidity fix no state";
    EXPECT_DOUBLE_EQ(point.State.DryBulb, 25);
    EXPECT_NEAR(point.State.DewPoint, 5, 1e-6);
}

TEST_F(AirStateBoxTest, PressureKeepsThePair)
{
    type(rPressure, "90");
    EXPECT_EQ(box.Combin().Mode(), pmDbWb);
    EXPECT_DOUBLE_EQ(point.State.Pressure, 90);
    EXPECT_DOUBLE_EQ(point.State.WetBulb, 17);
}

TEST_F(AirStateBoxTest, UnsoundInputShowsAMessageAndLeavingRestoresTheLastGoodState)
{
    const TPsyState good = point.State;
    struct Case
    {
        int row;
        const char* text;
    };
    // wet bulb above dry bulb, RH above 100 % (clamped by the grid to 100 %, then dew point
    // above dry bulb), saturation above the barometer (95 °C at 80 kPa)
    const Case cases[] = {{rWetBulb, "30"}, {rDewPoint, "40"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        type(c.row, c.text);
        EXPECT_NE(status(), kv::kAirReady);
        EXPECT_FALSE(status().isEmpty());
        for (int r = rPressure; r <= rSpecificHeat; ++r)
            EXPECT_FALSE(box.Grid()->Cells(1, r).contains("nan")) << r;
        EXPECT_TRUE(box.RestoreLastGood());
        EXPECT_EQ(status(), kv::kAirReady);
        EXPECT_DOUBLE_EQ(point.State.WetBulb, good.WetBulb);
        EXPECT_EQ(box.Grid()->Cells(1, rWetBulb), "17.0");
    }
    EXPECT_FALSE(box.RestoreLastGood()) << "nothing to restore while ready";
}

TEST_F(AirStateBoxTest, LettersGiveAMessageAndLeavingRestores)
{
    const TPsyState before = point.State;
    type(rDryBulb, "abc"); // the grid reads letters as 0: 0 °C under a wet bulb of 17 °C
    EXPECT_NE(status(), kv::kAirReady);
    for (int r = rPressure; r <= rSpecificHeat; ++r)
        EXPECT_FALSE(box.Grid()->Cells(1, r).contains("nan")) << r;
    EXPECT_TRUE(box.RestoreLastGood());
    EXPECT_EQ(std::memcmp(&point.State, &before, sizeof before), 0);
    EXPECT_EQ(box.Grid()->Cells(1, rDryBulb), "25.0");
}

TEST_F(AirStateBoxTest, GenericXmlOfTheToolWindow)
{
    const QStringList lines = box.TTechForm::XmlText().split("\r\n");
    ASSERT_EQ(lines.size(), 16);
    EXPECT_EQ(lines[0], "<?xml version=\"1.0\"?>");
    EXPECT_TRUE(lines[1].startsWith("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\""));
    EXPECT_EQ(lines[2], "<Moist_Air>");
    EXPECT_EQ(lines[3], "  <Pressure Units=\"kPa\">101.325</Pressure>");
    EXPECT_EQ(lines[4], "  <Dry_Bulb Units=\"°C\">25.0</Dry_Bulb>");
    EXPECT_EQ(lines[14], "</Moist_Air>");
}

TEST_F(AirStateBoxTest, SaturationAboveTheBarometerIsRefused)
{
    type(rPressure, "80");
    type(rDryBulb, "95");
    type(rRelHumidity, "100");
    EXPECT_NE(status(), kv::kAirReady);
    EXPECT_TRUE(std::isfinite(point.State.Enthalpy));
}

TEST_F(AirStateBoxTest, SaveRefusedWhileInvalid)
{
    type(rWetBulb, "30");
    box.SaveExecute();
    EXPECT_EQ(status(), "Can\"t save invalid data...");
}

TEST_F(AirStateBoxTest, StateFileRoundTripAndRefusals)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("air.psx");
    type(rRelHumidity, "60");
    const TPsyState saved = point.State;
    ASSERT_TRUE(box.SaveToFile(file));
    EXPECT_EQ(QFileInfo(file).size(), 120);

    TPsyPoint other;
    TAirStateBox reader;
    reader.Bind(&other, true, true, false);
    QSignalSpy edits(&reader, &TAirConBox::OnEditAirconItem);
    ASSERT_TRUE(reader.LoadFromFile(file));
    EXPECT_EQ(std::memcmp(&other.State, &saved, sizeof saved), 0);
    EXPECT_EQ(edits.count(), 1);

    // 119 bytes, 121 bytes and a NaN value: refused, the state unchanged
    QFile src(file);
    ASSERT_TRUE(src.open(QIODevice::ReadOnly));
    const QByteArray bytes = src.readAll();
    QByteArray nan = bytes;
    const double q = std::numeric_limits<double>::quiet_NaN();
    std::memcpy(nan.data() + 8, &q, 8);
    for (const QByteArray& bad : {bytes.left(119), bytes + QByteArray(1, '\0'), nan}) {
        QFile out(dir.filePath("bad.psx"));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bad);
        out.close();
        TPsyPoint kept;
        const TPsyState before = kept.State;
        reader.Bind(&kept, true, true, false);
        EXPECT_FALSE(reader.LoadFromFile(out.fileName())) << bad.size();
        EXPECT_EQ(std::memcmp(&kept.State, &before, sizeof before), 0);
    }
    EXPECT_FALSE(reader.LoadFromFile(dir.filePath("missing.psx")));
}

TEST(PsxFile, LittleEndianRecordOrder)
{
    QTemporaryDir dir;
    const std::string file = dir.filePath("one.psx").toStdString();
    TPsyState s{};
    s.Pressure = 1.0; // 3FF0000000000000
    s.Flow = -2.0;    // C000000000000000
    ASSERT_TRUE(kv::WritePsxFile(file, s));
    QFile f(QString::fromStdString(file));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    ASSERT_EQ(b.size(), 120);
    EXPECT_EQ(b.mid(0, 8).toHex(), "000000000000f03f");
    EXPECT_EQ(b.mid(112, 8).toHex(), "00000000000000c0");
}

TEST(PsxFile, ReadsOnlyRegularFilesAndSavesThroughALink)
{
    QTemporaryDir dir;
    const std::string target = dir.filePath("real.psx").toStdString();
    const std::string link = dir.filePath("link.psx").toStdString();
    const std::string zero = dir.filePath("zero.psx").toStdString();
    TPsyState s{};
    s.DryBulb = 25;
    ASSERT_TRUE(kv::WritePsxFile(target, s));
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    s.DryBulb = 30;
    ASSERT_TRUE(kv::WritePsxFile(link, s));
    EXPECT_TRUE(QFileInfo(QString::fromStdString(link)).isSymLink());
    TPsyState back{};
    ASSERT_TRUE(kv::ReadPsxFile(target, back));
    EXPECT_EQ(back.DryBulb, 30);
    // A device is refused at once, never read without end.
    ASSERT_EQ(::symlink("/dev/zero", zero.c_str()), 0);
    EXPECT_FALSE(kv::ReadPsxFile(zero, back));
    EXPECT_FALSE(kv::WritePsxFile(dir.filePath("missing/one.psx").toStdString(), s));
}

TEST_F(AirStateBoxTest, CopyPasteAndView)
{
    box.CopyExecute();
    EXPECT_EQ(QApplication::clipboard()->text(), "25.000/17.000");
    QApplication::clipboard()->setText("not air");
    const TPsyState before = point.State;
    box.PasteExecute();
    EXPECT_EQ(status(), "Invalid air state");
    EXPECT_EQ(std::memcmp(&point.State, &before, sizeof before), 0);
    type(rRelHumidity, "40");
    QApplication::clipboard()->setText("30/20");
    box.PasteExecute();
    EXPECT_EQ(status(), kv::kAirReady);
    EXPECT_DOUBLE_EQ(point.State.DryBulb, 30);
    EXPECT_DOUBLE_EQ(point.State.WetBulb, 20);
    EXPECT_EQ(box.Combin().Priority().substr(0, 3), "btf");
    EXPECT_EQ(box.Combin().Mode(), pmDbWb);
    box.ViewExecute();
    const QStringList lines = QApplication::clipboard()->text().split("\r\n");
    ASSERT_EQ(lines.size(), 14);
    EXPECT_EQ(lines[0], "Property,Value,Units");
    EXPECT_EQ(lines[1], "Name,\"Moist Air\",");
    EXPECT_EQ(lines[3], "\"Dry Bulb\",30.0,°C");
    EXPECT_EQ(lines[13], "");
}

TEST_F(AirStateBoxTest, CopyToXml)
{
    const QStringList lines = box.XmlText().split("\r\n");
    ASSERT_EQ(lines.size(), 18);
    EXPECT_EQ(lines[0], "<?xml version=\"1.0.0.0\" ?>");
    EXPECT_EQ(lines[1], "<?xml-stylesheet type=\"text/xsl\" href=\"airstate.xsl\"?>");
    EXPECT_EQ(lines[2], "<airstate>");
    EXPECT_EQ(lines[3], "  <properties name=\"Moist Air\">");
    EXPECT_EQ(lines[4], "    <item code=\"pa\" caption=\"Pressure\" units=\"kPa\">101.325</item>");
    EXPECT_EQ(lines[5], "    <item code=\"db\" caption=\"Dry Bulb\" units=\"°C\">25.0</item>");
    EXPECT_EQ(lines[9], "    <item code=\"rh\" caption=\"Rel Humidity\" units=\"%\">" +
                            box.Grid()->Cells(1, rRelHumidity) + "</item>");
    EXPECT_TRUE(lines[14].startsWith("    <item code=\"cp\" caption=\"Specific Heat\""));
    EXPECT_EQ(lines[15], "  </properties>");
    EXPECT_EQ(lines[16], "</airstate>");
}

TEST(TAirStateDlg, ModalAcceptOfAnInvalidStateReturnsCancelled)
{
    TAirStateDlg dlg;
    dlg.Modal = true;
    dlg.EditPressure = false;
    dlg.SetPressure(95);
    dlg.SetTemperature("30/20");
    dlg.SetItemName("Ambient");
    QTimer::singleShot(0, [&dlg] {
        TAirStateBox* box = dlg.Box();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->Grid()->Cells(1, rName), "Ambient");
        EXPECT_FALSE(box->Grid()->GetRowEnabled(rPressure));
        EXPECT_GE(box->ToolBar()->width(), box->ToolBar()->sizeHint().width()) << "Accept in sight";
        typeInto(box->Grid(), rWetBulb, "35");
        EXPECT_NE(box->SimpleText(), kv::kAirReady);
        box->Action("ActionAccept")->trigger();
    });
    EXPECT_EQ(dlg.Execute(nullptr, kv::kUnsetFormPos, kv::kUnsetFormPos), 2);
    TPsyState s;
    dlg.GetState(s);
    EXPECT_DOUBLE_EQ(s.WetBulb, 20);
    EXPECT_DOUBLE_EQ(s.Pressure, 95);
    EXPECT_EQ(dlg.GetTemperature(), "30.0/20.0");
}

TEST(TAirStateDlg, ModalAcceptReturnsTheNewState)
{
    TAirStateDlg dlg;
    dlg.Modal = true;
    QTimer::singleShot(0, [&dlg] {
        typeInto(dlg.Box()->Grid(), rDryBulb, "28");
        dlg.Box()->AcceptExecute();
    });
    EXPECT_EQ(dlg.Execute(), 1);
    EXPECT_EQ(dlg.GetTemperature(), "28.0/17.0");
}

TEST(TAirStateDlg, TemperatureTextThatGivesNoStateFallsBack)
{
    TAirStateDlg dlg;
    dlg.SetTemperature("warm");
    EXPECT_EQ(dlg.Temperature(), "24/17");
    EXPECT_EQ(dlg.GetTemperature(), "24.0/17.0");
    dlg.SetPressure(90);
    EXPECT_DOUBLE_EQ(dlg.Pressure(), 90);
}

TEST(TAirStateDlg, RememberedPlacementIsBroughtIntoRangeAndThatIsNoted)
{
    QTemporaryDir dir;
    TRegistry store(dir.filePath("s.conf"));
    struct Case
    {
        const char* key;
        const char* stored;
        int read;
        const char* warning; // "" when the value is used as stored
    };
    const Case cases[] = {
        {"FormLeft", "-5", 0, "FormLeft: -5 read, 0 used"},
        {"FormLeft", "-99", -99, ""},
        {"FormLeft", "1900", 1720, "FormLeft: 1900 read, 1720 used"},
        {"FormTop", "1000", 880, "FormTop: 1000 read, 880 used"},
        {"FormTop", "left", -99, "FormTop: \"left\" read, -99 used"},
        {"FormWidth", "50", 120, "FormWidth: 50 read, 120 used"},
        {"ColWidths1", "5000", 1000, "ColWidths1: 5000 read, 1000 used"},
        {"ColWidths1", "90", 90, ""},
        {"Row2", "5", 0, "Row2: 5 read, 0 used"},
        {"Row2", "4", 4, ""},
        {"Row6", "9", 2, "Row6: 9 read, 2 used"},
        {"Row7", "-3", 0, "Row7: -3 read, 0 used"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.stored);
        store.WriteString("AirStateDlg", c.key, c.stored);
        TAirStateDlg dlg;
        TReadWarnings warnings;
        dlg.ReadSettings(store, QSize(1920, 1080), &warnings);
        const QString key = c.key;
        const int read = key == "FormLeft"     ? dlg.FormLeft
                         : key == "FormTop"    ? dlg.FormTop
                         : key == "FormWidth"  ? dlg.FormWidth
                         : key == "ColWidths1" ? dlg.ColWidths[1]
                                               : dlg.RowUnits[key.mid(3).toInt()];
        EXPECT_EQ(read, c.read);
        EXPECT_EQ(warnings.Text(), *c.warning ? std::string(c.warning) + "\n" : std::string());
        store.DeleteKey("AirStateDlg", c.key);
    }
}

} // namespace
