/*
 * Turns a report run into rows that tests can inspect. Record runs a TPageEngine on a
 * TRecordingSurface it owns, keeps the page count and geometry, and passes the drawn texts to
 * RowsOf. RowsOf groups texts by page and y and orders each group by x. RecordedReport then finds
 * rows by their first cell, and PlainContext provides a context with an empty letterhead and a
 * message handler that drops messages.
 */
#include "ReportTestSupport.h"

#include <algorithm>
#include <map>

namespace kv::test {

std::vector<ReportRow> RowsOf(const std::vector<TDrawnText>& texts)
{
    // Ordered map keyed by (page, y), so rows come out page by page, top to bottom.
    std::map<std::pair<int, int>, std::vector<const TDrawnText*>> byLine;
    for (const TDrawnText& t : texts)
        byLine[{t.Page, t.Y}].push_back(&t);
    std::vector<ReportRow> rows;
    for (auto& [key, items] : byLine) {
        // Stable sort keeps texts that share an x in the order they were drawn.
        std::stable_sort(items.begin(), items.end(), [](auto* a, auto* b) { return a->X < b->X; });
        ReportRow r;
        r.Page = key.first;
        r.Y = key.second;
        for (const TDrawnText* t : items) {
            r.Cells << t->Text;
            r.X.push_back(t->X);
        }
        rows.push_back(std::move(r));
    }
    return rows;
}

const ReportRow* RecordedReport::row(const QString& label) const
{
    const int i = indexOf(label);
    return i < 0 ? nullptr : &Rows[static_cast<std::size_t>(i)];
}

int RecordedReport::indexOf(const QString& label, int from) const
{
    // A negative start index is treated as 0.
    for (std::size_t i = static_cast<std::size_t>(std::max(0, from)); i < Rows.size(); ++i)
        if (!Rows[i].Cells.isEmpty() && Rows[i].Cells.front() == label) return static_cast<int>(i);
    return -1;
}

QStringList RecordedReport::lines() const
{
    QStringList out;
    for (const ReportRow& r : Rows)
        out << r.joined();
    return out;
}

RecordedReport Record(TReportContext& context, const TReportLayout& layout, const TPageSetup& setup)
{
    RecordedReport rec;
    // The record owns the surface, so its texts and shapes stay readable after Record returns.
    rec.Surface = std::make_unique<TRecordingSurface>(setup.PxPerCmX);
    TStdReport report;
    TPageEngine engine(context, report);
    rec.Pages = engine.RunToRecording(layout, setup, *rec.Surface);
    rec.Geometry = engine.Geometry();
    rec.Rows = RowsOf(rec.Surface->Texts());
    return rec;
}

TReportContext PlainContext(TReportBody body)
{
    TReportContext c;
    kv::RepStart(c, std::move(body), {}, {}, false);
    // Cleared after RepStart so no letterhead lines come before the body.
    c.Letterhead.clear();
    // Messages are dropped; tests that check them replace ShowMessage after this call.
    c.ShowMessage = [](const QString&) {};
    return c;
}

} // namespace kv::test
