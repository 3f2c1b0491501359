#include "app/TPreviewForm.h"

#include "app/TPageView.h"
#include "services/TFolders.h"
#include "services/TPlacement.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>

TPreviewForm::TPreviewForm(TReportJob job, QPrinter* printer, QWidget* parent)
    : QDialog(parent), m_job(std::move(job)), m_printer(printer)
{
    setObjectName(QStringLiteral("PreviewForm"));
    setWindowTitle(QStringLiteral("Report Preview"));
    setMinimumSize(347, 385);
    m_programFolder = kv::Folders().ProgramDir;
    m_layout.Font = QFont(QStringLiteral("Arial"));
    buildUi();
    resize(700, 800);
    kv::RestorePlacement(this);
}

TPreviewForm::~TPreviewForm() = default;

QAction* TPreviewForm::addButton(const char* name, const QString& text, const QString& hint,
                                 void (TPreviewForm::*slot)())
{
    QAction* a = m_toolBar->addAction(text);
    a->setObjectName(QString::fromLatin1(name));
    a->setToolTip(hint);
    a->setStatusTip(hint);
    connect(a, &QAction::triggered, this, slot);
    return a;
}

void TPreviewForm::buildUi()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("ToolBar"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    addButton("PrintBtn", QStringLiteral("Print"), QStringLiteral("Print"), &TPreviewForm::PrintClick);
    addButton("PrintSetupBtn", QStringLiteral("Setup"), QStringLiteral("Printer Setup"),
              &TPreviewForm::PrintSetupClick);
    addButton("GIFBtn", QStringLiteral("GIF"), QStringLiteral("Write report to a GIF file."),
              &TPreviewForm::GifClick);
    addButton("PDFBtn", QStringLiteral("PDF"), QStringLiteral("Write report to a PDF file."),
              &TPreviewForm::PdfClick);
    addButton("EMailBtn", QStringLiteral("Mail"), QStringLiteral("Send report as email attachment"),
              &TPreviewForm::EMailClick);
    m_toolBar->addSeparator();
    addButton("PrevPageBtn", QStringLiteral("<"), QStringLiteral("Previous page"),
              &TPreviewForm::PrevPageClick);
    addButton("NextPageBtn", QStringLiteral(">"), QStringLiteral("Next page"), &TPreviewForm::NextPageClick);
    addButton("ZoomFullPageBtn", QStringLiteral("Page"), QStringLiteral("View Full Page"),
              &TPreviewForm::ZoomFullPageClick);
    addButton("Zoom100Btn", QStringLiteral("100%"), QStringLiteral("100%"), &TPreviewForm::Zoom100Click);
    m_toolBar->addSeparator();
    addButton("FontBtn", QStringLiteral("Font"), QStringLiteral("Change font"), &TPreviewForm::FontClick);
    addButton("MarginsBtn", QStringLiteral("Margins"), QStringLiteral("Margins on/off"),
              &TPreviewForm::MarginsClick)
        ->setCheckable(true);
    addButton("DefaultMarginsBtn", QStringLiteral("Reset"), QStringLiteral("Reset margins"),
              &TPreviewForm::DefaultMarginsClick);
    m_toolBar->addSeparator();
    addButton("CloseBtn", QStringLiteral("Close"), QStringLiteral("Close"), &TPreviewForm::CloseClick);
    layout->addWidget(m_toolBar);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("ScrollBox"));
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_view = new TPageView;
    m_scroll->setWidget(m_view);
    layout->addWidget(m_scroll, 1);
    connect(m_view, &TPageView::MousePressed, this, &TPreviewForm::GuideMouseDown);
    connect(m_view, &TPageView::MouseMoved, this, &TPreviewForm::GuideMouseMove);
    connect(m_view, &TPageView::MouseReleased, this, &TPreviewForm::GuideMouseUp);

    auto* status = new QStatusBar(this);
    m_panel1 = new QLabel(status);
    m_panel1->setObjectName(QStringLiteral("StatusPanel1"));
    m_panel1->setMinimumWidth(70);
    m_panel2 = new QLabel(status);
    m_panel2->setObjectName(QStringLiteral("StatusPanel2"));
    m_panel2->setMinimumWidth(50);
    status->addWidget(m_panel1);
    status->addWidget(m_panel2, 1);
    layout->addWidget(status);
}

QAction* TPreviewForm::Button(const QString& name) const
{
    return m_toolBar->findChild<QAction*>(name);
}

QString TPreviewForm::StatusText(int panel) const
{
    return panel == 1 ? m_panel1->text() : m_panel2->text();
}

void TPreviewForm::ShowMessage(const QString& text)
{
    if (m_message)
        m_message(text);
    else
        QMessageBox::information(this, QStringLiteral("Kelvista"), text);
}

void TPreviewForm::LoadLayout()
{
    if (m_job.LoadLayout) m_layout = m_job.LoadLayout();
}

void TPreviewForm::StoreLayout()
{
    if (m_job.StoreLayout) m_job.StoreLayout(m_layout);
}

void TPreviewForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    LoadLayout();
    m_printing = false;
    m_current = 0;
    m_guidesShown = false;
    Button(QStringLiteral("MarginsBtn"))->setChecked(false);
    DoReport();
}

void TPreviewForm::closeEvent(QCloseEvent* event)
{
    StoreLayout();
    kv::SavePlacement(this);
    m_pages.clear();
    QDialog::closeEvent(event);
}

void TPreviewForm::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The whole page follows the window's height.
    if (m_layout.Zoom == 1 && !m_pages.empty()) ShowPage();
}

void TPreviewForm::SetupPreviewPage()
{
    m_setup.Layout = m_layout;
    m_setup.Visible = m_job.Visible;
    // The screen's pixels per centimetre; without a screen 32 and a landscape A4 page.
    const double dpiX = logicalDpiX();
    const double dpiY = logicalDpiY();
    if (dpiX <= 0 || dpiY <= 0) {
        ShowMessage(QStringLiteral("Bitmap Device Error... \r\nno screen resolution"));
        m_setup.PxPerCmH = m_setup.PxPerCmV = 32;
        m_setup.PageWidth = int(std::lround(29.7 * 32));
        m_setup.PageHeight = 21 * 32;
        return;
    }
    m_setup.PxPerCmH = dpiX / 2.54;
    m_setup.PxPerCmV = dpiY / 2.54;
    const bool hasPrinter = m_printer && !QPrinterInfo::availablePrinters().isEmpty() &&
                            m_printer->outputFormat() == QPrinter::NativeFormat && m_printer->isValid();
    QRectF area;
    if (hasPrinter) area = m_printer->pageLayout().paintRect(QPageLayout::Millimeter);
    bool usesPrinter = false;
    const auto size = kv::PreviewPageSize(m_setup.PxPerCmH, m_setup.PxPerCmV, hasPrinter, area.width() / 10,
                                          area.height() / 10, &usesPrinter);
    m_setup.PageWidth = size[0];
    m_setup.PageHeight = size[1];
    m_panel2->setText(usesPrinter ? m_printer->printerName() : QStringLiteral("Printer not found"));
}

void TPreviewForm::DoReport()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SetupPreviewPage();
    try {
        m_pages = m_job.RunPreview ? m_job.RunPreview(m_setup) : std::vector<QImage>{};
    } catch (const std::exception& e) {
        ShowMessage(QStringLiteral("Report write error...\r\n") + QString::fromUtf8(e.what()));
    }
    QApplication::restoreOverrideCursor();
    // Every run starts again from the first page.
    m_current = 0;
    ShowPage();
}

void TPreviewForm::ShowPage()
{
    if (m_pages.empty()) {
        m_view->SetPage(QImage());
        m_view->resize(1, 1);
        return;
    }
    m_current = std::min(m_current, PageCount() - 1);
    const QImage& page = m_pages[std::size_t(m_current)];
    if (m_layout.Zoom == 0) {
        m_scroll->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        m_view->resize(page.size());
    } else {
        const int h = m_scroll->viewport()->height();
        const int w = int(std::lround(double(page.width()) / page.height() * h));
        m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        m_view->resize(w, h);
    }
    m_scroll->verticalScrollBar()->setValue(0);
    m_view->SetPage(page);
    Button(QStringLiteral("Zoom100Btn"))->setEnabled(m_layout.Zoom == 1);
    Button(QStringLiteral("ZoomFullPageBtn"))->setEnabled(m_layout.Zoom == 0);
    m_scaleX = double(m_view->width()) / page.width();
    m_scaleY = double(m_view->height()) / page.height();
    RefreshGuides();
}

void TPreviewForm::PrevPageClick()
{
    if (m_current <= 0) return;
    --m_current;
    ShowPage();
}

void TPreviewForm::NextPageClick()
{
    if (m_current >= PageCount() - 1) return;
    ++m_current;
    ShowPage();
}

void TPreviewForm::ZoomFullPageClick()
{
    m_layout.Zoom = 1;
    ShowPage();
}

void TPreviewForm::Zoom100Click()
{
    m_layout.Zoom = 0;
    ShowPage();
}

void TPreviewForm::MarginsClick()
{
    m_guidesShown = !m_guidesShown;
    Button(QStringLiteral("MarginsBtn"))->setChecked(m_guidesShown);
    RefreshGuides();
}

void TPreviewForm::DefaultMarginsClick()
{
    m_layout.Cm = m_job.DefaultCm;
    DoReport();
}

void TPreviewForm::keyPressEvent(QKeyEvent* event)
{
    QScrollBar* bar = m_scroll->verticalScrollBar();
    const int page = m_scroll->viewport()->height();
    switch (event->key()) {
    case Qt::Key_PageUp:
        bar->setValue(bar->value() - page);
        break;
    case Qt::Key_PageDown:
        bar->setValue(bar->value() + page);
        break;
    case Qt::Key_Home:
        bar->setValue(bar->minimum());
        break;
    case Qt::Key_End:
        bar->setValue(bar->maximum());
        break;
    case Qt::Key_Up:
        bar->setValue(bar->value() - bar->singleStep());
        break;
    case Qt::Key_Down:
        bar->setValue(bar->value() + bar->singleStep());
        break;
    default:
        QDialog::keyPressEvent(event);
        return;
    }
    event->accept();
}
