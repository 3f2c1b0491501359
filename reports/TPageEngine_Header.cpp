// Page engine: the header of every page (letterhead, logo, date and titles on
// the first page; subtitles on all of them).
#include "reports/TPageEngine.h"

#include "reports/TStdReport.h"

#include <QImageReader>
#include <QLocale>

#include <cmath>

namespace {

// Same rounding as the engine's other file: half away from zero.
int roundPx(double v)
{
    return static_cast<int>(std::lround(v));
}

} // namespace

void TPageEngine::pageHeader(bool firstPage)
{
    // While this flag is set EnsureRoom does nothing, so header content written through the
    // builder never breaks its own page.
    m_inHeader = true;
    pageBegin();
    if (firstPage) {
        // The logo is drawn at the y where the letterhead starts, so the two sit side by side.
        const int topY = m_penY;
        const int letterheadLines = writeLetterhead();
        writeLogo(letterheadLines, topY);
        writeDate();
        writeTitleBlock(m_context.Titles, 3, 1, true);
    }
    // A first subtitle that is empty counts as no subtitles: a single blank line is left instead.
    if (!m_context.Subtitles.isEmpty() && !m_context.Subtitles.front().isEmpty())
        writeTitleBlock(m_context.Subtitles, 2, 0, true);
    else
        AdvanceLines(1);
    if (firstPage && m_context.UseProjectProperties) writeProjectProperties();
    m_inHeader = false;
    // EnsureRoom compares the pen with this y to tell a page that has nothing below its header.
    m_headerEndY = m_penY;
}

int TPageEngine::writeLetterhead()
{
    const QStringList& lines = m_context.Letterhead;
    if (lines.isEmpty()) return 0;
    int x = m_geo.Pos[kv::rpLeft];
    // With the logo on the left, the text moves right by logo width plus gap: (3 + 1) cm × 38 =
    // 152 px.
    if (m_context.LogoLeft) x += (m_context.LogoWidthCm + m_context.LogoGapCm) * m_geo.RoundPxPerCmX;
    const QString X = QStringLiteral("X");
    int y = m_penY;
    for (int i = 0; i < lines.size(); ++i) {
        QFont f = m_layout.Font;
        const QString& name = i == 0 ? m_context.FirstLineFont : m_context.OtherLinesFont;
        if (!name.isEmpty()) f.setFamily(name);
        f.setBold(true);
        // Sizes are fixed at 10 pt for the first line and 8 pt for the others, whatever the size
        // of the report font.
        f.setPointSize(i == 0 ? 10 : 8);
        m_surface->SetFont(f);
        m_surface->TextOut(x, y, lines[i]);
        const double h = m_surface->TextHeightF(X);
        y += i == 0 ? roundPx(1.25 * h) : roundPx(h);
    }
    m_surface->SetFont(m_layout.Font);
    // The pixels used become whole grid lines: 20 + 13 + 13 = 46 px at a line height of 18.4 is
    // 2.5 lines, rounded to 3.
    const int used = roundPx((y - m_penY) / m_geo.LineHeight);
    AdvanceLines(used);
    return used;
}

void TPageEngine::writeLogo(int letterheadLines, int topY)
{
    if (m_context.LogoFile.isEmpty()) return;
    QImageReader reader(m_context.LogoFile);
    // The format is read from the file's content, so a picture with an unexpected extension still
    // loads.
    reader.setDecideFormatFromContent(true);
    const QImage logo = reader.read();
    if (logo.isNull() || logo.width() <= 0) return; // not a picture: no logo, the header goes on
    const int w = m_context.LogoWidthCm * m_geo.RoundPxPerCmX;
    // The height keeps the aspect ratio: 3 cm × 38 = 114 px wide, so a 200 × 100 picture is drawn
    // 57 px high.
    const int h = roundPx(static_cast<double>(w) * logo.height() / logo.width());
    const int x = m_context.LogoLeft ? m_geo.Pos[kv::rpLeft] : m_geo.Pos[kv::rpRight] - w;
    m_surface->StretchDraw(QRect(x, topY, w, h), logo);
    // 57 px at a line height of 18.4 is 3.1 lines, rounded up to 4; only the lines beyond those
    // the letterhead already used are added.
    const int logoLines = static_cast<int>(std::ceil(h / m_geo.LineHeight));
    if (logoLines > letterheadLines) AdvanceLines(logoLines - letterheadLines);
    AdvanceLines(1);
}

void TPageEngine::writeDate()
{
    // The project date is used when project properties are on and the date is valid; otherwise
    // today's date.
    const QDate date = m_context.UseProjectProperties && m_context.ProjectDate.isValid()
                           ? m_context.ProjectDate
                           : QDate::currentDate();
    const QString text = QLocale().toString(date, QLocale::LongFormat);
    m_surface->SetFont(kv::StyledFont(m_layout.Font, kv::fsBold, 0));
    // The date ends at the right margin, on the pen's current line.
    m_surface->TextOut(m_geo.Pos[kv::rpRight] - m_surface->TextWidth(text), m_penY, text);
    m_surface->SetFont(m_layout.Font);
    AdvanceLines(2);
}

void TPageEngine::writeTitleBlock(const QStringList& texts, int firstStep, int otherStep, bool extraLine)
{
    for (int i = 0; i < texts.size(); ++i) {
        // The first line is raised by firstStep points and moves down 2 lines; each further line
        // is raised by otherStep and moves down 1.
        m_surface->SetFont(kv::StyledFont(m_layout.Font, kv::fsBold, i == 0 ? firstStep : otherStep));
        m_surface->TextOut(m_geo.Pos[kv::rpLeft], m_penY, texts[i]);
        AdvanceLines(i == 0 ? 2 : 1);
    }
    m_surface->SetFont(m_layout.Font);
    if (texts.size() > 1 && extraLine) AdvanceLines(1);
}

void TPageEngine::writeProjectProperties()
{
    bool any = false;
    if (!m_context.ProjectNumber.isEmpty()) {
        // Written through the builder, so it is placed like body text; the blank line after it is
        // added only if something was written.
        m_report.RepText(m_context.ProjectNumber, kv::fsBold);
        any = true;
    }
    for (const QString& line : m_context.ProjectDescription) {
        m_report.RepText(line);
        any = true;
    }
    if (any) m_report.RepNewLine();
}
