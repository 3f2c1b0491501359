// The preview's outputs: the printer (one job per copy), the printer and font
// dialogs, the report as one GIF picture or a PDF file, and its pages mailed
// as GIF attachments.
#include "app/TPreviewForm.h"
#include "services/TMapiControl.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QPageSetupDialog>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <cmath>

TPreviewSetup TPreviewForm::PrinterSetup(QPagedPaintDevice& device) const
{
    TPreviewSetup s;
    s.Layout = m_layout;
    s.Visible = m_job.Visible;
    s.PxPerCmH = device.logicalDpiX() / 2.54;
    s.PxPerCmV = device.logicalDpiY() / 2.54;
    s.PageWidth = device.width();
    s.PageHeight = device.height();
    return s;
}

// The layout is stored and the margin guides are switched off, with their button unchecked, before
// printing starts.
void TPreviewForm::PrintClick()
{
    StoreLayout();
    m_guidesShown = false;
    Button(QStringLiteral("MarginsBtn"))->setChecked(false);
    RefreshGuides();
    Print();
}

bool TPreviewForm::Print()
{
    // Without a printer or a run function nothing is printed and the result is false.
    if (!m_printer || !m_job.RunOnDevice) return false;
    // A copy count of zero or less still prints one copy.
    const int copies = std::max(1, m_printer->copyCount());
    // Each copy is a job of its own: the printer is asked for one copy at a time.
    m_printer->setCopyCount(1);
    bool ok = true;
    try {
        for (int copy = 0; copy < copies; ++copy) {
            m_printer->setDocName(m_job.Title);
            LoadLayout();
            m_printing = true;
            m_job.RunOnDevice(*m_printer, PrinterSetup(*m_printer));
            m_printing = false;
        }
    } catch (const std::exception&) {
        ok = false;
    }
    // Cleared again here because an exception thrown inside RunOnDevice skips the reset inside the
    // loop.
    m_printing = false;
    // The user's copy count is put back whether printing succeeded or failed.
    m_printer->setCopyCount(copies);
    if (!ok) ShowMessage(QStringLiteral("Printer error."));
    return ok;
}

void TPreviewForm::PrintSetupClick()
{
    if (!m_printer) return;
    QPageSetupDialog dialog(m_printer, this);
    // Only an accepted page setup rebuilds the report.
    if (dialog.exec() == QDialog::Accepted) DoReport();
}

void TPreviewForm::FontClick()
{
    QFont font = m_layout.Font;
    bool ok = false;
    // When set, m_chooseFont replaces the Qt font dialog; a cancel in either one leaves the layout
    // untouched.
    if (m_chooseFont)
        ok = m_chooseFont(font);
    else
        font = QFontDialog::getFont(&ok, m_layout.Font, this, QStringLiteral("Report font"));
    if (!ok) return;
    m_layout.Font = font;
    StoreLayout();
    DoReport();
}

bool TPreviewForm::WriteGif(const QString& path)
{
    QString error;
    // All pages go into one file. A missing writer gives the message with an empty error text.
    if (!m_job.WriteGif || !m_job.WriteGif(m_pages, path, &error)) {
        ShowMessage(QStringLiteral("Could not write %1: %2").arg(path, error));
        return false;
    }
    return true;
}

void TPreviewForm::GifClick()
{
    if (m_pages.empty()) return;
    // The dialog's folder and name are kept for as long as the window lives.
    if (m_gifFolder.isEmpty()) m_gifFolder = m_programFolder;
    if (m_gifName.isEmpty()) m_gifName = QStringLiteral("Report.gif");
    // The dialog is asked again only after a reserved name; an empty path (cancel) leaves the
    // loop.
    for (;;) {
        const QString path =
            m_chooseFile
                ? m_chooseFile(m_gifFolder, m_gifName)
                : QFileDialog::getSaveFileName(this, QString(), QDir(m_gifFolder).filePath(m_gifName),
                                               QStringLiteral("GIF Image File (*.gif)"));
        if (path.isEmpty()) return;
        QString chosen = path;
        // A name with no suffix gets ".gif", so "Report" becomes "Report.gif", while "a.png" keeps
        // its own suffix.
        if (QFileInfo(chosen).suffix().isEmpty()) chosen += QStringLiteral(".gif");
        if (kv::IsReservedPictureName(chosen.toStdString())) {
            ShowMessage(QStringLiteral("Sorry, ") + QFileInfo(chosen).fileName() +
                        QStringLiteral(" is a reserved filename"));
            // Shown again with an empty name.
            m_gifName = QStringLiteral("");
            continue;
        }
        // Folder and name are remembered once a name is accepted, even if the write then fails.
        m_gifFolder = QFileInfo(chosen).absolutePath();
        m_gifName = QFileInfo(chosen).fileName();
        WriteGif(chosen);
        return;
    }
}

bool TPreviewForm::WritePdf(const QString& path)
{
    if (!m_job.RunOnDevice) return false;
    // Through a temporary file: a failed run never leaves half a PDF behind.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        ShowMessage(QStringLiteral("Could not write %1: %2").arg(path, file.errorString()));
        return false;
    }
    try {
        QPdfWriter writer(&file);
        writer.setTitle(m_job.Title);
        writer.setCreator(QStringLiteral("Kelvista"));
        // The page is A4 without margins at 600 dpi, so PrinterSetup reads the page size and px/cm
        // of this writer.
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(600);
        m_job.RunOnDevice(writer, PrinterSetup(writer));
    } catch (const std::exception& e) {
        // Drops the temporary file, so the target path stays as it was.
        file.cancelWriting();
        ShowMessage(QStringLiteral("Report write error...\r\n") + QString::fromUtf8(e.what()));
        return false;
    }
    if (!file.commit()) {
        ShowMessage(QStringLiteral("Could not write %1: %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

void TPreviewForm::PdfClick()
{
    if (m_pages.empty()) return;
    // Starts in the last GIF folder, or the program folder, with a fixed name. Nothing is
    // remembered, and no reserved-name check is made.
    const QString folder = m_gifFolder.isEmpty() ? m_programFolder : m_gifFolder;
    const QString name = QStringLiteral("Report.pdf");
    QString path = m_chooseFile ? m_chooseFile(folder, name)
                                : QFileDialog::getSaveFileName(this, QString(), QDir(folder).filePath(name),
                                                               QStringLiteral("PDF File (*.pdf)"));
    if (path.isEmpty()) return;
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".pdf");
    WritePdf(path);
}

QStringList TPreviewForm::WriteMailPages(const QString& folder)
{
    QStringList files;
    for (int i = 0; i < PageCount(); ++i) {
        // One file per page, named by kv::MailPageName(i) in the given folder.
        const QString path = QDir(folder).filePath(QString::fromStdString(kv::MailPageName(i)));
        QString error;
        if (!m_job.WriteGif || !m_job.WriteGif({m_pages[std::size_t(i)]}, path, &error)) {
            ShowMessage(QStringLiteral("Could not write %1: %2").arg(path, error));
            // The first failure returns an empty list; pages written before it stay on disk.
            return {};
        }
        files << path;
    }
    return files;
}

void TPreviewForm::EMailClick()
{
    if (m_pages.empty()) return;
    const QStringList files = WriteMailPages(m_programFolder);
    // An empty list means a page failed to write, so no mail is built.
    if (files.isEmpty()) return;
    TMapiControl mail;
    // The launcher is replaced only when one is configured.
    if (!m_mailLauncher.isEmpty()) mail.SetLauncher(m_mailLauncher);
    mail.SetMessageFunc([this](const QString& text) { ShowMessage(text); });
    mail.Recipients.clear();
    mail.Subject = QStringLiteral("Report...");
    mail.Body = QStringLiteral("Please find our report attached.");
    mail.AttachedFiles = files;
    mail.ShowDialog = true;
    // The page files stay in the folder: the mail program reads them when it sends.
    mail.Send();
}
