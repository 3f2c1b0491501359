#include "app/PreviewGuides.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

namespace kv {

bool GuideIsHorizontal(int guide)
{
    return guide == gTop || guide == gBottom;
}

int GuideAt(const TGuideSet& guides, int x, int y, int tolerance)
{
    for (int g = 0; g < kGuideCount; ++g) {
        if (!guides.Visible[g]) continue;
        const int pointer = GuideIsHorizontal(g) ? y : x;
        if (std::abs(pointer - guides.Pos[g]) <= tolerance) return g;
    }
    return -1;
}

namespace {

/// The largest position among the visible tab columns; 0 when none is shown.
int rightmostTab(const TGuideSet& guides)
{
    int most = 0;
    for (int g = gX1; g <= gX8; ++g)
        if (guides.Visible[g]) most = std::max(most, guides.Pos[g]);
    return most;
}

} // namespace

std::array<int, 2> GuideBounds(const TGuideSet& guides, int guide)
{
    const auto& p = guides.Pos;
    switch (guide) {
    case gLeft:
        return {0, guides.Visible[gX2] ? p[gX2] : p[gRight]};
    case gRight:
        return {rightmostTab(guides), guides.Width};
    case gTop:
        return {0, guides.Height / 2};
    case gBottom:
        return {guides.Height / 2, guides.Height};
    case gX1:
        return {0, p[gX2]};
    default:
        break;
    }
    const int next = guide + 1;
    const int upper = next <= gX8 && guides.Visible[next] ? p[next] : p[gRight];
    return {p[guide - 1], upper};
}

int DragGuide(const TGuideSet& guides, int guide, int pointer, bool* clamped)
{
    const auto [lower, upper] = GuideBounds(guides, guide);
    int pos = pointer;
    bool met = true;
    if (pointer >= upper)
        pos = upper - 5;
    else if (pointer < lower)
        pos = lower + 5;
    else
        met = false;
    if (clamped) *clamped = met;
    return pos;
}

double GuideDropCm(int guide, double pagePos, int pageWidth, int pageHeight, int pxPerCmH, int pxPerCmV)
{
    switch (guide) {
    case gRight:
        return (pageWidth - pagePos) / pxPerCmH;
    case gBottom:
        return (pageHeight - pagePos) / pxPerCmV;
    case gTop:
        return pagePos / pxPerCmV;
    default:
        return pagePos / pxPerCmH;
    }
}

std::array<int, 2> PreviewPageSize(double pxPerCmH, double pxPerCmV, bool hasPrinter, double printableWidthCm,
                                   double printableHeightCm, bool* usesPrinter)
{
    const std::array<int, 2> a4{int(std::lround(21 * pxPerCmH)), int(std::lround(29.7 * pxPerCmV))};
    if (usesPrinter) *usesPrinter = false;
    if (!hasPrinter) return a4;
    // The printable area in whole centimetres, at the screen's whole pixels per centimetre.
    const std::array<int, 2> page{int(std::lround(printableWidthCm)) * int(std::lround(pxPerCmH)),
                                  int(std::lround(printableHeightCm)) * int(std::lround(pxPerCmV))};
    if (page[0] < 0.2 * a4[0] || page[1] < 0.2 * a4[1]) return a4;
    if (usesPrinter) *usesPrinter = true;
    return page;
}

bool IsReservedPictureName(const std::string& path)
{
    std::string stem = std::filesystem::path(path).stem().string();
    std::transform(stem.begin(), stem.end(), stem.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return stem == "reportlogo";
}

std::string MailPageName(int index)
{
    return "page" + std::to_string(index) + ".gif";
}

} // namespace kv
