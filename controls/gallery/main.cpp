// controls-gallery: one of each value control, to look at and to try.
// "controls-gallery --screenshot file.png" saves a picture of the window and exits;
// "--units-screenshot file.png" does the same for the units dialog.
#include "controls/TEntryGrid.h"
#include "controls/TFmtEdit.h"
#include "controls/TFmtEditLabel.h"
#include "controls/TSetUnitsForm.h"
#include "controls/TxColGrid.h"
#include "services/TRegistry.h"

#include <QApplication>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <clocale>

namespace {

const QColor kValueColumn(0xfd, 0xfb, 0xe8);

TFmtEdit* addEdit(QFormLayout* form, const QString& caption, const QString& name, TFmtEditLabel** label)
{
    auto* row = new QHBoxLayout;
    auto* edit = new TFmtEdit;
    edit->setObjectName(name);
    edit->setFixedWidth(110);
    edit->setAlignment(Qt::AlignRight);
    row->addWidget(edit);
    *label = new TFmtEditLabel;
    (*label)->setMinimumWidth(50);
    row->addWidget(*label);
    row->addStretch();
    form->addRow(caption, row);
    return edit;
}

QGroupBox* editsBox(QStatusBar* status)
{
    auto* box = new QGroupBox(QStringLiteral("Formatted edits"));
    auto* form = new QFormLayout(box);
    TFmtEditLabel* label = nullptr;
    TFmtEdit* room = addEdit(form, QStringLiteral("Room temperature"), QStringLiteral("edRoomTemp"), &label);
    room->SetUnitsType(utTemperature);
    room->SetUnitsLabel(label);
    room->SetRangeLo(-40);
    room->SetRangeHi(50);
    room->SetValue(2.0);
    TFmtEdit* air =
        addEdit(form, QStringLiteral("Outside air (db/wb)"), QStringLiteral("edOutsideAir"), &label);
    air->SetFormatStr(QStringLiteral("%0.1f/%0.1f"));
    air->SetUnitsType(utTemperature);
    air->SetUnitsLabel(label);
    air->SetRangeLo(-60);
    air->SetRangeHi(90);
    air->SetValue(QStringLiteral("32/21"));
    TFmtEdit* baro =
        addEdit(form, QStringLiteral("Barometric pressure"), QStringLiteral("edBarometer"), &label);
    baro->SetUnitsType(utPressureBar);
    baro->SetUnitsLabel(label);
    baro->SetRangeLo(70);
    baro->SetRangeHi(120);
    baro->SetValue(101.325);
    TFmtEdit* people = addEdit(form, QStringLiteral("People"), QStringLiteral("edPeople"), &label);
    people->SetFormatStr(QStringLiteral("%d"));
    people->SetValue(2);
    label->setText(QStringLiteral("persons"));
    for (TFmtEdit* e : {room, air, baro, people})
        QObject::connect(e, &TxCustomEdit::OnExit, status, [status](TxCustomEdit* edit) {
            status->showMessage(
                QStringLiteral("%1 = %2 (base units)").arg(edit->objectName(), edit->Value().toString()));
        });
    return box;
}

QGroupBox* entryBox(QStatusBar* status)
{
    auto* box = new QGroupBox(QStringLiteral("Entry grid"));
    auto* layout = new QVBoxLayout(box);
    auto* grid = new TEntryGrid;
    grid->setObjectName(QStringLiteral("EntryGrid"));
    grid->SetDefaultRowHeight(22);
    grid->SetColWidths(0, 150);
    grid->SetColWidths(1, 110);
    grid->SetColWidths(2, 60);
    grid->SetColorEditCol(kValueColumn);
    grid->SetLines({QStringLiteral("Property; Value; Units"), QStringLiteral("Length; %0.3f; ; ; 0.01; 500"),
                    QStringLiteral("Zone air; %0.1f/%0.1f; ; PE; -60; 90"),
                    QStringLiteral("Door type; enum; ; Hinged; Sliding; Strip curtain"),
                    QStringLiteral("Heated floor; check"), QStringLiteral("Fans; %d; ; Spin; 0; 12"),
                    QStringLiteral("Description; %S")});
    grid->SetRowUnits(1, utLengthPrim, 0, 1, ft_Fixed, 0, 0);
    grid->SetRowUnits(2, utTemperature, 0, 1, ft_Fixed, 0, 0);
    grid->SetCellValue(1, 1, 6.0);
    grid->SetCellValue(1, 2, QStringLiteral("32/21"));
    grid->SetCellValue(1, 5, 2);
    grid->SetCellValue(1, 6, QStringLiteral("Chiller, 2 doors"));
    grid->SetRowPropertyEditor(
        2,
        [](QVariant& value, void*) {
            value = QStringLiteral("35/24");
            return 1;
        },
        nullptr);
    grid->SetUnitsCallback(FieldGridBase::PickerUnitsCallback());
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setFixedHeight(7 * 22 + 4);
    grid->setObjectName(QStringLiteral("EntryGrid"));
    QObject::connect(grid, &TxCustomGrid::OnDoSetData, status, [status, grid](TxCustomGrid*, int, int row) {
        status->showMessage(
            QStringLiteral("%1 = %2").arg(grid->Cells(0, row), grid->GetCellValue(1, row).toString()));
    });
    layout->addWidget(grid);
    return box;
}

QGroupBox* colBox()
{
    auto* box = new QGroupBox(QStringLiteral("Column grid"));
    auto* layout = new QVBoxLayout(box);
    auto* grid = new TxColGrid;
    grid->setObjectName(QStringLiteral("ColGrid"));
    grid->SetDefaultRowHeight(22);
    grid->SetColorEditCol(kValueColumn);
    grid->SetOptions(grid->Options() | xgoRowMoving);
    grid->SetRowCount(5);
    grid->SetShowItemNumbers(true);
    grid->SetFieldDefs({QStringLiteral("No"), QStringLiteral("Item;%S"),
                        QStringLiteral("Power;%0.3f; kW;;0;500"), QStringLiteral("Temp;%0.1f; °C;;-60;60"),
                        QStringLiteral("Hours;%0.1f;;Spin;0;24;0.5"),
                        QStringLiteral("Kind;enum;;Fan;Heater;Light")});
    grid->SetColWidths(0, 28);
    grid->SetColWidths(1, 120);
    for (int c = 2; c <= 5; ++c)
        grid->SetColWidths(c, 80);
    grid->SetFieldUnits(2, utDutyPrim, 0, 1, ft_Fixed, 0, 0);
    grid->SetFieldUnits(3, utTemperature, 0, 1, ft_Fixed, 0, 0);
    const char* items[] = {"Evaporator fans", "Defrost heaters", "Lights", "Forklift charger"};
    const double kw[] = {0.75, 4.2, 0.36, 1.5};
    const double hours[] = {24, 2, 10, 6.5};
    for (int i = 0; i < 4; ++i) {
        grid->SetCells(1, i + 1, QString::fromLatin1(items[i]));
        grid->SetCellValue(2, i + 1, kw[i]);
        grid->SetCellValue(3, i + 1, i == 1 ? 10.0 : 2.0);
        grid->SetCellValue(4, i + 1, hours[i]);
        grid->SetCellValue(5, i + 1, i == 1 ? 1 : (i == 2 ? 2 : 0));
    }
    grid->SetUnitsCallback(FieldGridBase::PickerUnitsCallback());
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setFixedHeight(5 * 22 + 6);
    layout->addWidget(grid);
    return box;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QStringLiteral("Kelvista"));
    // The gallery keeps its unit choices apart from the user's own.
    kv::OpenRegistries(QDir::temp().filePath(QStringLiteral("kelvista-gallery")),
                       QStringLiteral("controls-gallery"));

    QWidget window;
    window.setWindowTitle(QStringLiteral("Kelvista controls"));
    auto* root = new QVBoxLayout(&window);
    auto* status = new QStatusBar;
    status->setSizeGripEnabled(false);
    auto* top = new QHBoxLayout;
    top->addWidget(editsBox(status));
    top->addWidget(entryBox(status), 1);
    root->addLayout(top);
    root->addWidget(colBox());
    auto* buttons = new QHBoxLayout;
    auto* units = new QPushButton(QStringLiteral("Customise &units..."));
    units->setObjectName(QStringLiteral("UnitsBtn"));
    buttons->addWidget(units);
    buttons->addStretch();
    root->addLayout(buttons);
    root->addWidget(status);
    TSetUnitsForm unitsForm(&window);
    QObject::connect(units, &QPushButton::clicked, &unitsForm, [&unitsForm] { unitsForm.exec(); });
    status->showMessage(QStringLiteral("Click a unit to change it; values keep their physical size."));
    window.resize(900, window.sizeHint().height());
    window.show();

    const QStringList args = QApplication::arguments();
    const int shot = args.indexOf(QStringLiteral("--screenshot"));
    if (shot >= 0 && shot + 1 < args.size()) {
        QTimer::singleShot(300, &window, [&] {
            // Show the helper buttons of one row, as a user selecting it sees them.
            if (auto* grid = window.findChild<TEntryGrid*>(QStringLiteral("EntryGrid"))) {
                grid->setFocus();
                grid->SetCurrentCell(1, 5);
            }
            window.grab().save(args.at(shot + 1));
            QApplication::quit();
        });
    }
    const int unitsShot = args.indexOf(QStringLiteral("--units-screenshot"));
    if (unitsShot >= 0 && unitsShot + 1 < args.size()) {
        QTimer::singleShot(300, &window, [&] {
            unitsForm.show();
            unitsForm.Grid()->setFocus();
            unitsForm.Grid()->SetCurrentCell(1, 46); // Temperature
            QTimer::singleShot(200, &window, [&] {
                unitsForm.grab().save(args.at(unitsShot + 1));
                QApplication::quit();
            });
        });
    }
    return QApplication::exec();
}
