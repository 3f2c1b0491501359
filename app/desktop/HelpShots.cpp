// kv_help_shots: draws the pictures of the manual and the tutorial from the program's own
// windows, the example chiller open in them. Run by scripts/make_help_screenshots.sh
// (under a virtual display), never installed.
//   kv_help_shots EXAMPLE.kvd OUTPUT_FOLDER
#include "app/TMainForm.h"
#include "app/TNewProjectForm.h"
#include "base/KvError.h"
#include "databases/TProdSelectForm.h"
#include "services/TAppStart.h"
#include "tools/AirTool.h"
#include "tools/TAirStateBox.h"
#include "tools/TAirStateDlg.h"

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QMessageBox>
#include <QTabWidget>
#include <QTimer>
#include <clocale>
#include <cstdio>

namespace {

QString g_folder;
bool g_ok = true;

void settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

/// The window's picture as a PNG of few colours: the pictures ship with the program, small.
void save(QWidget* w, const char* name)
{
    settle();
    QImage image = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    image = image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    const QString file = g_folder + "/" + name + ".png";
    if (!image.save(file, "PNG", 9)) {
        std::fprintf(stderr, "kv_help_shots: error: cannot write %s\n", qPrintable(file));
        g_ok = false;
    }
}

void mainWindowShots(const QString& example)
{
    TMainForm form;
    form.SetMessageFunc([](const QString& m) { std::fprintf(stderr, "kv_help_shots: %s\n", qPrintable(m)); });
    form.show();
    form.OpenFile(example);
    auto* pages = form.findChild<QTabWidget*>("PageControl");
    const char* names[] = {"main-room", "main-product", "main-internal", "main-plant"};
    for (int i = 0; i < 4 && pages && i < pages->count(); ++i) {
        pages->setCurrentIndex(i);
        save(&form, names[i]);
    }
    form.SetAskFunc([](const QString&) { return int(QMessageBox::No); }); // nothing to save
    form.close();
}

void dialogShots()
{
    TNewProjectForm newProject;
    newProject.SetTemplateSource([] {
        return QStringList{"Blast Freezer",
                           "Chiller",
                           "Dairy Store",
                           "Freezer",
                           "Fruit Store",
                           "Loading Dock",
                           "Walk-in Cooler with Glass Door"};
    });
    newProject.show();
    settle();
    if (auto* list = newProject.findChild<QListWidget*>())
        if (const auto found = list->findItems("Chiller", Qt::MatchExactly); !found.isEmpty())
            list->setCurrentItem(found.first());
    save(&newProject, "new-project");
    newProject.hide();

    TProdSelectForm products;
    products.show();
    const QStringList groups = products.Groups();
    products.SelectGroup(static_cast<int>(groups.indexOf("Fruit")));
    save(&products, "product-select");
    products.hide();

    TAirStateDlg air;
    kv::StartAirTool(air, {"kelvista-air"});
    if (TAirStateBox* box = air.Box()) {
        save(box, "airstate");
        box->hide();
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName("Kelvista");
    const QStringList args = QApplication::arguments();
    if (args.size() != 3) {
        std::fputs("usage: kv_help_shots EXAMPLE.kvd OUTPUT_FOLDER\n", stderr);
        return 2;
    }
    g_folder = args[2];
    try {
        kv::StartServices();
    } catch (const EKvError& e) {
        std::fprintf(stderr, "kv_help_shots: error: %s\n", e.what());
        return 1;
    }
    mainWindowShots(args[1]);
    dialogShots();
    return g_ok ? 0 : 1;
}
