#include "databases/TSelectLocationForm.h"

#include "files/LocationSearch.h"
#include "files/LocationText.h"
#include "services/TFolders.h"
#include "services/TPlacement.h"
#include "services/TRegistry.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QStatusBar>
#include <QStyle>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>

namespace {

QString qs(const std::string& s)
{
    return QString::fromStdString(s);
}

/// The eleventh row: where the design values come from.
const char* const kSourceCaption = "Source";
const char* const kSourceText = "Estimates derived from monthly station reports 2003-2021";

} // namespace

TSelectLocationForm::TSelectLocationForm(QWidget* parent, const QString& dataDir)
    : QDialog(parent), m_dataDir(dataDir.isEmpty() ? kv::Folders().DataDir : dataDir)
{
    setObjectName(QStringLiteral("SelectLocationForm"));
    setWindowTitle(QStringLiteral("Select Location"));
    m_message = [this](const QString& text) { QMessageBox::warning(this, windowTitle(), text); };
    buildUi();
    const TRegistry& r = kv::AppRegistry();
    m_database = r.ReadString(objectName(), QStringLiteral("Database"), QString());
    m_region = r.ReadString(objectName(), QStringLiteral("Region"), QString());
    m_place = r.ReadString(objectName(), QStringLiteral("Place"), QString());
    kv::RestorePlacement(this);
}

TSelectLocationForm::~TSelectLocationForm() = default;

void TSelectLocationForm::buildUi()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QAction* accept =
        bar->addAction(style()->standardIcon(QStyle::SP_DialogApplyButton), QStringLiteral("&Accept"));
    accept->setObjectName(QStringLiteral("ActionAccept"));
    QAction* cancel =
        bar->addAction(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("&Cancel"));
    cancel->setObjectName(QStringLiteral("ActionCancel"));
    connect(accept, &QAction::triggered, this, &QDialog::accept);
    connect(cancel, &QAction::triggered, this, &QDialog::reject);
    root->addWidget(bar);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(6, 6, 6, 6);
    root->addLayout(body, 1);
    auto* left = new QVBoxLayout;
    body->addLayout(left);
    edSearch = new QLineEdit(this);
    edSearch->setObjectName(QStringLiteral("edSearch"));
    edSearch->setPlaceholderText(QStringLiteral("City (Enter: nearest station)"));
    edSearch->setClearButtonEnabled(true);
    connect(edSearch, &QLineEdit::returnPressed, this, [this] { SearchCity(edSearch->text()); });
    left->addWidget(edSearch);
    cbDatabase = new QComboBox(this);
    cbDatabase->setObjectName(QStringLiteral("cbDatabase"));
    cbRegion = new QComboBox(this);
    cbRegion->setObjectName(QStringLiteral("cbRegion"));
    lbPlaces = new QListWidget(this);
    lbPlaces->setObjectName(QStringLiteral("lbPlaces"));
    lbPlaces->setSortingEnabled(true);
    left->addWidget(cbDatabase);
    left->addWidget(cbRegion);
    left->addWidget(lbPlaces, 1);
    connect(cbDatabase, &QComboBox::textActivated, this, &TSelectLocationForm::SelectDatabase);
    connect(cbRegion, &QComboBox::textActivated, this, &TSelectLocationForm::SelectRegion);
    connect(lbPlaces, &QListWidget::currentRowChanged, this, &TSelectLocationForm::SelectPlace);
    connect(lbPlaces, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

    sgData = new QTableWidget(11, 2, this);
    sgData->setObjectName(QStringLiteral("sgData"));
    sgData->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgData->horizontalHeader()->hide();
    sgData->verticalHeader()->hide();
    sgData->setColumnWidth(0, 100);
    sgData->horizontalHeader()->setStretchLastSection(true);
    sgData->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    for (int r = 0; r < 11; ++r)
        for (int c = 0; c < 2; ++c)
            sgData->setItem(r, c, new QTableWidgetItem);
    // The captions stand from the start; the values come with the first place.
    const std::vector<kv::TLocationRow> captions = kv::LocationRows(kv::TWorldLocation{});
    for (int r = 0; r < static_cast<int>(captions.size()) && r < 10; ++r)
        sgData->item(r, 0)->setText(QString::fromUtf8(captions[r].Caption));
    sgData->item(10, 0)->setText(QString::fromLatin1(kSourceCaption));
    sgData->item(10, 1)->setText(QString::fromLatin1(kSourceText));
    sgData->item(10, 1)->setToolTip(QString::fromLatin1(kSourceText));
    body->addWidget(sgData, 1);

    auto* status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    m_panel1 = new QLabel(status);
    m_panel1->setObjectName(QStringLiteral("StatusPanel1"));
    // 110 pixels at least; wider when "Record 12345 of 12345" needs it in the font used.
    m_panel1->setMinimumWidth(110);
    m_panel2 = new QLabel(status);
    m_panel2->setObjectName(QStringLiteral("StatusPanel2"));
    m_panel2->setMinimumWidth(200);
    status->addWidget(m_panel1);
    status->addWidget(m_panel2, 1);
    root->addWidget(status);
    resize(560, 380);
}

void TSelectLocationForm::SetLocationText(const QString& text)
{
    const QStringList fields = text.split(QLatin1Char(','));
    if (!fields.value(0).trimmed().isEmpty()) m_place = fields.value(0).trimmed();
    if (fields.size() > 1) m_region = fields.value(1).trimmed();
}

QString TSelectLocationForm::StatusText(int panel) const
{
    return panel == 1 ? m_panel1->text() : m_panel2->text();
}

void TSelectLocationForm::fillCombo(QComboBox* box, const std::vector<std::string>& names,
                                    const QString& wanted)
{
    const QSignalBlocker quiet(box);
    box->clear();
    for (const std::string& n : names)
        box->addItem(qs(n));
    const int at = box->findText(wanted);
    box->setCurrentIndex(at >= 0 ? at : 0);
}

void TSelectLocationForm::FormActivate()
{
    m_index = std::make_unique<kv::TRegionIndex>(
        (m_dataDir + QString::fromLatin1(kv::kRegionIndexName)).toStdString());
    fillCombo(cbDatabase, m_index->Databases(), m_database);
    if (cbDatabase->count() == 0) {
        // No index, no databases: said once per activation rather than an empty window.
        m_message(qs(kv::MissingDatabaseMessage("World Locations")));
        return;
    }
    SelectDatabase(cbDatabase->currentText());
}

void TSelectLocationForm::SelectDatabase(const QString& name)
{
    if (!openDatabase(name)) {
        // Nothing changes: the list goes back to the database that is open.
        const QSignalBlocker quiet(cbDatabase);
        cbDatabase->setCurrentIndex(std::max(0, cbDatabase->findText(m_database)));
        return;
    }
    m_database = name;
    fillCombo(cbRegion, m_index->Regions(name.toStdString()), m_region);
    SelectRegion(cbRegion->currentText());
}

bool TSelectLocationForm::openDatabase(const QString& name)
{
    const QString path = m_dataDir + name + QString::fromLatin1(kv::kLocationFileExtension);
    if (!QFileInfo(path).isFile()) {
        m_message(qs(kv::MissingDatabaseMessage(name.toStdString())));
        return false;
    }
    kv::TLocationFileReport report;
    m_places = kv::ReadLocationFile(path.toStdString(), report);
    return true;
}

void TSelectLocationForm::SelectRegion(const QString& name)
{
    m_region = name;
    listPlaces();
}

void TSelectLocationForm::listPlaces()
{
    const int code = m_index->RegionCode(m_database.toStdString(), m_region.toStdString());
    const bool all = m_database == QString::fromLatin1(kv::kAllLocations);
    const QString wanted = m_place;
    {
        const QSignalBlocker quiet(lbPlaces);
        lbPlaces->clear();
        for (std::size_t n : kv::ListLocations(m_places, code, all)) {
            auto* item = new QListWidgetItem(qs(m_places[n].Name));
            item->setData(Qt::UserRole, static_cast<qulonglong>(n));
            lbPlaces->addItem(item);
        }
    }
    if (lbPlaces->count() == 0) return; // the table keeps what it showed
    const QList<QListWidgetItem*> found = lbPlaces->findItems(wanted, Qt::MatchExactly);
    const int row = found.isEmpty() ? 0 : lbPlaces->row(found.first());
    {
        const QSignalBlocker quiet(lbPlaces);
        lbPlaces->setCurrentRow(row);
    }
    SelectPlace(row);
}

void TSelectLocationForm::SelectPlace(int row)
{
    const QListWidgetItem* item = lbPlaces->item(row);
    if (!item) return;
    m_place = item->text();
    showPlace(item->data(Qt::UserRole).toULongLong());
}

void TSelectLocationForm::showPlace(std::size_t record)
{
    if (record >= m_places.size()) return;
    m_record = m_places[record];
    const std::vector<kv::TLocationRow> rows = kv::LocationRows(m_record);
    for (int r = 0; r < static_cast<int>(rows.size()) && r < 10; ++r) {
        sgData->item(r, 0)->setText(QString::fromUtf8(rows[r].Caption));
        sgData->item(r, 1)->setText(qs(rows[r].Value));
    }
    const std::string region =
        m_index->PlaceRegion(m_database.toStdString(), m_region.toStdString(), m_record);
    m_locationText = qs(kv::LocationText(m_record.Name, region));
    m_panel1->setText(QStringLiteral("Record %1 of %2").arg(record + 1).arg(m_places.size()));
    m_panel2->setText(m_locationText);
}

void TSelectLocationForm::SearchCity(const QString& text)
{
    const QString wanted = text.trimmed();
    if (wanted.isEmpty()) return;
    if (!m_citiesLoaded) {
        m_cities.Load((m_dataDir + QString::fromLatin1(kv::kCityListName)).toStdString());
        m_citiesLoaded = true;
    }
    const std::vector<std::size_t> cities = m_cities.Find(wanted.toStdString());
    const QString all = QString::fromLatin1(kv::kAllLocations);
    if (cities.empty() || cbDatabase->findText(all) < 0) {
        m_panel2->setText(QStringLiteral("No place matches \"%1\"").arg(wanted));
        return;
    }
    // The nearest station may lie in another database or region: every place is listed.
    m_region = all;
    SelectDatabase(all);
    if (m_database != all) return;
    const kv::TCity& city = m_cities.Cities()[cities.front()];
    const std::vector<kv::TNearLocation> near =
        kv::NearestLocations(m_places, city.Latitude, city.Longitude, 1);
    if (near.empty()) {
        m_panel2->setText(QStringLiteral("No place matches \"%1\"").arg(wanted));
        return;
    }
    for (int row = 0; row < lbPlaces->count(); ++row) {
        if (lbPlaces->item(row)->data(Qt::UserRole).toULongLong() != near.front().Record) continue;
        lbPlaces->setCurrentRow(row); // shows the place
        lbPlaces->scrollToItem(lbPlaces->item(row), QAbstractItemView::PositionAtCenter);
        break;
    }
    const QLocale c = QLocale::c();
    QString note =
        QStringLiteral("%1 km from %2").arg(c.toString(near.front().DistanceKm, 'f', 0), qs(city.Name));
    if (std::isfinite(city.Elevation))
        note += QStringLiteral(", %1 m %2")
                    .arg(c.toString(std::abs(m_record.Altitude - city.Elevation), 'f', 0),
                         m_record.Altitude >= city.Elevation ? QStringLiteral("higher")
                                                             : QStringLiteral("lower"));
    m_panel2->setText(m_locationText + QStringLiteral(" (") + note + QStringLiteral(")"));
}

void TSelectLocationForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TSelectLocationForm::done(int result)
{
    TRegistry& r = kv::AppRegistry();
    r.WriteString(objectName(), QStringLiteral("Database"), m_database);
    r.WriteString(objectName(), QStringLiteral("Region"), m_region);
    r.WriteString(objectName(), QStringLiteral("Place"), m_place);
    kv::SavePlacement(this);
    m_places.clear(); // the list is freed; the next activation reads the file again
    QDialog::done(result);
}
