// Report builder: column tables, printed in bands that each repeat column 0
// when the columns run past the right margin.
#include "reports/TStdReport.h"

#include "reports/TPageEngine.h"

#include <algorithm>

// Column 0 stands at m_left. Each next position adds the width of the sample followed by `pad`
// blanks, while m_colWidth keeps the sample's own width. A negative pad counts as zero. Without an
// engine only column 0 is set and no widths are recorded.
void TStdReport::RepSetCols(const QStringList& samples, int pad, kv::FontStyles style)
{
    m_colPos.assign(1, m_left);
    m_colWidth.clear();
    if (!m_engine) return;
    TPageSurface& s = m_engine->Surface();
    s.SetFont(kv::StyledFont(m_engine->ReportFont(), style, 0));
    const QString blanks(std::max(0, pad), QLatin1Char(' '));
    for (const QString& sample : samples) {
        m_colWidth.push_back(s.TextWidth(sample));
        // Example: samples "Name" and "12.0" with pad 2 give positions left, left+w("Name  ") and
        // that plus w("12.0  ").
        m_colPos.push_back(m_colPos.back() + s.TextWidth(sample + blanks));
    }
    s.SetFont(m_engine->ReportFont());
}

// A second begin without an end is reported and leaves the open table as it is. The default of one
// style makes the first added row a header row in the plain style.
void TStdReport::RepBeginCols()
{
    if (m_inTable) {
        message(QStringLiteral("Error doing cols report"));
        return;
    }
    m_rowStyles.assign(1, 0);
    m_rows.clear();
    m_inTable = true;
}

// The number of styles given is the number of leading rows treated as header rows, capped at the
// row count in printBand.
void TStdReport::RepRowStyles(const std::vector<kv::FontStyles>& styles)
{
    m_rowStyles = styles;
}

void TStdReport::RepAddRow(const QStringList& cells)
{
    // Rows added outside RepBeginCols/RepEndCols are dropped.
    if (m_inTable) m_rows.push_back(cells);
}

// printRow prints column 0 in every band, so bands begin at column 1. shifts[c] is how far column
// c moves left to land inside its band.
void TStdReport::planBands(std::vector<int>& bandStarts, std::vector<int>& shifts) const
{
    const int columns = static_cast<int>(m_colWidth.size());
    shifts.assign(static_cast<std::size_t>(columns), 0);
    bandStarts.assign(1, 1);
    if (columns < 2) return;
    // A column may run into the right margin, never off the paper: it keeps half the margin.
    const TPageGeometry& g = m_engine->Geometry();
    // Example: m_right 1800 and PageWidth 2000 give paperLimit 1900.
    const int paperLimit = m_right + std::max(0, g.PageWidth - m_right) / 2;
    int shift = 0;
    // Column 1 always falls in the first band. The c > bandStarts.back() test keeps at least one
    // column in each band before another can start.
    for (int c = 2; c < columns; ++c) {
        const auto i = static_cast<std::size_t>(c);
        const int start = m_colPos[i] - shift;
        // A column that starts past the right margin (or would leave the paper) starts the next
        // band, where column 1 stands.
        if (c > bandStarts.back() && (start > m_right || start + m_colWidth[i] > paperLimit)) {
            // The shift places column c exactly where column 1 stands, and later columns of the
            // band keep their spacing from it.
            shift = m_colPos[i] - m_colPos[1];
            bandStarts.push_back(c);
        }
        shifts[i] = shift;
    }
}

// Column 0 is always drawn at its own position. Cells missing from a short row are skipped, and
// when first > last only column 0 is printed.
void TStdReport::printRow(const QStringList& row, int first, int last, const std::vector<int>& shifts)
{
    TPageSurface& s = m_engine->Surface();
    const int y = m_engine->PenY();
    if (!row.isEmpty()) s.TextOut(m_colPos[0], y, row[0]);
    for (int c = first; c <= last && c < row.size(); ++c) {
        const int x = m_colPos[static_cast<std::size_t>(c)] - shifts[static_cast<std::size_t>(c)];
        s.TextOut(x, y, row[c]);
    }
}

void TStdReport::printBand(int first, int last, const std::vector<int>& shifts)
{
    // Room is asked for all header rows plus two lines, so the headers and some body rows start on
    // one page in paged mode. Body rows then ask for one line each.
    const std::size_t headers = std::min(m_rowStyles.size(), m_rows.size());
    EnsureRoom(static_cast<double>(headers) + 2);
    const QFont& base = m_engine->ReportFont();
    for (std::size_t r = 0; r < m_rows.size(); ++r) {
        if (r >= headers) EnsureRoom(1);
        m_engine->Surface().SetFont(kv::StyledFont(base, r < headers ? m_rowStyles[r] : 0, 0));
        printRow(m_rows[r], first, last, shifts);
        advance();
    }
    m_engine->Surface().SetFont(base);
    // A blank line separates each band from the next.
    RepNewLine();
}

void TStdReport::RepEndCols()
{
    if (!m_inTable) {
        message(QStringLiteral("Error doing cols report"));
        return;
    }
    m_inTable = false;
    // With no RepSetCols call, m_colPos may be empty; column 0 then stands at the left margin.
    if (m_colPos.empty()) m_colPos.assign(1, m_left); // no RepSetCols: only column 0
    if (m_engine) {
        std::vector<int> starts;
        std::vector<int> shifts;
        planBands(starts, shifts);
        const int columns = static_cast<int>(m_colWidth.size());
        // No widths or a single column: printBand(1, 0) prints column 0 only.
        if (columns <= 1) {
            printBand(1, 0, shifts);
        } else {
            for (std::size_t b = 0; b < starts.size(); ++b) {
                // Each band runs up to the column before the next band's start, and the last band
                // runs to the final column. Example: starts {1, 4} with 7 columns give bands 1–3
                // and 4–6.
                const int last = b + 1 < starts.size() ? starts[b + 1] - 1 : columns - 1;
                printBand(starts[b], last, shifts);
            }
        }
    }
    // The rows are discarded even when no engine was attached and nothing was printed.
    m_rows.clear();
}
