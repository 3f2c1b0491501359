// The preview's guide rules: hit test, drag bounds, drop in centimetres, page size,
// the logo's reserved name and the mailed page names.
#include "app/PreviewGuides.h"

#include <gtest/gtest.h>

namespace {

/// A 600 x 850 picture: margins at 75/525 (x) and 75/775 (y), tab columns at 210 and 270.
kv::TGuideSet sixGuides()
{
    kv::TGuideSet s;
    s.Width = 600;
    s.Height = 850;
    s.Pos = {75, 525, 75, 775, 210, 270, 360, 390, 420, 450, 480, 510};
    for (int g = 0; g < 6; ++g)
        s.Visible[g] = true;
    return s;
}

} // namespace

TEST(PreviewGuides, HitTestTakesTheFirstVisibleGuideWithinFivePixels)
{
    const kv::TGuideSet s = sixGuides();
    EXPECT_EQ(kv::GuideAt(s, 80, 400), kv::gLeft);
    EXPECT_EQ(kv::GuideAt(s, 81, 400), -1);
    EXPECT_EQ(kv::GuideAt(s, 300, 771), kv::gBottom);
    EXPECT_EQ(kv::GuideAt(s, 266, 400), kv::gX2);
    // mX3 is hidden: nothing there.
    EXPECT_EQ(kv::GuideAt(s, 360, 400), -1);
    // Left first: x 75 and y 75 meet at the corner.
    EXPECT_EQ(kv::GuideAt(s, 75, 75), kv::gLeft);
}

TEST(PreviewGuides, DragStaysWithinItsBounds)
{
    const kv::TGuideSet s = sixGuides();
    struct Case
    {
        int guide, pointer, expected;
        bool clamped;
    } cases[] = {
        // The right margin cannot pass the rightmost visible tab column (mX2 at 270).
        {kv::gRight, 200, 275, true},
        {kv::gRight, 400, 400, false},
        {kv::gRight, 650, 595, true},
        // The top margin stops at half the page height.
        {kv::gTop, 500, 420, true},
        {kv::gTop, -3, 5, true},
        {kv::gBottom, 300, 430, true},
        {kv::gBottom, 800, 800, false},
        // The left margin stops at mX2 when it is shown.
        {kv::gLeft, 300, 265, true},
        {kv::gX1, 280, 265, true},
        // mX2's upper bound is the right margin while mX3 is hidden.
        {kv::gX2, 530, 520, true},
        {kv::gX2, 100, 215, true},
    };
    for (const Case& c : cases) {
        bool clamped = !c.clamped;
        EXPECT_EQ(kv::DragGuide(s, c.guide, c.pointer, &clamped), c.expected)
            << c.guide << " at " << c.pointer;
        EXPECT_EQ(clamped, c.clamped) << c.guide << " at " << c.pointer;
    }
    kv::TGuideSet more = s;
    more.Visible[kv::gX3] = true;
    EXPECT_EQ(kv::GuideBounds(more, kv::gX2), (std::array<int, 2>{210, 360}));
    EXPECT_EQ(kv::GuideBounds(more, kv::gRight)[0], 360);
    more.Visible[kv::gX2] = false;
    EXPECT_EQ(kv::GuideBounds(more, kv::gLeft)[1], 525);
}

TEST(PreviewGuides, DroppedMarginsInCentimetresFromTheirEdges)
{
    // A 20 x 29 cm page at 30 px/cm: 600 x 870 pixels.
    EXPECT_DOUBLE_EQ(kv::GuideDropCm(kv::gBottom, 810, 600, 870, 30, 30), 2.0);
    EXPECT_DOUBLE_EQ(kv::GuideDropCm(kv::gRight, 525, 600, 870, 30, 30), 2.5);
    EXPECT_DOUBLE_EQ(kv::GuideDropCm(kv::gTop, 90, 600, 870, 30, 45), 2.0);
    EXPECT_DOUBLE_EQ(kv::GuideDropCm(kv::gX1, 210, 600, 870, 30, 45), 7.0);
}

TEST(PreviewGuides, PageSizeFromThePrinterInWholeCentimetres)
{
    bool printer = false;
    // A printable area of 19.9 x 28.7 cm gives a 20 x 29 cm page.
    EXPECT_EQ(kv::PreviewPageSize(37.8, 37.8, true, 19.9, 28.7, &printer),
              (std::array<int, 2>{20 * 38, 29 * 38}));
    EXPECT_TRUE(printer);
    // Without a printer, or with a tiny area: A4.
    EXPECT_EQ(kv::PreviewPageSize(37.8, 37.8, false, 0, 0, &printer), (std::array<int, 2>{794, 1123}));
    EXPECT_FALSE(printer);
    EXPECT_EQ(kv::PreviewPageSize(37.8, 37.8, true, 3, 28, &printer), (std::array<int, 2>{794, 1123}));
    EXPECT_FALSE(printer);
}

TEST(PreviewGuides, ReservedLogoNameInAnyCase)
{
    for (const char* name : {"/tmp/ReportLogo.gif", "reportlogo.GIF", "REPORTLOGO.gif", "a/b/rePortLoGo"})
        EXPECT_TRUE(kv::IsReservedPictureName(name)) << name;
    for (const char* name : {"Report.gif", "ReportLogo2.gif", "/x/ReportLogo.gif.bak"})
        EXPECT_FALSE(kv::IsReservedPictureName(name)) << name;
    EXPECT_EQ(kv::MailPageName(0), "page0.gif");
    EXPECT_EQ(kv::MailPageName(12), "page12.gif");
}
