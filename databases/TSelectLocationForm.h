#pragma once
// The location selector: picks a place of the world locations (a database, a
// region of it, a place) and shows its design climate data. A city typed in the
// search field selects the weather station nearest to it. The barometer opens
// it to take a place's altitude and design temperatures.
#include "files/RegionIndex.h"
#include "files/WorldCities.h"
#include "files/WorldLocations.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTableWidget;

class TSelectLocationForm : public QDialog
{
    Q_OBJECT
public:
    /// `dataDir` (ending with "/"): where "Regions.idx", the ".wdb" files and "Cities.tsv" lie;
    /// by default the shared data folder.
    explicit TSelectLocationForm(QWidget* parent = nullptr, const QString& dataDir = QString());
    ~TSelectLocationForm() override;

    /// Presets the place (the text's first comma-separated field) and the region (its second).
    void SetLocationText(const QString& text);
    /// "place, region" of the place shown.
    QString LocationText() const { return m_locationText; }
    /// The place shown.
    const kv::TWorldLocation& Record() const { return m_record; }

    /// Where the "not installed" message goes; by default a message box.
    void SetMessageFunc(std::function<void(const QString&)> f) { m_message = std::move(f); }

    /// Loads the index and shows the stored database, region and place (done on activation).
    void FormActivate();
    void SelectDatabase(const QString& name);
    void SelectRegion(const QString& name);
    void SelectPlace(int row);
    /// The station nearest to the first city whose name contains `text`, in the database of
    /// every place; the distance and height difference go to the status bar.
    void SearchCity(const QString& text);

    QComboBox* Databases() const { return cbDatabase; }
    QComboBox* Regions() const { return cbRegion; }
    QListWidget* Places() const { return lbPlaces; }
    QTableWidget* Table() const { return sgData; }
    QString StatusText(int panel) const;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildUi();
    bool openDatabase(const QString& name);
    void listPlaces();
    void showPlace(std::size_t record);
    void fillCombo(QComboBox* box, const std::vector<std::string>& names, const QString& wanted);

    QString m_dataDir;
    std::unique_ptr<kv::TRegionIndex> m_index;
    std::vector<kv::TWorldLocation> m_places;
    kv::TWorldLocation m_record;
    QString m_database, m_region, m_place, m_locationText;
    kv::TCityList m_cities;
    bool m_citiesLoaded = false;
    std::function<void(const QString&)> m_message;
    QComboBox* cbDatabase = nullptr;
    QComboBox* cbRegion = nullptr;
    QListWidget* lbPlaces = nullptr;
    QLineEdit* edSearch = nullptr;
    QTableWidget* sgData = nullptr;
    QLabel* m_panel1 = nullptr;
    QLabel* m_panel2 = nullptr;
};
