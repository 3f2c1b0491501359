// openings-gallery: the opening editor and the sun dialog on a sample freezer
// room (6 × 6 × 3 m at -20 °C, ambient air 32/21), to look at and to try.
// Without arguments it opens the opening editor for the door, then the sun
// dialog for the roof, and prints what each left in the structure.
// "--screenshot prefix" sets a door with a strip curtain and heavy traffic and
// a sunlit flat roof, saves "<prefix>-leaks.png" and "<prefix>-sun.png" and exits.
#include "core/CoreContext.h"
#include "core/SunDescription.h"
#include "core/TBox.h"
#include "core/psy/Psychro.h"
#include "databases/TLeaksForm.h"
#include "databases/TSunForm.h"
#include "services/TRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPixmap>
#include <clocale>
#include <cstdio>
#include <memory>

namespace {

void printDoor(const TLeak& door)
{
    std::printf("door: type %d, usage %d, %d passages of %d s, %d min open, curtain %d, %.3f air changes/h\n",
                door.LeakType, door.Usage, door.NPassages, door.SecsPerPassage, door.MinsStandsOpen,
                door.StripCurtain ? 1 : 0, door.AirChanges);
}

bool saveShot(QWidget& form, const QString& file)
{
    form.show();
    QApplication::processEvents();
    const bool ok = form.grab().save(file);
    form.hide();
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    // The window places go to a scratch store, not the user's.
    kv::OpenRegistries(QDir::tempPath() + QStringLiteral("/openings-gallery"), QStringLiteral("Kelvista"));

    CoreContext context;
    TBox box(context);
    psy::SetState(box.RoomAir, 101.325, -20, 0.9, pmDbRh);
    box.SetDim("length", 6);
    box.SetDim("width", 6);
    box.SetDim("height", 3);
    box.SetZone("Ambient", "32/21");
    box.AddStructure(std::make_unique<TDoor>(box));
    auto* door = static_cast<TDoor*>(box.Structures.back().get());
    box.AddStructure(std::make_unique<TRoof>(box));
    TStructure* roof = box.Structures.back().get();

    TLeaksForm leaks;
    TSunForm sun;
    const QStringList args = QApplication::arguments();
    const int shot = static_cast<int>(args.indexOf(QStringLiteral("--screenshot")));
    if (shot > 0 && shot + 1 < args.size()) {
        door->StripCurtain = true;
        door->Usage = 1; // heavy traffic
        door->NPassages = 180;
        door->SecsPerPassage = 10;
        door->MinsStandsOpen = 20;
        roof->SunLit = true;
        roof->Orientation = 2;
        roof->Surface = 0;
        leaks.SetLeak(&box, door);
        sun.SetStructure(roof);
        const QString prefix = args.at(shot + 1);
        const bool ok = saveShot(leaks, prefix + QStringLiteral("-leaks.png")) &&
                        saveShot(sun, prefix + QStringLiteral("-sun.png"));
        printDoor(*door);
        return ok ? 0 : 1;
    }

    std::printf("opening editor: %s\n", leaks.Execute(box, *door) ? "OK" : "Cancel");
    printDoor(*door);
    std::printf("sun dialog: %s\n", sun.Execute(*roof) ? "OK" : "Cancel");
    std::printf("roof: %s\n", kv::SunDescription(*roof, false).c_str());
    return 0;
}
