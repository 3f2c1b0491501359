#pragma once
// The page surface the report builder writes on: text out, text width and
// height, pen, line, stretched picture and font. One implementation on
// QPainter serves a page picture (QImage, preview), a QPrinter and a
// QPdfWriter alike; the recording surface keeps every drawn text with its page,
// position and style, so tests and the command line read a report as text.
// All positions are device pixels of the surface; y is the top of a text.
#include <QFont>
#include <QImage>
#include <QPen>
#include <QRect>
#include <QString>

#include <memory>
#include <vector>

class QPainter;
class QPaintDevice;

class TPageSurface
{
public:
    virtual ~TPageSurface() = default;

    virtual void SetFont(const QFont& font) = 0;
    virtual const QFont& Font() const = 0;
    virtual void SetPen(const QPen& pen) = 0;

    /// Draws `text` with its top-left corner at (x, y).
    virtual void TextOut(int x, int y, const QString& text) = 0;
    /// Width of `text` in the current font, px.
    virtual int TextWidth(const QString& text) const = 0;
    /// Height of a line of `text` in the current font (ascent + descent), px.
    virtual int TextHeight(const QString& text) const = 0;
    /// The same height unrounded, px (the line grid is kept as a real number).
    virtual double TextHeightF(const QString& text) const = 0;
    virtual void Line(int x1, int y1, int x2, int y2) = 0;
    /// Draws `picture` scaled into `target`.
    virtual void StretchDraw(const QRect& target, const QImage& picture) = 0;
};

/// A surface on an active QPainter (page picture, printer or PDF page).
class TPainterSurface : public TPageSurface
{
public:
    /// `painter` must be active on its device for as long as the surface is used.
    explicit TPainterSurface(QPainter& painter);
    void SetPainter(QPainter& painter);

    void SetFont(const QFont& font) override;
    const QFont& Font() const override { return m_font; }
    void SetPen(const QPen& pen) override;
    void TextOut(int x, int y, const QString& text) override;
    int TextWidth(const QString& text) const override;
    int TextHeight(const QString& text) const override;
    double TextHeightF(const QString& text) const override;
    void Line(int x1, int y1, int x2, int y2) override;
    void StretchDraw(const QRect& target, const QImage& picture) override;

private:
    QPainter* m_painter;
    QFont m_font;
};

/// One text drawn on a recording surface.
struct TDrawnText
{
    int Page = 0; ///< 0-based
    int X = 0;    ///< px, left
    int Y = 0;    ///< px, top
    int Width = 0;
    QString Text;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    double PointSize = 0;
};

/// One line or picture drawn on a recording surface.
struct TDrawnShape
{
    int Page = 0;
    QRect Rect; ///< a picture's target, or a line from top-left to bottom-right
    bool IsPicture = false;
};

/// Keeps what is drawn instead of drawing it. Measures text like a page picture of the given
/// resolution would, so the page breaks are those of the preview.
class TRecordingSurface : public TPageSurface
{
public:
    /// `dotsPerCm`: the resolution the measures are made at (px per cm).
    explicit TRecordingSurface(double dotsPerCm);
    ~TRecordingSurface() override;

    /// Everything drawn from now on belongs to page `page` (0-based).
    void SetPage(int page) { m_page = page; }
    int Page() const { return m_page; }

    void SetFont(const QFont& font) override;
    const QFont& Font() const override { return m_font; }
    void SetPen(const QPen&) override {}
    void TextOut(int x, int y, const QString& text) override;
    int TextWidth(const QString& text) const override;
    int TextHeight(const QString& text) const override;
    double TextHeightF(const QString& text) const override;
    void Line(int x1, int y1, int x2, int y2) override;
    void StretchDraw(const QRect& target, const QImage& picture) override;

    const std::vector<TDrawnText>& Texts() const { return m_texts; }
    const std::vector<TDrawnShape>& Shapes() const { return m_shapes; }

private:
    std::unique_ptr<QImage> m_measure; ///< the device the fonts are measured on
    QFont m_font;
    int m_page = 0;
    std::vector<TDrawnText> m_texts;
    std::vector<TDrawnShape> m_shapes;
};
