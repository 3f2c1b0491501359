#pragma once
// The sun dialog: whether a structure's outside face is in the sun, which way
// it faces and the colour of its surface. A sunlit face adds a temperature
// increment to the structure's transmission temperature difference; the status
// line shows it. The dialog edits the structure in place as the controls
// change; Cancel puts back the values it had when the dialog opened.
#include <QDialog>
#include <QString>

#include <cstdint>

class QCheckBox;
class QComboBox;
class QLabel;
class TStructure;

namespace kv {

/// The hint beside the orientation list: "wall facing the sun", "" or "eg. flat roof".
QString OrientationHint(int orientation);
/// The hint beside the surface list, naming surfaces of that colour.
QString SurfaceHint(int surface);

} // namespace kv

class TSunForm : public QDialog
{
    Q_OBJECT
public:
    /// Restores the placement.
    explicit TSunForm(QWidget* parent = nullptr);
    ~TSunForm() override;

    /// The structure the next activation edits.
    void SetStructure(TStructure* s);
    TStructure* Structure() const { return m_structure; }
    /// Edits `s` modally; true on OK (the caller then shows its new sun description).
    bool Execute(TStructure& s);

    QString StatusText() const;

    // The handlers, public so that callers and tests can run them without a modal loop.
    /// The controls from the structure, then the status; remembers the values for Cancel.
    void FormActivate();
    void SunLitClick();
    void OrientationChange();
    void SurfaceChange();
    /// Writes the sun values and the increment to the status line.
    void UpdateStatus();
    void AcceptBtnClick();

    /// Anything but OK puts the structure's starting values back; the placement is saved.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUi();
    void showHints();
    void updateEnabling();

    TStructure* m_structure = nullptr;
    bool m_startSunLit = false;
    std::uint8_t m_startOrientation = 0;
    std::uint8_t m_startSurface = 0;
    bool m_started = false;
    bool m_filling = false;

    QCheckBox* cbSunLit = nullptr;
    QComboBox* cbOrientation = nullptr;
    QComboBox* cbSurface = nullptr;
    QLabel* lbOrientation = nullptr;
    QLabel* lbSurface = nullptr;
    QLabel* lbOrientationHint = nullptr;
    QLabel* lbSurfaceHint = nullptr;
    QLabel* m_status = nullptr;
};
