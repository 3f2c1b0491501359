#pragma once
// The clickable units label of formatted edits. A click opens the unit
// picker at the mouse and switches every bound edit to the chosen unit,
// keeping each edit's physical value.
#include <QLabel>
#include <QList>
#include <QPointer>

class TxCustomEdit;

class TFmtEditLabel : public QLabel
{
    Q_OBJECT
public:
    explicit TFmtEditLabel(QWidget* parent = nullptr);
    ~TFmtEditLabel() override;

    /// Adds an edit (each at most once, in order of binding).
    void Bind(TxCustomEdit* edit);
    void Unbind(TxCustomEdit* edit);
    QList<TxCustomEdit*> Edits() const;

    /// Sets every bound edit to unit `index`, then raises each edit's OnUnitsEdited.
    void ApplyUnitChoice(int index);

signals:
    /// The label's own click notification, after the units were handled.
    void OnClick(TFmtEditLabel* sender);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QList<QPointer<TxCustomEdit>> m_edits;
};
