#pragma once
// The opening editor: how much outside air a door or window lets in, worked
// out from the door traffic (automatic) or given as air changes per hour
// (manual). It edits the opening it is given in place: each field is written
// to the opening as soon as it changes, and the air changes are shown again
// after every change. Cancel puts back the values the opening had when the
// editor opened.
#include <QDialog>
#include <QString>

#include <cstdint>

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class TBox;
class TFmtEdit;
class TLeak;
class TxCustomEdit;

namespace kv {

/// Passages per day, seconds per passage and minutes per day standing open of a usage preset.
struct TUsagePreset
{
    std::int32_t Passages;
    std::int32_t Seconds;
    std::int32_t Minutes;
};

/// The preset of usage 0 Normal, 1 Heavy or 2 Light; null for 3 Specified (and any other value).
const TUsagePreset* UsagePreset(int usage);

/// The doorway group's caption: "Door open 25 mins/day", or with whole hours
/// "Door open 2 hrs 0 mins/day", for the open time passages × seconds plus the minutes standing open.
QString OpenTimeCaption(int passages, int secsPerPassage, int minsStandsOpen);

} // namespace kv

class TLeaksForm : public QDialog
{
    Q_OBJECT
public:
    /// Restores the placement.
    explicit TLeaksForm(QWidget* parent = nullptr);
    ~TLeaksForm() override;

    /// The box and the opening (one of the box's) that the next activation edits.
    void SetLeak(TBox* box, TLeak* leak);
    TLeak* Leak() const { return m_leak; }
    /// Edits `leak` of `box` modally; true on OK (the caller then reads the opening again).
    bool Execute(TBox& box, TLeak& leak);

    QString StatusText() const;

    // The handlers, public so that callers and tests can run them without a modal loop.
    /// All controls from the opening, the caption, the air changes and the enabling; remembers
    /// the opening's values for Cancel.
    void FormActivate();
    void LeakTypeClick(int index);
    void UsageChange(int index);
    void StripCurtainClick();
    void TrafficEditExit(TxCustomEdit* edit);
    void AirChangesExit();
    /// Takes the focused field's value, then OK.
    void AcceptBtnClick();
    /// Stores the seven door defaults from the controls (section "DoorDefaults" of the program's key).
    void DefaultBtnClick();
    /// Reads the door defaults into the controls and the opening.
    void ResetBtnClick();

    /// Anything but OK puts the opening's starting values back; the placement is saved.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// The opening's values this editor changes, as they were at activation.
    struct TLeakValues
    {
        std::uint8_t LeakType = 0;
        double AirChanges = 0;
        bool StripCurtain = false;
        std::uint8_t Usage = 0;
        std::int32_t NPassages = 0;
        std::int32_t SecsPerPassage = 0;
        std::int32_t MinsStandsOpen = 0;
    };

    void buildUi();
    QWidget* buildDoorway();
    TFmtEdit* makeEdit(const char* name, double hi);
    void setLeakTypeButtons(int type);
    void setUsage(int usage);
    void showTraffic();
    void showCaption();
    void showAirChanges();
    void updateEnabling();
    /// Evaluates the opening's height and width again; the error text when that failed.
    QString refreshSize();
    void setStatus(const QString& text);
    static TLeakValues valuesOf(const TLeak& leak);
    static void putValues(TLeak& leak, const TLeakValues& values);

    TBox* m_box = nullptr;
    TLeak* m_leak = nullptr;
    TLeakValues m_start;
    bool m_started = false; ///< m_start holds the values of the opening being edited
    bool m_filling = false; ///< controls are being set from the opening

    QRadioButton* rbAutomatic = nullptr;
    QRadioButton* rbManual = nullptr;
    QButtonGroup* m_leakType = nullptr;
    QGroupBox* gbDoorway = nullptr;
    QCheckBox* cbStripCurtain = nullptr;
    QComboBox* cbUsage = nullptr;
    TFmtEdit* edPassFreq = nullptr;
    TFmtEdit* edPassDuration = nullptr;
    TFmtEdit* edStandsOpen = nullptr;
    TFmtEdit* edAirChanges = nullptr;
    QLabel* m_status = nullptr;
};
