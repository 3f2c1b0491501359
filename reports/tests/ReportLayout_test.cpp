// The report layout: built-in table, the steps of a first start, the settings store.
#include "reports/ReportLayout.h"

#include "services/TRegistry.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

namespace {

// Shared by every test in this file; the test that reads it clears it first.
QStringList warnings;
void collect(const QString& w)
{
    warnings << w;
}

// The program's defaults: the built-in table with the first two tabs replaced by 7 and 9 cm.
TReportDefaults programDefaults()
{
    TReportDefaults d;
    d.RepSetTabs({7.0, 9.0});
    return d;
}

TEST(ReportLayout, FirstStartAddsTheStepsToTheBuiltInTable)
{
    kv::test::TempFolder dir;
    // A store on a fresh file holds no report keys, so loading takes the first-start path.
    TRegistry store(QString::fromStdString(dir.file("r.conf")));
    const TReportLayout layout = kv::LoadReportLayout(store, programDefaults());
    // The four margins equal the built-in table's, but most tab entries differ from
    // programDefaults().Positions(). A load from an empty store therefore applies the first-start
    // steps instead of copying the defaults.
    const kv::ReportPositions expected = {2.5, 2.5, 2.5, 2.5, 9.0, 11.0, 13.5, 14.5, 15.0, 16.0, 16.0, 17.0};
    for (int i = 0; i < kv::kReportPositionCount; ++i)
        EXPECT_DOUBLE_EQ(layout.Positions[static_cast<std::size_t>(i)], expected[static_cast<std::size_t>(i)])
            << kv::ReportPositionKey(i);
    // A first start also gives zoom 0 and the Arial family.
    EXPECT_EQ(layout.Zoom, 0);
    EXPECT_EQ(layout.Font.family(), "Arial");
}

TEST(ReportLayout, ResetMarginsIsTheBuiltInTable)
{
    const kv::ReportPositions expected = {2.5, 2.5, 2.5, 2.5, 7.0, 9.0, 12, 13, 14, 15, 16, 17};
    EXPECT_EQ(programDefaults().Positions(), expected);
    // The built-in table has 3.5 and 11.0 in these slots, so the 7.0 and 9.0 in the defaults come
    // from RepSetTabs overriding them.
    EXPECT_EQ(kv::BuiltInReportPositions()[kv::rpX1], 3.5);
    EXPECT_EQ(kv::BuiltInReportPositions()[kv::rpX2], 11.0);
}

TEST(ReportLayout, SavedLayoutReadsBack)
{
    kv::test::TempFolder dir;
    TRegistry store(QString::fromStdString(dir.file("r.conf")));
    TReportLayout layout = programDefaults().Layout();
    layout.Positions[kv::rpLeft] = 1.75;
    layout.Positions[kv::rpX8] = 18.25;
    layout.Zoom = 1;
    layout.Font.setFamily("Courier New");
    layout.Font.setPointSize(12);
    layout.Font.setItalic(true);
    kv::SaveReportLayout(store, layout);
    // Positions are stored as text in the "Report" section, keyed by name.
    EXPECT_EQ(store.ReadString("Report", "Left margin", ""), "1.75");
    // An italic-only font is written as Style 2.
    EXPECT_EQ(store.ReadInteger("Report", "Style", -1), 2);
    const TReportLayout back = kv::LoadReportLayout(store, programDefaults());
    // Every position, including the edited left margin and last tab, survives the round trip.
    EXPECT_EQ(back.Positions, layout.Positions);
    EXPECT_EQ(back.Zoom, 1);
    EXPECT_EQ(back.Font.family(), "Courier New");
    EXPECT_EQ(back.Font.pointSize(), 12);
    EXPECT_TRUE(back.Font.italic());
}

TEST(ReportLayout, StoredValuesOutOfRangeAreReported)
{
    kv::test::TempFolder dir;
    TRegistry store(QString::fromStdString(dir.file("r.conf")));
    // Writes three bad values: a negative margin, a tab far past any page, and a zoom outside the
    // accepted range.
    store.WriteString("Report", "Top margin", "-3");
    store.WriteString("Report", "mX1", "500");
    store.WriteInteger("Report", "Zoom", 7);
    warnings.clear();
    const TReportLayout layout = kv::LoadReportLayout(store, programDefaults(), collect);
    // Each bad value falls back to the first-start value: 2.5 for the top margin, 9.0 for mX1 (not
    // the built-in 3.5 or the default 7.0) and 0 for zoom.
    EXPECT_EQ(layout.Positions[kv::rpTop], 2.5);
    EXPECT_EQ(layout.Positions[kv::rpX1], 9.0);
    EXPECT_EQ(layout.Zoom, 0);
    // One warning per rejected value, in read order: the top margin warning names the key, and the
    // mX1 warning quotes the bad value.
    ASSERT_EQ(warnings.size(), 3);
    EXPECT_TRUE(warnings[0].contains("Top margin")) << warnings[0].toStdString();
    EXPECT_TRUE(warnings[1].contains("500")) << warnings[1].toStdString();
}

TEST(ReportLayout, StyledFontAddsStylesAndSize)
{
    const QFont base = kv::DefaultReportFont();
    const QFont f = kv::StyledFont(base, kv::fsBold | kv::fsUnderline, 3);
    EXPECT_TRUE(f.bold());
    EXPECT_TRUE(f.underline());
    EXPECT_FALSE(f.italic());
    // Adding 3 gives 13, so the default report font is 10 pt.
    EXPECT_EQ(f.pointSize(), 13);
    // 10 - 20 would be -10; the size is held at a floor of 1 pt.
    EXPECT_EQ(kv::StyledFont(base, 0, -20).pointSizeF(), 1.0);
}

} // namespace
