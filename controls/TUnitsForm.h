#pragma once
// The unit picker: a small borderless list of the unit labels of one
// quantity kind. It closes on a click, Enter or Esc and reports the index
// that is selected then.
#include "core/Units.h"

#include <QDialog>
#include <functional>

class QListWidget;

class TUnitsForm : public QDialog
{
    Q_OBJECT
public:
    explicit TUnitsForm(QWidget* parent = nullptr);

    /// Fills the list with the kind's unit labels and selects `current`; sizes the window to fit.
    void Fill(TUnitsType kind, int current);
    /// The selected unit index (-1 for an empty list).
    int SelectedIndex() const;
    QListWidget* List() const { return m_list; }

    /// Grid-field mode: the function that receives the chosen index when the window closes.
    void SetFieldOwner(std::function<void(int)> owner) { m_fieldOwner = std::move(owner); }

    /// Opens the picker modally at `globalPos`; returns the chosen index (`current` when none).
    static int Execute(TUnitsType kind, int current, const QPoint& globalPos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    QListWidget* m_list = nullptr;
    std::function<void(int)> m_fieldOwner;
};
