#pragma once
// Reading a report back from the recording surface: the drawn texts grouped
// into rows (one page, one y), each row's texts in x order.
#include "reports/TPageEngine.h"
#include "reports/TStdReport.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace kv::test {

/// One printed row: its page, its y and its texts left to right.
struct ReportRow
{
    int Page = 0;
    int Y = 0;
    QStringList Cells;
    std::vector<int> X;
    QString joined() const { return Cells.join(QLatin1Char('|')); }
};

/// A report run on a recording surface of the default page (A4 at 96 dpi).
struct RecordedReport
{
    std::unique_ptr<TRecordingSurface> Surface;
    int Pages = 0;
    TPageGeometry Geometry;
    std::vector<ReportRow> Rows;

    /// The first row whose first cell is `label` (null when there is none).
    const ReportRow* row(const QString& label) const;
    /// Every row as "cell|cell|cell", in page order.
    QStringList lines() const;
    /// The index of the first row whose first cell is `label`, -1 when none.
    int indexOf(const QString& label, int from = 0) const;
};

/// Runs `context` with `report` on a recording surface.
RecordedReport Record(TReportContext& context, const TReportLayout& layout,
                      const TPageSetup& setup = TPageSetup{});

/// Groups drawn texts into rows.
std::vector<ReportRow> RowsOf(const std::vector<TDrawnText>& texts);

/// A context with a report body and no letterhead file, no logo and no titles.
TReportContext PlainContext(TReportBody body);

} // namespace kv::test
