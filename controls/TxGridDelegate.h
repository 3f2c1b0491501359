#pragma once
// Paints the cells of the system's grids: the text 2 pixels in, the grid's
// own background and grey text per cell, and the selection only where the
// grid wants it shown.
#include <QStyledItemDelegate>

class TxCustomGrid;

class TxGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit TxGridDelegate(TxCustomGrid* grid);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    TxCustomGrid* m_grid;
};
