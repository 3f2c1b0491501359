// The air mixture calculator: streams added, ticked, mixed and deleted.
#include "controls/UnitSets.h"
#include "core/MoistAir.h"
#include "tools/TAirMixForm.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <ostream>

namespace {

class AirMixTest : public ::testing::Test
{
protected:
    void add(const QString& air, const QString& flow)
    {
        edit("edAirState")->setText(air);
        edit("edAirFlow")->setText(flow);
        form.AddBtnClick();
    }
    QLineEdit* edit(const char* name) { return form.findChild<QLineEdit*>(name); }
    QString unitLabel(const char* edit) { return form.findChild<QLabel*>(QString(edit) + "Units")->text(); }
    QTreeWidget* list() { return form.Streams(); }

    TAirMixForm form;
};

TEST_F(AirMixTest, TwoStreamsMixAsTheLibrarySays)
{
    add("30/20", "2.000");
    add("10/5", "1.000");
    ASSERT_EQ(list()->topLevelItemCount(), 2);
    EXPECT_EQ(list()->topLevelItem(0)->text(0), "30.0/20.0");
    EXPECT_EQ(list()->topLevelItem(1)->text(1), "1.000");
    TPsyState in[2] = {kv::ParseAirState("30.0/20.0", 0.5, 101.325),
                       kv::ParseAirState("10.0/5.0", 0.5, 101.325)};
    in[0].Flow = 2;
    in[1].Flow = 1;
    TPsyState mix;
    psy::MixFlows(mix, in, 1);
    EXPECT_EQ(edit("edMixture")->text().toStdString(), kv::AirText(mix, "%0.1f"));
    EXPECT_EQ(form.StatusText().toStdString(), "Ready...");

    list()->topLevelItem(1)->setCheckState(0, Qt::Unchecked); // only the first stream is left
    EXPECT_EQ(edit("edMixture")->text(), "30.0/20.0");
    list()->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(edit("edMixture")->text(), "");
    EXPECT_EQ(form.StatusText().toStdString(), "No AirStates Selected...");
}

TEST_F(AirMixTest, ADryBulbAloneIsTakenAtHalfSaturation)
{
    add("25", "1.000");
    EXPECT_EQ(list()->topLevelItem(0)->text(0).toStdString(), kv::AirTextFromValue("25", 0.5, 101.325));
    EXPECT_TRUE(list()->topLevelItem(0)->text(0).startsWith("25.0/"));
}

TEST_F(AirMixTest, DeleteSelectsTheStreamInItsPlace)
{
    form.DeleteBtnClick();
    EXPECT_EQ(form.StatusText().toStdString(), "No Item Selected...");
    add("30/20", "1.000");
    add("20/15", "1.000");
    add("10/5", "1.000");
    list()->setCurrentItem(list()->topLevelItem(2));
    form.DeleteBtnClick();
    ASSERT_EQ(list()->topLevelItemCount(), 2);
    EXPECT_EQ(list()->currentItem(), list()->topLevelItem(1)) << "the new last stream";
    EXPECT_EQ(edit("edAirState")->text(), "20.0/15.0") << "its texts shown";
    list()->setCurrentItem(list()->topLevelItem(0));
    EXPECT_TRUE(form.StatusText().startsWith("Ha="));
    form.DeleteBtnClick();
    EXPECT_EQ(list()->currentItem()->text(0), "20.0/15.0");
    EXPECT_EQ(edit("edMixture")->text(), "20.0/15.0");
}

TEST_F(AirMixTest, FogIsReported)
{
    add("40/39", "1.000");  // warm, nearly saturated
    add("0/-0.5", "1.000"); // cold, nearly saturated
    EXPECT_TRUE(form.StatusText().startsWith("Fog: ")) << form.StatusText().toStdString();
    EXPECT_TRUE(form.StatusText().contains(" g/kg condensed"));
}

TEST_F(AirMixTest, EnterAndArrowsMoveBetweenTheEditsAndAMixtureCanBeAdded)
{
    form.show();
    form.activateWindow();
    (void)QTest::qWaitForWindowActive(&form);
    edit("edPressure")->setFocus();
    QApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), edit("edAirState"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), edit("edAirFlow"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), edit("edAirState"));

    add("30/20", "1.000");
    add("10/5", "1.000");
    QTest::mouseDClick(edit("edMixture"), Qt::LeftButton);
    EXPECT_EQ(edit("edAirState")->text(), edit("edMixture")->text());
    form.AddBtnClick();
    EXPECT_EQ(list()->topLevelItemCount(), 3);
    EXPECT_EQ(list()->topLevelItem(2)->text(0), edit("edMixture")->text()) << "added as a stream";
}

TEST_F(AirMixTest, UnitLabelsFollowTheUnitSet)
{
    struct Set
    {
        bool metric;
        const char* pressure;
        const char* temperature;
        const char* flow;
    };
    const Set sets[] = {{false, "InchHg", "°F", "lb/s"}, {true, "kPa", "°C", "kg/s"}};
    for (const Set& set : sets) {
        SCOPED_TRACE(set.metric ? "metric" : "imperial");
        kv::ApplyUnitSet(&form, set.metric);
        EXPECT_EQ(unitLabel("edPressure"), set.pressure);
        EXPECT_EQ(unitLabel("edAirState"), set.temperature);
        EXPECT_EQ(unitLabel("edAirFlow"), set.flow);
        EXPECT_EQ(unitLabel("edMixture"), set.temperature);
    }
    EXPECT_EQ(edit("edPressure")->text(), "101.325");
}

TEST_F(AirMixTest, ImperialEditsFillTheListInCelsiusAndKilogramsPerSecond)
{
    add("30/20", "1.000"); // metric
    kv::ApplyUnitSet(&form, false);
    add("86/68", "2.20462"); // 30 °C / 20 °C and 1 kg/s
    ASSERT_EQ(list()->topLevelItemCount(), 2);
    EXPECT_EQ(list()->topLevelItem(1)->text(0), "30.0/20.0");
    EXPECT_EQ(list()->topLevelItem(1)->text(1), "1.000");
    EXPECT_EQ(edit("edMixture")->text(), "86.0/68.0") << "the mixture in the edit's unit";

    list()->setCurrentItem(list()->topLevelItem(0));
    EXPECT_EQ(edit("edAirState")->text(), "86.0/68.0");
    EXPECT_EQ(edit("edAirFlow")->text(), "2.20462");
    kv::ApplyUnitSet(&form, true);
    EXPECT_EQ(edit("edMixture")->text(), "30.0/20.0");
}

} // namespace
