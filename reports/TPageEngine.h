#pragma once
// The page engine of the reports: layout, report font and page geometry in,
// pages out. It runs one report (the context's header and body, written
// through the builder TStdReport) on one kind of target:
//   - RunToImages:    page pictures (QImage), as the preview shows them;
//   - RunToDevice:    the pages of a QPrinter or a QPdfWriter;
//   - RunToRecording: a recording surface (every drawn text with its page,
//                     position and style) for tests and the command line.
// It owns the line grid (line height, text bottom limit, line counter), the
// page breaks, the page header of every page and the page numbers. It holds no
// widget: the preview window builds on it and only chooses the page setup.
//
// Use:
//   TReportContext context;  kv::RepStart(context, body, titles, subtitles, true);
//   TStdReport report;       TPageEngine engine(context, report);
//   std::vector<QImage> pages = engine.RunToImages(layout, TPageSetup{});
// Every run starts again from page 1; a re-run after a layout or font change
// gives the same content.
#include "reports/ReportLayout.h"
#include "reports/TPageSurface.h"
#include "reports/TReportContext.h"

#include <QImage>

#include <array>
#include <memory>
#include <vector>

class QPagedPaintDevice;
class TStdReport;

/// The page a report is laid out on. Resolution in px per cm (exact); a page size of 0 means
/// A4 portrait at that resolution (21 × 29.7 cm).
struct TPageSetup
{
    double PxPerCmX = 96 / 2.54;
    double PxPerCmY = 96 / 2.54;
    int PageWidth = 0;  ///< px
    int PageHeight = 0; ///< px
    /// px; 0: the height of "X" in the report font on the page (the preview passes the printer's
    /// line height scaled to the page, so its pages break where the printer's do).
    double LineHeight = 0;
};

/// The geometry of one run, in device pixels.
struct TPageGeometry
{
    double PxPerCmX = 0; ///< exact
    double PxPerCmY = 0;
    int RoundPxPerCmX = 0; ///< rounded; tab columns and the logo use it
    int RoundPxPerCmY = 0;
    int PageWidth = 0;
    int PageHeight = 0;
    /// The twelve layout positions (kv::ReportPosition order): left, right, top, bottom, mX1 … mX8.
    std::array<int, kv::kReportPositionCount> Pos{};
    double LineHeight = 0; ///< px, a real number
    int TextBottom = 0;    ///< bottom position − 2 line heights, rounded
};

namespace kv {

/// The geometry of a page: positions from the layout (cm) at the setup's resolution, line height
/// `lineHeight` (px).
TPageGeometry MakePageGeometry(const TReportLayout& layout, const TPageSetup& setup, double lineHeight);

} // namespace kv

class TPageEngine
{
public:
    TPageEngine(TReportContext& context, TStdReport& report);
    ~TPageEngine();
    TPageEngine(const TPageEngine&) = delete;
    TPageEngine& operator=(const TPageEngine&) = delete;

    // --- runs ---------------------------------------------------------------------------------
    /// The report as page pictures (white, RGB32, the setup's resolution stored in each). A
    /// failure shows "Setup error..." (nothing made) or "Report write error..." (the pages made
    /// so far are returned).
    std::vector<QImage> RunToImages(const TReportLayout& layout, const TPageSetup& setup);
    /// The report on a printer or PDF writer whose document the caller has set up (page size,
    /// resolution); the device's own page is the page. Returns the number of pages, 0 on failure.
    int RunToDevice(const TReportLayout& layout, QPagedPaintDevice& device);
    /// The report on a recording surface made for the setup's resolution. Returns the pages.
    int RunToRecording(const TReportLayout& layout, const TPageSetup& setup, TRecordingSurface& surface);

    /// The geometry of the last run.
    const TPageGeometry& Geometry() const { return m_geo; }
    /// Pages made by the last run.
    int PageCount() const { return m_pageCount; }

    // --- operations of the builder and the report content -------------------------------------
    /// A new page when `lines` more lines would pass the text bottom limit.
    void EnsureRoom(double lines);
    /// Line counter += n; the pen moves to that line of the grid (x unchanged).
    void AdvanceLines(int n);
    /// Numbers the finished page, starts the next one and writes its header.
    void NewPage();
    /// "- n -" centred between the margins, its top at the bottom margin.
    void PrintPageNumber();
    /// Moves the pen down by `px` without the line grid (unpaged reports).
    void MoveDown(int px) { m_penY += px; }

    TPageSurface& Surface() { return *m_surface; }
    const TReportContext& Context() const { return m_context; }
    const QFont& ReportFont() const { return m_layout.Font; }
    int PenX() const { return m_penX; }
    int PenY() const { return m_penY; }
    int HalfLine() const { return m_halfLine; }
    /// Current page, 1-based.
    int PageNumber() const { return m_pageCount; }

    class Target; ///< where the pages go (pictures, device, recording)

private:
    int run(const TReportLayout& layout, Target& target, double setupLineHeight);
    void pageBegin();
    void pageHeader(bool firstPage);
    /// Returns the lines of the grid the letterhead used.
    int writeLetterhead();
    void writeLogo(int letterheadLines, int topY);
    void writeDate();
    void writeTitleBlock(const QStringList& texts, int firstStep, int otherStep, bool extraLine);
    void writeProjectProperties();

    TReportContext& m_context;
    TStdReport& m_report;
    TReportLayout m_layout;
    TPageGeometry m_geo;
    Target* m_target = nullptr;
    TPageSurface* m_surface = nullptr;
    int m_pageCount = 0;
    int m_penX = 0;
    int m_penY = 0;
    int m_lineCounter = 0;
    int m_pageTopY = 0;
    int m_halfLine = 0;
    bool m_inHeader = false;
    int m_headerEndY = 0; ///< pen y where the header of the current page ended
};
