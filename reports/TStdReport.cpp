// Report builder: line operations.
#include "reports/TStdReport.h"

#include "reports/TPageEngine.h"

#include <algorithm>

// Called at the top of each page, so the column positions always belong to the current page. The
// label column m_col1 is always the left margin; only the value and units columns (col2, col3) and
// the right edge come from the caller.
void TStdReport::PageBegin(TPageEngine& engine, int left, int top, int col2, int col3, int right)
{
    m_engine = &engine;
    m_left = left;
    m_top = top;
    m_col1 = left;
    m_col2 = col2;
    m_col3 = col3;
    m_right = right;
}

// With no engine attached, a default-built context is used instead. Its ShowMessage is empty, so
// the text goes to standard error rather than to the program's message handler.
void TStdReport::message(const QString& text) const
{
    if (m_engine)
        m_engine->Context().Message(text);
    else
        TReportContext().Message(text);
}

// Room is requested only for paged reports. An unpaged run never asks the engine for a page break.
void TStdReport::EnsureRoom(double lines)
{
    if (m_engine && m_engine->Context().Paged) m_engine->EnsureRoom(lines);
}

void TStdReport::AdvanceLines(int n)
{
    if (m_engine) m_engine->AdvanceLines(n);
}

void TStdReport::NewPage()
{
    if (m_engine) m_engine->NewPage();
}

// Paged reports step one line of the engine's grid. Unpaged ones move down by the height of "X" in
// the surface's current font. Callers restore the report font before calling this, so that height
// is the report font's.
void TStdReport::advance()
{
    if (!m_engine) return;
    if (m_engine->Context().Paged)
        m_engine->AdvanceLines(1);
    else
        m_engine->MoveDown(m_engine->Surface().TextHeight(QStringLiteral("X")));
}

// Needs m_engine set, because it is not checked here; every caller checks it first. The styled
// font is used for this one text, and the report font is put back afterwards so the next operation
// starts from it.
void TStdReport::drawAt(int x, const QString& text, kv::FontStyles style, int sizeStep)
{
    TPageSurface& s = m_engine->Surface();
    s.SetFont(kv::StyledFont(m_engine->ReportFont(), style, sizeStep));
    s.TextOut(x, m_engine->PenY(), text);
    s.SetFont(m_engine->ReportFont());
}

// Asks for room for four lines although it writes only one. In paged mode the engine therefore
// breaks the page earlier than a single line would need.
void TStdReport::RepText(const QString& text, kv::FontStyles style, int sizeStep)
{
    if (!m_engine) return;
    EnsureRoom(4);
    drawAt(m_left, text, style, sizeStep);
    advance();
}

// Label, value and units are all drawn in the same styled font on one baseline y. The value goes
// at m_col2, or it ends before m_col3 when right-aligned.
void TStdReport::RepLine(const QString& label, const QString& value, const QString& units,
                         kv::FontStyles style, int sizeStep, bool rightAlign)
{
    if (!m_engine) return;
    EnsureRoom(1);
    TPageSurface& s = m_engine->Surface();
    s.SetFont(kv::StyledFont(m_engine->ReportFont(), style, sizeStep));
    const int y = m_engine->PenY();
    s.TextOut(m_col1, y, label);
    // Right-aligned, the number ends one blank before the units column.
    const int x = rightAlign ? m_col3 - s.TextWidth(value + QLatin1Char(' ')) : m_col2;
    s.TextOut(x, y, value);
    s.TextOut(m_col3, y, units);
    s.SetFont(m_engine->ReportFont());
    advance();
}

// The value is converted from fromUnit to toUnit before formatting. AutoFormat picks the format
// from the kind and the converted value, and the units column shows the conversion's label.
void TStdReport::RepValue(const QString& label, TUnitsType kind, double value, int toUnit, int fromUnit,
                          kv::FontStyles style, int sizeStep, bool rightAlign)
{
    const TUnitConversion c = kv::UnitConversion(kind, toUnit, fromUnit);
    const double v = kv::ConvertValue(c.Offset, c.Factor, value);
    RepLine(label, QString::fromStdString(kv::FormatNumber(kv::AutoFormat(kind, 0, v), v)),
            QString::fromStdString(c.Label), style, sizeStep, rightAlign);
}

// Both numbers share the format chosen from a alone, so b gets the same number of decimals. The
// test expects "15.0/10.5", for instance.
void TStdReport::RepValuePair(const QString& label, TUnitsType kind, double a, double b, int toUnit,
                              int fromUnit, kv::FontStyles style, int sizeStep, bool rightAlign)
{
    const TUnitConversion c = kv::UnitConversion(kind, toUnit, fromUnit);
    const double va = kv::ConvertValue(c.Offset, c.Factor, a);
    const double vb = kv::ConvertValue(c.Offset, c.Factor, b);
    const std::string format = kv::AutoFormat(kind, 0, va);
    const std::string text = kv::FormatNumber(format, va) + "/" + kv::FormatNumber(format, vb);
    RepLine(label, QString::fromStdString(text), QString::fromStdString(c.Label), style, sizeStep,
            rightAlign);
}

// The three lists must have equal lengths. This is checked before the engine check, so a mismatch
// is reported even outside a run.
void TStdReport::RepSplitLine(const QStringList& texts, const std::vector<int>& sizes,
                              const std::vector<kv::FontStyles>& styles)
{
    if (static_cast<std::size_t>(texts.size()) != sizes.size() || sizes.size() != styles.size()) {
        message(QStringLiteral("RepSplitLine parameters not correct"));
        return;
    }
    if (!m_engine) return;
    EnsureRoom(1);
    TPageSurface& s = m_engine->Surface();
    const QFont& base = m_engine->ReportFont();
    const QString X = QStringLiteral("X");
    // First pass: find the tallest "X" among the pieces' fonts. The second pass lowers each piece
    // by the tallest height minus its own, so every piece ends on the same bottom.
    int tallest = 0;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        s.SetFont(kv::StyledFont(base, styles[i], sizes[i]));
        tallest = std::max(tallest, s.TextHeight(X));
    }
    int x = m_left;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const QString& piece = texts[static_cast<qsizetype>(i)];
        s.SetFont(kv::StyledFont(base, styles[i], sizes[i]));
        // Example: tallest 20 px, this piece's "X" 16 px, so it is drawn 4 px below the pen.
        s.TextOut(x, m_engine->PenY() + tallest - s.TextHeight(X), piece);
        // Pieces follow one another with no gap: each piece starts where the previous one's
        // measured width ends.
        x += s.TextWidth(piece);
    }
    s.SetFont(base);
    advance();
}

void TStdReport::RepNewLine()
{
    advance();
}

// The rule is drawn half a line below the pen and takes a line of its own. The program title, a
// blank and `version` then follow on the next line.
void TStdReport::RepFooter(bool rule, const QString& version)
{
    if (!m_engine) return;
    if (rule) {
        const int y = m_engine->PenY() + m_engine->HalfLine();
        m_engine->Surface().Line(m_left, y, m_right, y);
        advance();
    }
    drawAt(m_left, m_engine->Context().AppTitle + QLatin1Char(' ') + version, 0, 0);
    advance();
}

// Truncation changes the caller's list. Widths are measured in the surface's current font, or as
// character counts when no engine is attached. The strict > keeps the earliest of equal widths,
// and an empty list gives an empty string.
QString TStdReport::LongestText(QStringList& texts, int limit)
{
    if (limit >= 0)
        for (QString& t : texts)
            t.truncate(limit);
    QString best;
    int bestWidth = -1;
    for (const QString& t : texts) {
        const int w = m_engine ? m_engine->Surface().TextWidth(t) : static_cast<int>(t.size());
        if (w > bestWidth) {
            best = t;
            bestWidth = w;
        }
    }
    return best;
}
