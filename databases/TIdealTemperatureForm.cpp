/*
 * Provides the list of room kinds with their suited temperatures and a dialog to pick one:
 * ReadIdealTemperatures parses a file of "name;temperature" lines and falls back to the built-in
 * list, and the form shows the result in a two-column list. Temperatures stay in °C in m_items;
 * FormActivate converts them to the caller's unit each time the dialog is shown, so
 * SetTemperatureUnit takes effect at the next showing. The dialog's result is decided in done,
 * from the selection and the Escape mark rather than the requested code.
 */
#include "databases/TIdealTemperatureForm.h"

#include "base/IniText.h"
#include "base/NumText.h"
#include "core/Units.h"
#include "services/TFolders.h"
#include "services/TPlacement.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

const std::vector<TIdealTemperature>& kv::BuiltInIdealTemperatures()
{
    // Built once on first call and shared by every caller.
    static const std::vector<TIdealTemperature> list = {
        {"Meat Room", -5},   {"Produce Room", 0},   {"General Room", 5},
        {"Bottle Room", 10}, {"Freezer Room", -10},
    };
    return list;
}

std::vector<TIdealTemperature> kv::ReadIdealTemperatures(const std::string& fileName)
{
    std::error_code ec;
    // The error_code form makes a missing or unreadable path a plain false instead of an
    // exception.
    if (!std::filesystem::is_regular_file(fileName, ec)) return kv::BuiltInIdealTemperatures();
    std::vector<TIdealTemperature> items;
    for (const std::string& line : kv::LoadTextLines(fileName)) {
        // A blank line (often left at the end by an editor) is no room kind.
        if (kv::Trim(line).empty()) continue;
        double t = 0;
        // One unreadable temperature discards the whole file, lines already read included; "Meat
        // Room;-5" gives the name from field 1 and -5 from field 2.
        if (!kv::ParseDouble(kv::GetField(2, ';', line), t)) return kv::BuiltInIdealTemperatures();
        items.push_back({kv::GetField(1, ';', line), t});
    }
    // A file holding only blank lines gives an empty list, not the built-in one.
    return items;
}

TIdealTemperatureForm::TIdealTemperatureForm(QWidget* parent, const QString& fileName)
    : QDialog(parent, Qt::Tool)
{
    setObjectName("IdealTemperatureForm");
    setWindowTitle("Ideal Temperature");
    buildUi();
    // An empty name means the list file in the program folder.
    const QString path = fileName.isEmpty() ? kv::Folders().ProgramDir + kv::kIdealTempsFileName : fileName;
    m_items = kv::ReadIdealTemperatures(path.toStdString());
    FillList();
    // Restored after buildUi and FillList so a saved size overrides the sizes set there.
    kv::RestorePlacement(this);
}

TIdealTemperatureForm::~TIdealTemperatureForm() = default;

void TIdealTemperatureForm::buildUi()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    lvTemps = new QTreeWidget(this);
    lvTemps->setObjectName("lvTemps");
    lvTemps->setColumnCount(2);
    lvTemps->setHeaderLabels({"Room Type", "t, C"});
    lvTemps->setRootIsDecorated(false);
    lvTemps->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvTemps->setSelectionMode(QAbstractItemView::SingleSelection);
    lvTemps->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvTemps->setAllColumnsShowFocus(true);
    lvTemps->header()->setStretchLastSection(true);
    lvTemps->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    lvTemps->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lvTemps->setColumnWidth(0, 100);
    layout->addWidget(lvTemps);
    connect(lvTemps, &QTreeWidget::itemDoubleClicked, this, &TIdealTemperatureForm::ListDblClick);
    resize(240, 320);
}

void TIdealTemperatureForm::FillList()
{
    lvTemps->clear();
    for (const TIdealTemperature& item : m_items) {
        // Row i mirrors m_items[i], which FormActivate and SelectedTemperature rely on; the
        // temperature text is filled in by FormActivate.
        auto* line = new QTreeWidgetItem({QString::fromStdString(item.Name), QString()});
        line->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        lvTemps->addTopLevelItem(line);
    }
    if (lvTemps->topLevelItemCount() > 0) lvTemps->setCurrentItem(lvTemps->topLevelItem(0));
    // The room kind column fits the longest name of the delivered list.
    lvTemps->resizeColumnToContents(0);
    lvTemps->setColumnWidth(0, std::max(100, lvTemps->columnWidth(0)));
    // Keeps the window at least 100 pixels wider than the name column.
    resize(std::max(width(), lvTemps->columnWidth(0) + 100), height());
}

void TIdealTemperatureForm::SetTemperatureUnit(int unit)
{
    m_unit = kv::ClampUnit(utTemperature, unit);
}

void TIdealTemperatureForm::FormActivate()
{
    for (int i = 0; i < lvTemps->topLevelItemCount(); ++i) {
        // Indexes match because FillList built one row per item in order.
        const double t = m_items[static_cast<std::size_t>(i)].Temperature;
        lvTemps->topLevelItem(i)->setText(
            1, QString::fromStdString(kv::FormatValue(utTemperature, m_unit, 0, false, "", false, t)));
    }
    lvTemps->headerItem()->setText(1, "t, " + QString::fromStdString(kv::UnitLabel(utTemperature, m_unit)));
    m_cancelMark = false;
}

void TIdealTemperatureForm::showEvent(QShowEvent* event)
{
    FormActivate();
    QDialog::showEvent(event);
    lvTemps->setFocus();
}

double TIdealTemperatureForm::SelectedTemperature() const
{
    const int row = lvTemps->indexOfTopLevelItem(lvTemps->currentItem());
    // No current item gives index -1 and a current but deselected row also gives 0.
    if (row < 0 || !lvTemps->currentItem()->isSelected()) return 0;
    return m_items[static_cast<std::size_t>(row)].Temperature;
}

void TIdealTemperatureForm::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        // The mark makes done report Cancel even with a line selected.
        m_cancelMark = true;
        reject();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void TIdealTemperatureForm::ListDblClick(QTreeWidgetItem* item)
{
    if (item) accept();
}

void TIdealTemperatureForm::done(int)
{
    kv::SavePlacement(this);
    const bool selected = lvTemps->currentItem() && lvTemps->currentItem()->isSelected();
    // Escape or an empty selection gives Rejected whichever code the caller passed.
    QDialog::done(selected && !m_cancelMark ? QDialog::Accepted : QDialog::Rejected);
}
