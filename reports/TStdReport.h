#pragma once
// The report builder: the line operations the report content writes with.
// Text, label/value/units lines on three columns, split lines of several
// sizes, and column tables printed in bands that repeat the row labels when
// the columns run past the right margin. Sizes are steps in points added to
// the report font, styles are added to it; every operation restores the font.
// The builder writes on the surface of the page engine that runs it.
#include "core/Units.h"
#include "reports/ReportLayout.h"

#include <QString>
#include <QStringList>

#include <vector>

class TPageEngine;

class TStdReport
{
public:
    /// Called by the page engine at the top of every page: the surface and the column positions.
    void PageBegin(TPageEngine& engine, int left, int top, int col2, int col3, int right);
    /// The engine the builder writes through (set by the runs; null outside a run).
    TPageEngine* Engine() const { return m_engine; }
    void Detach() { m_engine = nullptr; }

    // --- page engine operations, for the report content ---
    void EnsureRoom(double lines);
    void AdvanceLines(int n);
    void NewPage();

    // --- line operations ---
    void RepText(const QString& text, kv::FontStyles style = 0, int sizeStep = 0);
    void RepLine(const QString& label, const QString& value, const QString& units, kv::FontStyles style = 0,
                 int sizeStep = 0, bool rightAlign = false);
    /// `value` (held in unit `fromUnit`) converted to `toUnit` and shown with an automatic format.
    void RepValue(const QString& label, TUnitsType kind, double value, int toUnit, int fromUnit = 0,
                  kv::FontStyles style = 0, int sizeStep = 0, bool rightAlign = false);
    /// Two values of one kind, "a/b", in the format chosen from a.
    void RepValuePair(const QString& label, TUnitsType kind, double a, double b, int toUnit, int fromUnit = 0,
                      kv::FontStyles style = 0, int sizeStep = 0, bool rightAlign = false);
    /// Pieces in their own sizes and styles, one after another, sharing the line's bottom.
    void RepSplitLine(const QStringList& texts, const std::vector<int>& sizes,
                      const std::vector<kv::FontStyles>& styles);
    void RepNewLine();
    /// Closing line: with `rule` a line across the margins first; then the program's title and `version`.
    void RepFooter(bool rule, const QString& version);

    // --- column tables ---
    /// Column positions: 0 at the left margin, each next one the width of the sample before it
    /// followed by `pad` blanks, measured in `style`.
    void RepSetCols(const QStringList& samples, int pad, kv::FontStyles style);
    void RepBeginCols();
    /// The first rows of the table (its header rows) are printed in these styles.
    void RepRowStyles(const std::vector<kv::FontStyles>& styles);
    void RepAddRow(const QStringList& cells);
    void RepEndCols();

    /// Cuts every text to `limit` characters when `limit` ≥ 0 (in the list itself) and returns
    /// the widest in the current font; the earlier on equal widths.
    QString LongestText(QStringList& texts, int limit);

    bool InTable() const { return m_inTable; }
    const std::vector<int>& ColumnPositions() const { return m_colPos; }

private:
    void advance();
    void drawAt(int x, const QString& text, kv::FontStyles style, int sizeStep);
    void message(const QString& text) const;
    /// The first column of every band, and the shift of each column into its band.
    void planBands(std::vector<int>& bandStarts, std::vector<int>& shifts) const;
    void printBand(int first, int last, const std::vector<int>& shifts);
    void printRow(const QStringList& row, int first, int last, const std::vector<int>& shifts);

    TPageEngine* m_engine = nullptr;
    int m_left = 0;
    int m_top = 0;
    int m_col1 = 0;
    int m_col2 = 0;
    int m_col3 = 0;
    int m_right = 0;
    std::vector<int> m_colPos;   ///< px, one more than there are samples (the end of the last column)
    std::vector<int> m_colWidth; ///< px, each sample's own width
    bool m_inTable = false;
    std::vector<QStringList> m_rows;
    std::vector<kv::FontStyles> m_rowStyles;
};
