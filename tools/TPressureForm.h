#pragma once
// The barometer: converts between the barometric pressure and the altitude of
// a site through the standard atmosphere, and can take the altitude of a place
// of the world locations. The main window opens it from the room's "Edit
// barometer" button and takes back the pressure and the chosen place's name.
#include "files/WorldLocations.h"

#include <QDialog>
#include <QString>

#include <functional>

class QLabel;
class QToolButton;
class TFmtEdit;
class TRegistry;

class TPressureForm : public QDialog
{
    Q_OBJECT
public:
    /// The location selector: preset with the last location text, shown modally; on OK
    /// returns true with its location text and the chosen place.
    using TLocationChooser = std::function<bool(QString& locationText, kv::TWorldLocation& place)>;

    /// Reads the settings of section "Barometer" of the shared key and the placement.
    explicit TPressureForm(QWidget* parent = nullptr);

    /// Stores p (kPa), computes the altitude and shows both.
    void SetPressure(double p);
    /// Stores a (m), computes the pressure and shows both.
    void SetAltitude(double a);
    double Pressure() const { return m_pressure; }
    double Altitude() const { return m_altitude; }

    /// A place was chosen since the window was last activated.
    bool PlaceChosen() const { return m_placeChosen; }
    const kv::TWorldLocation& Place() const { return m_place; }
    /// "place, region" of the last place chosen, kept for the program run and stored.
    QString LastLocation() const { return m_lastLocation; }

    /// Enables "Search for Location"; without a chooser the button stays disabled.
    void SetLocationChooser(TLocationChooser chooser);
    void SearchBtnClick();
    /// Commits the focused edit, takes both values from the edits, result 1.
    void AcceptBtnClick();

    QString StatusText() const;

    /// Lowest and highest pressure the window takes, kPa.
    static constexpr double kMinPressure = 70;
    static constexpr double kMaxPressure = 120;

    void ReadSettings(const TRegistry& store);
    void WriteSettings(TRegistry& store) const;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUi();
    TFmtEdit* makeEdit(const char* name, int kind, const char* format, double lo, double hi);
    void showValues();
    void setStatus(const QString& text);

    double m_pressure = 101.325;
    double m_altitude = 0;
    bool m_placeChosen = false;
    kv::TWorldLocation m_place;
    QString m_lastLocation;
    QString m_readNote; ///< what reading the settings changed, shown on the first activation
    TLocationChooser m_chooser;
    TFmtEdit* edPressure = nullptr;
    TFmtEdit* edAltitude = nullptr;
    QToolButton* btnSearch = nullptr;
    QLabel* m_status = nullptr;
};
