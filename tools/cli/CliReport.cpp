// kelvista-cli report FILE [--summary | --detailed] (--pdf OUT.pdf | --gif OUT.gif | --text):
// solves a project and writes its summary or detailed report as a PDF
// document, as one GIF picture of all pages, or as text: every drawn text on a
// line of its own in page order, pages separated by a form feed.
#include "tools/cli/CliCommands.h"

#include "base/CommandLineReport.h"
#include "base/KvError.h"
#include "base/ini/TMemIniFile.h"
#include "core/TKelvista.h"
#include "reports/ProjectReport.h"
#include "reports/ReportExport.h"
#include "reports/TPageEngine.h"
#include "reports/TStdReport.h"
#include "tools/cli/CliProject.h"

#include <QGuiApplication>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <tuple>

namespace {

enum class Output
{
    None,
    Pdf,
    Gif,
    Text
};

struct ReportOptions
{
    std::string file;
    bool summary = true;
    Output output = Output::None;
    std::string out;
};

int usage()
{
    std::fputs(
        "usage: kelvista-cli report FILE [--summary | --detailed] (--pdf OUT.pdf | --gif OUT.gif | --text)\n",
        stderr);
    return 2;
}

bool setOutput(ReportOptions& o, Output kind, const std::string* path)
{
    if (o.output != Output::None) return false;
    o.output = kind;
    if (path) o.out = *path;
    return true;
}

bool parse(const CliArgs& args, ReportOptions& o)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--summary")
            o.summary = true;
        else if (a == "--detailed")
            o.summary = false;
        else if (a == "--text") {
            if (!setOutput(o, Output::Text, nullptr)) return false;
        } else if ((a == "--pdf" || a == "--gif") && hasValue) {
            if (!setOutput(o, a == "--pdf" ? Output::Pdf : Output::Gif, &args[++i])) return false;
        } else if (!a.empty() && a[0] != '-' && o.file.empty())
            o.file = a;
        else
            return false;
    }
    return !o.file.empty() && o.output != Output::None && (o.output == Output::Text || !o.out.empty());
}

/// Qt's own notes (a missing runtime folder, font fallbacks) are no concern of the user of a
/// command; only its errors are said, as one line of ours.
void qtMessages(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtCriticalMsg || type == QtFatalMsg) kv::Report(kv::ReportKind::Error, text.toStdString());
}

/// A GUI application for fonts and pictures; without a display, the offscreen platform.
std::unique_ptr<QGuiApplication> makeApplication()
{
    qInstallMessageHandler(qtMessages);
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "kelvista-cli";
    static char* argv[] = {name, nullptr};
    auto app = std::make_unique<QGuiApplication>(argc, argv);
    std::setlocale(LC_NUMERIC, "C"); // Qt takes the user's locale; numbers keep "."
    return app;
}

QString reportTitle(const std::string& dataFolder)
{
    const std::string ini = (std::filesystem::path(dataFolder) / "Kelvista.ini").string();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(ini, ec)) return QStringLiteral("Kelvista Report");
    return QString::fromStdString(TMemIniFile(ini).ReadString("Report", "Title", "Kelvista Report"));
}

void printText(const std::vector<TDrawnText>& texts)
{
    int page = 0;
    for (const TDrawnText& t : texts) {
        for (; page < t.Page; ++page)
            std::fputs("\f\n", stdout);
        std::printf("%s\n", t.Text.toUtf8().constData());
    }
}

/// The drawn texts in reading order: page, then line, then left to right.
void sortForReading(std::vector<TDrawnText>& texts)
{
    std::stable_sort(texts.begin(), texts.end(), [](const TDrawnText& a, const TDrawnText& b) {
        return std::tie(a.Page, a.Y, a.X) < std::tie(b.Page, b.Y, b.X);
    });
}

int writeReport(TKelvista& project, const TProjectProperties& props, const ReportOptions& o)
{
    const auto app = makeApplication();
    const std::string data = CliDataFolder();
    const TReportUnits units = kv::MetricReportUnits();
    TReportContext context;
    const QString version = QString::fromStdString(CliSession::programVersion());
    kv::PrepareProjectReport(context, kv::ProjectReportBody(project, units, o.summary, version),
                             reportTitle(data), props, QString::fromStdString(data),
                             QString::fromStdString(data));
    QString failure;
    context.ShowMessage = [&failure](const QString& m) { failure = m; };
    TReportDefaults defaults;
    defaults.RepSetTabs({7.0, 9.0});
    const TReportLayout layout = defaults.Layout();
    TStdReport report;
    TPageEngine engine(context, report);
    bool ok = true;
    QString error;
    if (o.output == Output::Text) {
        TRecordingSurface surface(TPageSetup{}.PxPerCmX);
        engine.RunToRecording(layout, TPageSetup{}, surface);
        std::vector<TDrawnText> texts = surface.Texts();
        sortForReading(texts);
        printText(texts);
    } else if (o.output == Output::Pdf) {
        ok = kv::WriteReportPdf(engine, layout, QString::fromStdString(o.out), context.Titles.value(0),
                                &error);
    } else {
        ok = kv::WriteReportGif(engine.RunToImages(layout, TPageSetup{}), QString::fromStdString(o.out),
                                &error);
    }
    if (!failure.isEmpty()) return kv::Report(kv::ReportKind::Error, failure.toStdString(), 2);
    if (!ok) return kv::Report(kv::ReportKind::Error, error.toStdString(), 2);
    return 0;
}

} // namespace

int RunReportCommand(const CliArgs& args)
{
    ReportOptions o;
    if (!parse(args, o)) return usage();
    try {
        CliSession session;
        if (session.settingsRefused()) return 2;
        CliProjectFile read;
        try {
            read = LoadProjectFile(session, o.file);
        } catch (const EKvError& e) {
            return kv::Report(kv::ReportKind::Error, e.what(), 2);
        }
        if (!read.Project->Solve())
            return kv::Report(kv::ReportKind::Error, "Solve first before report...", 1);
        return writeReport(*read.Project, read.Properties, o);
    } catch (const EKvError& e) {
        return kv::Report(kv::ReportKind::Error, e.what(), 2);
    }
}
