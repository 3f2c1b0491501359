// Page surfaces: QPainter and recording.
#include "reports/TPageSurface.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

// Starts with the painter's current font, so Font() has a value before any SetFont.
TPainterSurface::TPainterSurface(QPainter& painter) : m_painter(&painter), m_font(painter.font()) {}

void TPainterSurface::SetPainter(QPainter& painter)
{
    m_painter = &painter;
    // A new painter starts with its own default font, so the kept font is applied again.
    m_painter->setFont(m_font);
}

void TPainterSurface::SetFont(const QFont& font)
{
    m_font = font;
    m_painter->setFont(font);
}

void TPainterSurface::SetPen(const QPen& pen)
{
    m_painter->setPen(pen);
}

void TPainterSurface::TextOut(int x, int y, const QString& text)
{
    // Metrics come from the painter's device, so they follow that device's resolution. The ascent
    // is added because the top y is turned into the baseline drawText expects.
    const QFontMetricsF fm(m_font, m_painter->device());
    m_painter->drawText(QPointF(x, y + fm.ascent()), text);
}

int TPainterSurface::TextWidth(const QString& text) const
{
    return static_cast<int>(std::lround(QFontMetricsF(m_font, m_painter->device()).horizontalAdvance(text)));
}

int TPainterSurface::TextHeight(const QString& text) const
{
    return static_cast<int>(std::lround(TextHeightF(text)));
}

// The text is ignored: every text gets the font's line height.
double TPainterSurface::TextHeightF(const QString&) const
{
    return QFontMetricsF(m_font, m_painter->device()).height();
}

void TPainterSurface::Line(int x1, int y1, int x2, int y2)
{
    m_painter->drawLine(x1, y1, x2, y2);
}

void TPainterSurface::StretchDraw(const QRect& target, const QImage& picture)
{
    // Save and restore keep the smooth-scaling hint from staying on for later drawing.
    m_painter->save();
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform);
    m_painter->drawImage(target, picture);
    m_painter->restore();
}

// The 1 × 1 image only carries the resolution the fonts are measured at: 37.8 px/cm is stored as
// 3780 dots per metre.
TRecordingSurface::TRecordingSurface(double dotsPerCm)
    : m_measure(std::make_unique<QImage>(1, 1, QImage::Format_RGB32))
{
    const int dpm = static_cast<int>(std::lround(dotsPerCm * 100));
    m_measure->setDotsPerMeterX(dpm);
    m_measure->setDotsPerMeterY(dpm);
}

TRecordingSurface::~TRecordingSurface() = default;

void TRecordingSurface::SetFont(const QFont& font)
{
    m_font = font;
}

void TRecordingSurface::TextOut(int x, int y, const QString& text)
{
    if (text.isEmpty()) return; // draws nothing, so there is nothing to keep
    TDrawnText t;
    // The page is the one set by the last SetPage.
    t.Page = m_page;
    t.X = x;
    t.Y = y;
    t.Width = TextWidth(text);
    t.Text = text;
    t.Bold = m_font.bold();
    t.Italic = m_font.italic();
    t.Underline = m_font.underline();
    t.PointSize = m_font.pointSizeF();
    m_texts.push_back(std::move(t));
}

int TRecordingSurface::TextWidth(const QString& text) const
{
    return static_cast<int>(std::lround(QFontMetricsF(m_font, m_measure.get()).horizontalAdvance(text)));
}

int TRecordingSurface::TextHeight(const QString& text) const
{
    return static_cast<int>(std::lround(TextHeightF(text)));
}

double TRecordingSurface::TextHeightF(const QString&) const
{
    return QFontMetricsF(m_font, m_measure.get()).height();
}

void TRecordingSurface::Line(int x1, int y1, int x2, int y2)
{
    // The two points are stored as given, as the corners of a rectangle.
    m_shapes.push_back({m_page, QRect(QPoint(x1, y1), QPoint(x2, y2)), false});
}

void TRecordingSurface::StretchDraw(const QRect& target, const QImage&)
{
    // Only where the picture would go is kept, not the picture itself.
    m_shapes.push_back({m_page, target, true});
}
