// The text editor's search, replace, line count and printing.
#include "databases/IniFindDialog.h"
#include "databases/IniTextEdit.h"
#include "databases/TIniPadForm.h"

#include <QAbstractTextDocumentLayout>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextBlock>
#include <QTextCursor>

#include <memory>

namespace {

// Page margins and the bands of the header and the footer, millimetres.
constexpr double kLeftMm = 25, kRightMm = 15, kTopMm = 25, kBottomMm = 25, kBandMm = 15;

// Tells whether the selected text is a match, ignoring case unless FindCaseSensitively is set, so
// that ReplaceNext only replaces a selection that really is a hit.
bool sameText(const QString& a, const QString& b, QTextDocument::FindFlags flags)
{
    return a.compare(b, flags.testFlag(QTextDocument::FindCaseSensitively) ? Qt::CaseSensitive
                                                                           : Qt::CaseInsensitive) == 0;
}

} // namespace

bool TIniPadForm::FindNext(const QString& text, QTextDocument::FindFlags flags)
{
    if (text.isEmpty()) return false;
    // When the cursor has a selection, QTextDocument::find starts past it (before it when
    // searching backward), so repeated calls step from one match to the next instead of finding
    // the same one again.
    const QTextCursor found = Editor->document()->find(text, Editor->textCursor(), flags);
    if (found.isNull()) {
        Message("Cannot find \"" + text + "\"");
        return false;
    }
    Editor->setTextCursor(found);
    return true;
}

bool TIniPadForm::ReplaceNext(const QString& text, const QString& with, QTextDocument::FindFlags flags)
{
    QTextCursor cursor = Editor->textCursor();
    if (cursor.hasSelection() && sameText(cursor.selectedText(), text, flags)) {
        // insertText replaces the selection and leaves the cursor after the new text; when going
        // backward, the cursor moves to the start of the replacement so the backward search cannot
        // find text inside what was just inserted.
        cursor.insertText(with);
        if (flags.testFlag(QTextDocument::FindBackward))
            cursor.setPosition(cursor.position() - static_cast<int>(with.size()));
        Editor->setTextCursor(cursor);
    }
    // Without a matching selection nothing is replaced and this only finds, so the first call
    // selects a hit and the next one replaces it.
    return FindNext(text, flags);
}

int TIniPadForm::ReplaceAll(const QString& text, const QString& with, QTextDocument::FindFlags flags)
{
    if (text.isEmpty()) return 0;
    flags &= ~QTextDocument::FindFlags(QTextDocument::FindBackward);
    QTextDocument* doc = Editor->document();
    QTextCursor edit(doc);
    // The edit block on a separate cursor groups every insertion into one undo step.
    edit.beginEditBlock();
    int count = 0;
    QTextCursor found = doc->find(text, 0, flags);
    while (!found.isNull()) {
        found.insertText(with);
        ++count;
        // The next search starts after the inserted text, so a replacement that contains the
        // search text (say "a" replaced by "aa") is not found again and the loop ends.
        found = doc->find(text, found.position(), flags);
    }
    edit.endEditBlock();
    return count;
}

QString TIniPadForm::SearchText() const
{
    const QString find = m_findDialog->FindText();
    return find.isEmpty() ? m_replaceDialog->FindText() : find;
}

void TIniPadForm::ShowSearch(IniFindDialog* dialog, IniFindDialog* other)
{
    // Each window starts with the other's search text when its own is empty.
    if (dialog->FindText().isEmpty()) {
        dialog->SetFindText(other->FindText());
        dialog->SetFlags(other->Flags());
    }
    other->hide();
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void TIniPadForm::FindClick()
{
    ShowSearch(m_findDialog, m_replaceDialog);
}

void TIniPadForm::ReplaceClick()
{
    ShowSearch(m_replaceDialog, m_findDialog);
}

int TIniPadForm::LineCount() const
{
    // Counts text blocks, the lines between line ends, not wrapped screen lines; an empty text
    // still has one block, so the count is 1.
    return Editor->document()->blockCount();
}

void TIniPadForm::LineCountClick()
{
    Message(QString("Line Count: %1").arg(LineCount()));
}

void TIniPadForm::PrintTo(QPrinter& printer)
{
    // With a full page the painter's origin is the paper's corner, so the body rectangle below is
    // placed from the margins by hand.
    printer.setFullPage(true);
    printer.setPageMargins(QMarginsF(kLeftMm, kTopMm, kRightMm, kBottomMm), QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&printer)) {
        Message("Unable to print");
        return;
    }
    // Device pixels per millimetre: at 1200 dpi, 1200 / 25.4 ≈ 47.2, so the 25 mm left margin
    // comes to about 1181 pixels.
    const double mm = printer.resolution() / 25.4;
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const QRectF body(kLeftMm * mm, kTopMm * mm, paper.width() - (kLeftMm + kRightMm) * mm,
                      paper.height() - (kTopMm + kBottomMm) * mm);
    std::unique_ptr<QTextDocument> doc(Editor->document()->clone());
    doc->setDefaultFont(Editor->font());
    doc->documentLayout()->setPaintDevice(&printer);
    // Giving the clone the body's size makes it lay itself out in pages of that size, which
    // pageCount and the page slices below depend on.
    doc->setPageSize(body.size());
    const int pages = std::max(1, doc->pageCount());
    QFont small = Editor->font();
    small.setPointSizeF(8);
    for (int page = 0; page < pages; ++page) {
        if (page > 0) printer.newPage();
        painter.setFont(small);
        // The header band starts 10 mm from the paper's top (the 25 mm margin less the 15 mm band)
        // and is 12 mm high.
        const QRectF header(body.left(), (kTopMm - kBandMm) * mm, body.width(), kBandMm * mm * 0.8);
        painter.drawText(header, Qt::AlignLeft | Qt::AlignTop, QFileInfo(m_fileName).fileName());
        const QRectF footer(body.left(), body.bottom() + (kBottomMm - kBandMm) * mm, body.width(),
                            kBandMm * mm);
        painter.drawText(footer, Qt::AlignHCenter | Qt::AlignTop,
                         QString("Page %1 of %2").arg(page + 1).arg(pages));
        painter.save();
        // Page n shows the laid-out text from n × body height downwards: moving the painter up by
        // that amount puts the slice at the body's top, and the clip rectangle keeps the next
        // page's text off this one.
        painter.translate(body.left(), body.top() - page * body.height());
        doc->drawContents(&painter, QRectF(0, page * body.height(), body.width(), body.height()));
        painter.restore();
    }
    painter.end();
}

void TIniPadForm::PrintClick()
{
    // The printer is made once and kept, so choices from the page setup and print windows carry
    // over to later prints.
    if (!m_printer) m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        // No printer on this machine: the pages go to a PDF file.
        const QString base =
            m_fileName.isEmpty() ? QString("Untitled") : QFileInfo(m_fileName).completeBaseName();
        // The PDF is offered next to the edited file and named after it, or "Untitled" when there
        // is no file name; cancelling the save window prints nothing.
        const QString path = QFileDialog::getSaveFileName(
            this, "Print to PDF", QFileInfo(m_fileName).absolutePath() + "/" + base + ".pdf",
            "PDF files (*.pdf)");
        if (path.isEmpty()) return;
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setOutputFileName(path);
    } else {
        QPrintDialog dialog(m_printer.get(), this);
        if (dialog.exec() != QDialog::Accepted) return;
    }
    PrintTo(*m_printer);
}

void TIniPadForm::PrintSetupClick()
{
    if (!m_printer) m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPageSetupDialog dialog(m_printer.get(), this);
    dialog.exec();
}
