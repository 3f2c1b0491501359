// Page engine: the runs on their targets, the line grid and page breaks.
#include "reports/TPageEngine.h"

#include "reports/TStdReport.h"

#include <QPagedPaintDevice>
#include <QPainter>

#include <cmath>
#include <exception>

namespace {

// A report that keeps asking for pages (a page too small for its header) stops here.
constexpr int kMaxPages = 20000;

// Rounds half away from zero, so 2.5 becomes 3 and -2.5 becomes -3; every pixel position of the
// engine goes through it so that positions computed in different places agree.
int roundPx(double v)
{
    return static_cast<int>(std::lround(v));
}

} // namespace

/// Where the pages of a run go.
class TPageEngine::Target
{
public:
    virtual ~Target() = default;
    /// Starts the first page; false when the surface cannot be set up.
    virtual bool begin() = 0;
    // Only valid after begin() returned true: the picture and device targets create their surface
    // there, so before that it refers to nothing.
    virtual TPageSurface& surface() = 0;
    /// Starts the next page; false when it cannot be made.
    virtual bool newPage() = 0;
    // Does nothing by default; the recording target has no painter to end.
    virtual void finish() {}
    virtual int width() const = 0;
    virtual int height() const = 0;
};

namespace {

// Each page is its own white QImage, collected in `pages`; one surface is kept for the whole run
// and moved from page to page.
class ImageTarget : public TPageEngine::Target
{
public:
    // The resolution is kept as dots per metre (px per cm × 100): at 96 dpi, 37.795 px/cm gives
    // 3780. Each page image carries it, so fonts measured on the page scale with the setup.
    ImageTarget(int w, int h, double pxPerCmX, double pxPerCmY) : m_w(w), m_h(h)
    {
        m_dpmX = roundPx(pxPerCmX * 100);
        m_dpmY = roundPx(pxPerCmY * 100);
    }
    bool begin() override { return newPage(); }
    TPageSurface& surface() override { return *m_surface; }
    // The previous painter is ended before the vector grows, because push_back may move the image
    // that painter is active on.
    bool newPage() override
    {
        if (m_painter) m_painter->end();
        QImage page(m_w, m_h, QImage::Format_RGB32);
        // A page too large to allocate gives a null image; false here makes NewPage throw, and run
        // reports the write error.
        if (page.isNull()) return false;
        page.setDotsPerMeterX(m_dpmX);
        page.setDotsPerMeterY(m_dpmY);
        page.fill(Qt::white);
        pages.push_back(std::move(page));
        m_painter = std::make_unique<QPainter>(&pages.back());
        m_painter->setRenderHint(QPainter::TextAntialiasing);
        // The surface object is reused so the pointer the engine took once in run stays valid on
        // every page; SetPainter gives the new painter the current font.
        if (m_surface)
            m_surface->SetPainter(*m_painter);
        else
            m_surface = std::make_unique<TPainterSurface>(*m_painter);
        return true;
    }
    // Ends the last painter so the last page is complete before the caller moves the pages out.
    void finish() override
    {
        if (m_painter) m_painter->end();
        m_painter.reset();
    }
    int width() const override { return m_w; }
    int height() const override { return m_h; }

    std::vector<QImage> pages;

private:
    int m_w, m_h, m_dpmX = 0, m_dpmY = 0;
    std::unique_ptr<QPainter> m_painter;
    std::unique_ptr<TPainterSurface> m_surface;
};

// One painter spans the whole document; the device itself turns the pages while the painter stays
// active.
class DeviceTarget : public TPageEngine::Target
{
public:
    explicit DeviceTarget(QPagedPaintDevice& device) : m_device(device) {}
    bool begin() override
    {
        // Fails when the device cannot start painting, for example when its output cannot be
        // opened.
        if (!m_painter.begin(&m_device)) return false;
        m_surface = std::make_unique<TPainterSurface>(m_painter);
        return true;
    }
    TPageSurface& surface() override { return *m_surface; }
    bool newPage() override { return m_device.newPage(); }
    void finish() override
    {
        if (m_painter.isActive()) m_painter.end();
    }
    int width() const override { return m_device.width(); }
    int height() const override { return m_device.height(); }

private:
    QPagedPaintDevice& m_device;
    QPainter m_painter;
    std::unique_ptr<TPainterSurface> m_surface;
};

// Pages are only numbers here: the surface is told which 0-based page the following drawing
// belongs to, and a new page never fails.
class RecordingTarget : public TPageEngine::Target
{
public:
    RecordingTarget(TRecordingSurface& s, int w, int h) : m_surface(s), m_w(w), m_h(h) {}
    bool begin() override
    {
        m_surface.SetPage(0);
        return true;
    }
    TPageSurface& surface() override { return m_surface; }
    bool newPage() override
    {
        m_surface.SetPage(m_surface.Page() + 1);
        return true;
    }
    int width() const override { return m_w; }
    int height() const override { return m_h; }

private:
    TRecordingSurface& m_surface;
    int m_w, m_h;
};

// An explicit size is used only when both sides are positive. Otherwise the page is A4 at the
// setup's resolution: at 37.795 px/cm, 21 cm gives 794 px and 29.7 cm gives 1123 px.
QSize pageSize(const TPageSetup& s)
{
    if (s.PageWidth > 0 && s.PageHeight > 0) return {s.PageWidth, s.PageHeight};
    return {roundPx(21.0 * s.PxPerCmX), roundPx(29.7 * s.PxPerCmY)};
}

bool setupUsable(const TPageSetup& s)
{
    const QSize size = pageSize(s);
    return std::isfinite(s.PxPerCmX) && std::isfinite(s.PxPerCmY) && s.PxPerCmX > 1 && s.PxPerCmY > 1 &&
           size.width() > 0 && size.height() > 0 && size.width() <= 40000 && size.height() <= 40000;
}

} // namespace

namespace kv {

TPageGeometry MakePageGeometry(const TReportLayout& layout, const TPageSetup& setup, double lineHeight)
{
    TPageGeometry g;
    g.PxPerCmX = setup.PxPerCmX;
    g.PxPerCmY = setup.PxPerCmY;
    g.RoundPxPerCmX = roundPx(setup.PxPerCmX);
    g.RoundPxPerCmY = roundPx(setup.PxPerCmY);
    const QSize size = pageSize(setup);
    g.PageWidth = size.width();
    g.PageHeight = size.height();
    const auto& p = layout.Positions;
    g.Pos[rpLeft] = roundPx(p[rpLeft] * g.PxPerCmX);
    g.Pos[rpRight] = g.PageWidth - roundPx(p[rpRight] * g.PxPerCmX);
    g.Pos[rpTop] = roundPx(p[rpTop] * g.PxPerCmY);
    g.Pos[rpBottom] = g.PageHeight - roundPx(p[rpBottom] * g.PxPerCmY);
    // Tab columns use the rounded px per cm, unlike the margins: 11 cm × 38 = 418 px, where the
    // exact value 415.7 would give 416.
    for (int i = rpX1; i < kReportPositionCount; ++i)
        g.Pos[static_cast<std::size_t>(i)] = roundPx(p[static_cast<std::size_t>(i)] * g.RoundPxPerCmX);
    g.LineHeight = lineHeight;
    // Two line heights above the bottom position. With a bottom position of 1029 and a line height
    // of 18.4, this gives 992.2, rounded to 992.
    g.TextBottom = roundPx(g.Pos[rpBottom] - 2 * lineHeight);
    return g;
}

} // namespace kv

// Only references are kept, so the context and the report must outlive the engine.
TPageEngine::TPageEngine(TReportContext& context, TStdReport& report) : m_context(context), m_report(report)
{
}

// Detaches the report only if it still points at this engine, so an engine that has since taken
// the report over keeps it.
TPageEngine::~TPageEngine()
{
    if (m_report.Engine() == this) m_report.Detach();
}

std::vector<QImage> TPageEngine::RunToImages(const TReportLayout& layout, const TPageSetup& setup)
{
    if (!setupUsable(setup)) {
        m_context.Message(QStringLiteral("Setup error..."));
        return {};
    }
    const QSize size = pageSize(setup);
    ImageTarget target(size.width(), size.height(), setup.PxPerCmX, setup.PxPerCmY);
    // The geometry is made with line height 0; run fills in the line height and the text bottom
    // once the report font is set on the surface.
    m_geo = kv::MakePageGeometry(layout, setup, 0);
    run(layout, target, setup.LineHeight);
    return std::move(target.pages);
}

// Resolution and size come from the device itself, so the device's page replaces the A4 default of
// pageSize.
int TPageEngine::RunToDevice(const TReportLayout& layout, QPagedPaintDevice& device)
{
    TPageSetup setup;
    setup.PxPerCmX = device.logicalDpiX() / 2.54;
    setup.PxPerCmY = device.logicalDpiY() / 2.54;
    setup.PageWidth = device.width();
    setup.PageHeight = device.height();
    if (!setupUsable(setup)) {
        m_context.Message(QStringLiteral("Setup error..."));
        return 0;
    }
    DeviceTarget target(device);
    m_geo = kv::MakePageGeometry(layout, setup, 0);
    // A device run never takes a line height from a setup; it always measures "X" in the report
    // font on the device.
    return run(layout, target, 0);
}

int TPageEngine::RunToRecording(const TReportLayout& layout, const TPageSetup& setup,
                                TRecordingSurface& surface)
{
    if (!setupUsable(setup)) {
        m_context.Message(QStringLiteral("Setup error..."));
        return 0;
    }
    const QSize size = pageSize(setup);
    RecordingTarget target(surface, size.width(), size.height());
    m_geo = kv::MakePageGeometry(layout, setup, 0);
    return run(layout, target, setup.LineHeight);
}

// The page count stays 0 until begin succeeds, so a target that cannot start reports no pages.
int TPageEngine::run(const TReportLayout& layout, Target& target, double setupLineHeight)
{
    m_layout = layout;
    m_pageCount = 0;
    if (!target.begin()) {
        m_context.Message(QStringLiteral("Setup error..."));
        return 0;
    }
    m_target = &target;
    m_surface = &target.surface();
    m_pageCount = 1;
    // Font and pen are set before "X" is measured, so the line height is that of the report font
    // on this target.
    m_surface->SetFont(m_layout.Font);
    m_surface->SetPen(QPen(m_layout.Color));
    const double lineHeight =
        setupLineHeight > 0 ? setupLineHeight : m_surface->TextHeightF(QStringLiteral("X"));
    // A failed measurement falls back to 1 px, so the grid still advances and the divisions by the
    // line height in the header stay finite.
    m_geo.LineHeight = lineHeight > 0 ? lineHeight : 1;
    // The text bottom is computed again now that the line height is known.
    m_geo.TextBottom = roundPx(m_geo.Pos[kv::rpBottom] - 2 * m_geo.LineHeight);
    try {
        pageHeader(true);
        if (m_context.Body) m_context.Body(m_report);
        // NewPage numbers every page it leaves; only the last page is numbered here, and a report
        // of a single page gets no number.
        if (m_pageCount > 1) PrintPageNumber();
    } catch (const std::exception&) {
        m_context.Message(QStringLiteral("Report write error..."));
    }
    // Runs after a failure too: the target is finished, the report detached, and the pointers into
    // the caller's local target are cleared.
    target.finish();
    m_report.Detach();
    m_target = nullptr;
    m_surface = nullptr;
    return m_pageCount;
}

// Hands the report the page frame (left, top, first two tab columns, right), then puts the pen at
// top-left with the line counter at 0, so AdvanceLines counts from the top of this page.
void TPageEngine::pageBegin()
{
    const auto& p = m_geo.Pos;
    m_report.PageBegin(*this, p[kv::rpLeft], p[kv::rpTop], p[kv::rpX1], p[kv::rpX2], p[kv::rpRight]);
    // A line height of 18.4 px gives a half line of 9.
    m_halfLine = roundPx(m_geo.LineHeight / 2);
    m_surface->SetFont(m_layout.Font);
    m_penX = p[kv::rpLeft];
    m_penY = p[kv::rpTop];
    m_lineCounter = 0;
    m_pageTopY = m_penY;
}

void TPageEngine::EnsureRoom(double lines)
{
    // The header never breaks its own page, and a page with nothing below its header keeps what
    // comes: a page too small for the request would otherwise ask for pages for ever.
    if (m_inHeader || !m_surface) return;
    // At pen y 950 with 3 lines of 18.4 px, 1005.2 passes a text bottom of 992, so a page break
    // follows, unless the pen has not moved below the header yet.
    if (m_penY + lines * m_geo.LineHeight > m_geo.TextBottom && m_penY > m_headerEndY) NewPage();
}

void TPageEngine::AdvanceLines(int n)
{
    m_lineCounter += n;
    // The y is computed from the counter each time, so rounding does not add up: 3 lines of 18.4
    // px give 55, not 3 × 18 = 54.
    m_penY = m_pageTopY + roundPx(m_lineCounter * m_geo.LineHeight);
}

void TPageEngine::NewPage()
{
    // After kMaxPages nothing more is broken; further text stays on the last page.
    if (!m_target || m_pageCount >= kMaxPages) return;
    // The number goes on the finished page before the target moves on.
    PrintPageNumber();
    if (!m_target->newPage()) throw std::runtime_error("page");
    ++m_pageCount;
    pageHeader(false);
}

void TPageEngine::PrintPageNumber()
{
    if (!m_surface) return;
    // The current font is saved and restored, so a break in the middle of styled text keeps its
    // style.
    const QFont keep = m_surface->Font();
    m_surface->SetFont(m_layout.Font);
    const QString text = QStringLiteral("- %1 -").arg(m_pageCount);
    const int left = m_geo.Pos[kv::rpLeft];
    const int right = m_geo.Pos[kv::rpRight];
    // Centred between the margins: with left 94, right 700 and a text width of 40, x = 94 + (606 −
    // 40) / 2 = 377.
    m_surface->TextOut(left + (right - left - m_surface->TextWidth(text)) / 2, m_geo.Pos[kv::rpBottom], text);
    m_surface->SetFont(keep);
}
