#pragma once
// The report preview: shows a report as page pictures, pages and zooms,
// lets the user drag the margins and tab columns, change the report font and
// the printer, and prints the report, saves it as a GIF picture or a PDF file
// or mails its pages. Every change of layout, font or printer runs the whole
// report again (DoReport) through the report job it was given.
#include "app/PreviewGuides.h"

#include <QDialog>
#include <QFont>
#include <QImage>
#include <array>
#include <functional>
#include <vector>

class QAction;
class QLabel;
class QPagedPaintDevice;
class QPrinter;
class QScrollArea;
class QToolBar;
class TPageView;

/// The layout the preview edits: the twelve positions in centimetres, zoom and font.
struct TPreviewLayout
{
    std::array<double, kv::kGuideCount> Cm{};
    int Zoom = 0; ///< 0 actual size, 1 whole page
    QFont Font;
};

/// One run of the report: the layout, which guides the report shows, and the page geometry.
struct TPreviewSetup
{
    TPreviewLayout Layout;
    std::array<bool, kv::kGuideCount> Visible{};
    double PxPerCmH = 32; ///< exact; the engine rounds where the layout says so
    double PxPerCmV = 32;
    int PageWidth = 0;
    int PageHeight = 0;
};

/// The report the preview shows, and how to run and store it.
struct TReportJob
{
    QString Title; ///< the first report title: the print job's title
    /// Runs the report onto page pictures of the setup's size; the guides the report shows
    /// are set in `visible`.
    std::function<std::vector<QImage>(const TPreviewSetup&)> RunPreview;
    /// Runs the report onto a printer or PDF writer, one device page per report page.
    std::function<void(QPagedPaintDevice&, const TPreviewSetup&)> RunOnDevice;
    /// Writes pages as one picture, one below the other, in GIF; false with `error` set.
    std::function<bool(const std::vector<QImage>&, const QString& path, QString* error)> WriteGif;
    /// The program's layout: copied in when the preview opens, back when it closes.
    std::function<TPreviewLayout()> LoadLayout;
    std::function<void(const TPreviewLayout&)> StoreLayout;
    /// The built-in positions of "Reset margins".
    std::array<double, kv::kGuideCount> DefaultCm{};
    /// Which guides the report shows.
    std::array<bool, kv::kGuideCount> Visible{true, true, true, true, true, true};
};

class TPreviewForm : public QDialog
{
    Q_OBJECT
public:
    TPreviewForm(TReportJob job, QPrinter* printer, QWidget* parent = nullptr);
    ~TPreviewForm() override;

    /// Runs the report again in preview from page 1 (the guides keep their state).
    void DoReport();

    int PageCount() const { return int(m_pages.size()); }
    int CurrentPage() const { return m_current; }
    const std::vector<QImage>& Pages() const { return m_pages; }
    int ZoomMode() const { return m_layout.Zoom; }
    bool GuidesShown() const { return m_guidesShown; }
    const TPreviewLayout& Layout() const { return m_layout; }
    const TPreviewSetup& Setup() const { return m_setup; }
    TPageView* PageView() const { return m_view; }
    QAction* Button(const QString& name) const;
    QString StatusText(int panel) const;
    /// The shown size over the page picture's size.
    double ScaleX() const { return m_scaleX; }
    double ScaleY() const { return m_scaleY; }

    // The tool bar's commands.
    void PrintClick();
    void PrintSetupClick();
    void GifClick();
    void PdfClick();
    void EMailClick();
    void PrevPageClick();
    void NextPageClick();
    void ZoomFullPageClick();
    void Zoom100Click();
    void FontClick();
    void MarginsClick();
    void DefaultMarginsClick();
    void CloseClick() { close(); }

    /// Prints one job per copy of the printer's copy count; false after "Printer error.".
    bool Print();
    /// Writes the report as a vector PDF file; false with a message when it cannot.
    bool WritePdf(const QString& path);
    /// Writes all pages as one GIF picture; false with a message when it cannot.
    bool WriteGif(const QString& path);
    /// Saves page i as "page" + i + ".gif" in `folder`; the paths, or empty after a failure.
    QStringList WriteMailPages(const QString& folder);

    /// Replaces the file dialogs (tests): told the dialog's folder and proposed name, gives
    /// the chosen path or an empty text for Cancel.
    void SetFileChooser(std::function<QString(const QString& folder, const QString& name)> f)
    {
        m_chooseFile = std::move(f);
    }
    /// Replaces the font dialog (tests): gives true with the chosen font.
    void SetFontChooser(std::function<bool(QFont&)> f) { m_chooseFont = std::move(f); }
    void SetMessageFunc(std::function<void(const QString&)> f) { m_message = std::move(f); }
    /// The folder of the mailed pages and of the first GIF dialog; the program folder by default.
    void SetProgramFolder(const QString& folder) { m_programFolder = folder; }
    /// The mail launcher (tests pass a fake one).
    void SetMailLauncher(const QString& program) { m_mailLauncher = program; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildUi();
    QAction* addButton(const char* name, const QString& text, const QString& hint,
                       void (TPreviewForm::*slot)());
    void SetupPreviewPage();
    TPreviewSetup PrinterSetup(QPagedPaintDevice& device) const;
    void ShowPage();
    void RefreshGuides();
    kv::TGuideSet ShownGuides() const;
    void ShowMessage(const QString& text);
    void StoreLayout();
    void LoadLayout();
    // Guide dragging (TPreviewForm_Guides.cpp).
    void GuideMouseDown(QPoint pos, Qt::MouseButton button);
    void GuideMouseMove(QPoint pos, Qt::MouseButtons buttons);
    void GuideMouseUp(QPoint pos);

    TReportJob m_job;
    QPrinter* m_printer = nullptr;
    TPreviewLayout m_layout;
    TPreviewSetup m_setup;
    std::vector<QImage> m_pages;
    int m_current = 0;
    bool m_guidesShown = false;
    int m_dragged = -1;
    bool m_printing = false;
    double m_scaleX = 1;
    double m_scaleY = 1;
    QToolBar* m_toolBar = nullptr;
    QScrollArea* m_scroll = nullptr;
    TPageView* m_view = nullptr;
    QLabel* m_panel1 = nullptr;
    QLabel* m_panel2 = nullptr;
    QString m_programFolder;
    QString m_gifFolder;
    QString m_gifName;
    QString m_mailLauncher;
    std::function<QString(const QString&, const QString&)> m_chooseFile;
    std::function<bool(QFont&)> m_chooseFont;
    std::function<void(const QString&)> m_message;
};
