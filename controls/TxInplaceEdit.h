#pragma once
// The grid's in-place editor: a formatted edit without border or tab stop
// whose format starts as "%S". Enter commits the cell; leaving the editor
// commits it too, so a value being typed is never lost.
#include "controls/TxCustomEdit.h"

class TxCustomGrid;

class TxInplaceEdit : public TxCustomEdit
{
    Q_OBJECT
public:
    explicit TxInplaceEdit(TxCustomGrid* grid);
    /// The grid whose cell this editor edits.
    TxCustomGrid* Grid() const { return m_grid; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    /// The editor gives up the focus with its clamped text; the grid keeps the cell.
    void KeepFocus() override {}

private:
    TxCustomGrid* m_grid;
};
