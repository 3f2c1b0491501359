#include "controls/TxGridDelegate.h"

#include "controls/TxCustomGrid.h"

#include <QPainter>

TxGridDelegate::TxGridDelegate(TxCustomGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

void TxGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const
{
    const int col = index.column() + m_grid->FixedCols();
    const int row = index.row() + m_grid->FixedRows();
    const bool selected = (option.state & QStyle::State_Selected) && m_grid->ShowsSelection();
    const QPalette& pal = option.palette;
    painter->save();
    painter->fillRect(option.rect, selected ? pal.color(QPalette::Active, QPalette::Highlight)
                                            : m_grid->CellBackground(col, row));
    QColor ink = pal.color(QPalette::Active, QPalette::Text);
    if (selected)
        ink = pal.color(QPalette::Active, QPalette::HighlightedText);
    else if (m_grid->CellGreyed(col, row))
        ink = pal.color(QPalette::Disabled, QPalette::Text);
    painter->setPen(ink);
    painter->setFont(option.font);
    const QRect textRect = option.rect.adjusted(2, 0, -2, 0);
    const QString text =
        option.fontMetrics.elidedText(m_grid->DisplayText(col, row), Qt::ElideRight, textRect.width());
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text);
    painter->restore();
}
