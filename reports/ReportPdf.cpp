// PDF writer of a report: the page engine runs straight on a PDF page, so the
// text stays text.
#include "reports/ReportExport.h"

#include "reports/TPageEngine.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>

namespace kv {

bool WriteReportPdf(TPageEngine& engine, const TReportLayout& layout, const QString& path,
                    const QString& title, QString* error, int dpi)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error) *error = QStringLiteral("Unable to write to %1").arg(path);
        return false;
    }
    int pages = 0;
    {
        QPdfWriter writer(&file);
        writer.setResolution(dpi);
        // The report's own margins are measured from the paper's edge.
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Kelvista"));
        pages = engine.RunToDevice(layout, writer);
    }
    if (pages <= 0 || !file.commit()) {
        file.cancelWriting();
        if (error) *error = QStringLiteral("Unable to write to %1").arg(path);
        return false;
    }
    return true;
}

} // namespace kv
