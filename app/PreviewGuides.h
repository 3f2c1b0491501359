#pragma once
// The preview's guide lines: the four margins and the eight tab columns drawn
// over the page picture, which the user drags with the mouse. Positions here
// are pixels of the shown picture unless said otherwise; the rules are kept
// free of widgets so that the bounds can be checked on their own.
#include <array>
#include <string>

namespace kv {

/// The twelve guides, in the order of the report layout's positions.
enum TGuide : int
{
    gLeft,
    gRight,
    gTop,
    gBottom,
    gX1,
    gX2,
    gX3,
    gX4,
    gX5,
    gX6,
    gX7,
    gX8,
    kGuideCount
};

/// Where the guides stand on the shown picture and which are drawn.
struct TGuideSet
{
    std::array<int, kGuideCount> Pos{}; ///< x for vertical guides, y for top and bottom
    std::array<bool, kGuideCount> Visible{};
    int Width = 0; ///< the shown picture's size
    int Height = 0;
};

/// Top and bottom margins are horizontal lines; the other ten are vertical.
bool GuideIsHorizontal(int guide);

/// The first visible guide within `tolerance` pixels of the pointer (in x for vertical
/// guides, in y for horizontal ones), in the order left, right, top, bottom, mX1 ... mX8;
/// -1 when there is none.
int GuideAt(const TGuideSet& guides, int x, int y, int tolerance = 5);

/// The range a dragged guide may move in: {lower, upper}.
std::array<int, 2> GuideBounds(const TGuideSet& guides, int guide);

/// The position of a dragged guide for the pointer at `pointer` (x or y): the pointer
/// itself within the bounds; at or past the upper bound 5 pixels inside it, below the
/// lower bound 5 pixels inside that one. `clamped` tells whether a bound was met.
int DragGuide(const TGuideSet& guides, int guide, int pointer, bool* clamped = nullptr);

/// A dropped guide in centimetres, from its position on the page picture (page pixels):
/// the right and bottom margins from the page's right and bottom edges, the others from
/// the left (top) edge, with the rounded pixels per centimetre.
double GuideDropCm(int guide, double pagePos, int pageWidth, int pageHeight, int pxPerCmH, int pxPerCmV);

/// The preview's page size in pixels: the printer's printable area (cm) rounded to whole
/// centimetres at the screen's rounded pixels per cm, or A4 (21 x 29.7 cm) without a printer
/// or when the printer's area is less than 0.2 of A4 in either direction. `usesPrinter`
/// tells which.
std::array<int, 2> PreviewPageSize(double pxPerCmH, double pxPerCmV, bool hasPrinter, double printableWidthCm,
                                   double printableHeightCm, bool* usesPrinter = nullptr);

/// Whether a picture file name is the report logo's ("ReportLogo" whatever the case and
/// extension), which the preview never overwrites.
bool IsReservedPictureName(const std::string& path);

/// The file name of page `index` when mailed: "page" + index + ".gif".
std::string MailPageName(int index);

} // namespace kv
