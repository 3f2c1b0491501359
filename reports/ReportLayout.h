#pragma once
// The layout of the printed reports: four margins and eight tab columns in
// centimetres on an A4 page, the preview's zoom mode and the report font. One
// layout serves the whole program; it is kept in section "Report" of the
// application's settings store.
#include <QColor>
#include <QFont>
#include <QString>

#include <array>
#include <initializer_list>

class TRegistry;

namespace kv {

/// Index of each of the twelve layout positions.
enum ReportPosition : int
{
    rpLeft,
    rpRight,
    rpTop,
    rpBottom,
    rpX1,
    rpX2,
    rpX3,
    rpX4,
    rpX5,
    rpX6,
    rpX7,
    rpX8,
};
inline constexpr int kReportPositionCount = 12;
using ReportPositions = std::array<double, kReportPositionCount>;

/// Font styles as a small set: bold 1, italic 2, underline 4, strike-out 8 (the stored form).
enum FontStyle : unsigned
{
    fsBold = 1,
    fsItalic = 2,
    fsUnderline = 4,
    fsStrikeOut = 8,
};
using FontStyles = unsigned;

/// The settings-store key of each position ("Left margin", ..., "mX8").
const char* ReportPositionKey(int index);

/// The report font when none is stored: Arial 10 pt (a metric-compatible family stands in
/// through fontconfig where Arial itself is not installed).
QFont DefaultReportFont();

/// `base` with the styles of `styles` added and its point size raised by `sizeStep`.
QFont StyledFont(const QFont& base, FontStyles styles, int sizeStep);

} // namespace kv

/// The layout in use: positions in cm from the page edges (tab columns from the left edge).
struct TReportLayout
{
    kv::ReportPositions Positions{};
    int Zoom = 0; ///< preview zoom: 0 actual size, 1 whole page
    QFont Font = kv::DefaultReportFont();
    QColor Color = Qt::black;
};

/// The built-in table of the twelve positions. The program sets the first tab columns at
/// start-up (RepSetTabs); "Reset margins" goes back to this table.
class TReportDefaults
{
public:
    TReportDefaults();
    /// Sets mX1, mX2, ... from up to eight values in cm, in order; further values are ignored.
    void RepSetTabs(std::initializer_list<double> values);
    const kv::ReportPositions& Positions() const { return m_positions; }
    /// A layout of the built-in positions with the default font.
    TReportLayout Layout() const;

private:
    kv::ReportPositions m_positions;
};

namespace kv {

/// The table the program starts with, before RepSetTabs: margins 2.5, tab columns 3.5, 11, 12 ... 17.
ReportPositions BuiltInReportPositions();

/// Reads section "Report": a missing position takes the built-in value plus its step (mX1 and mX2
/// +2.0, mX3 and mX4 +1.5, mX5 and mX6 +1.0, the margins and mX7, mX8 +0); an unreadable or
/// negative one is reported through `warn` and the same default is used. Zoom (0 or 1) and the
/// font ("Name", "Charset", "Style", "Size", "Color") default to the built-in ones.
TReportLayout LoadReportLayout(TRegistry& store, const TReportDefaults& defaults,
                               void (*warn)(const QString&) = nullptr);
/// Writes the positions as decimal text, "Zoom" and the font into section "Report".
void SaveReportLayout(TRegistry& store, const TReportLayout& layout);

} // namespace kv
