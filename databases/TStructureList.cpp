#include "databases/TStructureList.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

TStructureList::TStructureList(QWidget* parent) : QListWidget(parent)
{
    // Rows of icons from the top left, each cell of one grid size, so a moved
    // item snaps into the grid and the order reads top to bottom, left to right.
    setViewMode(QListView::ListMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setIconSize(QSize(32, 32));
    setGridSize(QSize(96, 64));
    setUniformItemSizes(true);
    setWordWrap(true);
    setTextElideMode(Qt::ElideRight);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    setContextMenuPolicy(Qt::CustomContextMenu);
}

void TStructureList::initViewItemOption(QStyleOptionViewItem* option) const
{
    QListWidget::initViewItemOption(option);
    // Large-icon look: the picture above its caption.
    option->decorationPosition = QStyleOptionViewItem::Top;
    option->decorationAlignment = Qt::AlignHCenter | Qt::AlignTop;
    option->displayAlignment = Qt::AlignHCenter | Qt::AlignTop;
}

void TStructureList::mousePressEvent(QMouseEvent* event)
{
    if (onPress && onPress()) {
        event->accept();
        return;
    }
    QListWidget::mousePressEvent(event);
}

void TStructureList::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete && !Editing()) {
        if (onDeleteKey) onDeleteKey();
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

void TStructureList::startDrag(Qt::DropActions supportedActions)
{
    m_dragRow = currentRow();
    QListWidget::startDrag(supportedActions);
    m_dragRow = -1;
}

void TStructureList::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->source() != this) {
        event->ignore();
        return;
    }
    QListWidget::dragMoveEvent(event);
}

int TStructureList::DropRow(const QPoint& pos) const
{
    // The first item whose cell lies after the pointer, rows read top to bottom, then left to right.
    for (int row = 0; row < count(); ++row) {
        const QRect r = visualItemRect(item(row));
        if (pos.y() < r.top()) return row;
        if (pos.y() <= r.bottom() && pos.x() < r.center().x()) return row;
    }
    return count();
}

void TStructureList::dropEvent(QDropEvent* event)
{
    const int from = m_dragRow;
    if (event->source() != this || from < 0) {
        event->ignore();
        return;
    }
    const int to = DropRow(event->position().toPoint());
    // The list's own move is not used: the drag would take the item out when it ends.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    if (!onMove) return;
    // After the drag has finished with the items as they were.
    QTimer::singleShot(0, this, [this, from, to] { onMove(from, to); });
}
