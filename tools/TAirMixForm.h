#pragma once
// The air mixture calculator: a list of air streams (dry bulb/wet bulb and
// dry-air mass flow), the ticked ones mixed adiabatically at the window's
// barometric pressure.
#include <QDialog>

class QLabel;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TFmtEdit;

class TAirMixForm : public QDialog
{
    Q_OBJECT
public:
    explicit TAirMixForm(QWidget* parent = nullptr);

    /// Barometric pressure of the calculation, kPa.
    double Pressure() const { return m_pressure; }
    QString StatusText() const;
    QTreeWidget* Streams() const { return lvStreams; }

    /// A new ticked stream from the air state and air flow edits, then Calculate.
    void AddBtnClick();
    /// Removes the selected stream and selects the one now in its place (or the last).
    void DeleteBtnClick();
    /// Mixes the ticked streams; the mixture edit shows the result as dry bulb/wet bulb.
    void CalculateBtnClick();
    /// The stream's properties in the status bar, its texts in the edits.
    void StreamSelected(QTreeWidgetItem* item);
    void StreamDoubleClicked(QTreeWidgetItem* item);
    /// The mixture's text goes to the air state edit, to be added as a stream.
    void MixtureDoubleClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUi();
    TFmtEdit* makeEdit(const char* name, int kind, const char* format, double lo, double hi,
                       const char* text);
    void setStatus(const QString& text);
    void copyTexts(QTreeWidgetItem* item);

    double m_pressure = 101.325;
    TFmtEdit* edPressure = nullptr;
    TFmtEdit* edAirState = nullptr;
    TFmtEdit* edAirFlow = nullptr;
    TFmtEdit* edMixture = nullptr;
    QTreeWidget* lvStreams = nullptr;
    QToolButton* btnAdd = nullptr;
    QToolButton* btnDelete = nullptr;
    QToolButton* btnCalculate = nullptr;
    QLabel* m_status = nullptr;
};
