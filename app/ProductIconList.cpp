#include "app/ProductIconList.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>

namespace {

/// The dragged row carried by a drag of this list; -1 when the data is not ours.
int draggedRow(const QMimeData* data)
{
    if (!data || !data->hasFormat(ProductIconList::kRowMimeType)) return -1;
    bool ok = false;
    const int row = QString::fromLatin1(data->data(ProductIconList::kRowMimeType)).toInt(&ok);
    return ok ? row : -1;
}

} // namespace

ProductIconList::ProductIconList(QWidget* parent) : QListWidget(parent)
{
    setViewMode(QListView::IconMode);
    setIconSize(QSize(32, 32));
    // Room for two lines of caption under each picture.
    setGridSize(QSize(100, 76));
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    // The layout always follows the project's order; a drop reorders the project.
    setMovement(QListView::Static);
    setWordWrap(true);
    setTextElideMode(Qt::ElideRight);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // A static list switches dragging and the viewport's drops off; this one
    // keeps both for its own reordering.
    setDragEnabled(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setContextMenuPolicy(Qt::CustomContextMenu);
}

int ProductIconList::DropIndexAt(const QPoint& pos, int from) const
{
    // Items of one grid row share their top; a drop below an item's bottom is
    // in a later row, a drop within its row right of its centre comes after it.
    int index = 0;
    for (int i = 0; i < count(); ++i) {
        if (i == from) continue;
        const QRect r = visualItemRect(item(i));
        const bool rowBefore = pos.y() >= r.bottom();
        const bool sameRow = pos.y() >= r.top() && pos.y() < r.bottom();
        if (rowBefore || (sameRow && pos.x() > r.center().x())) ++index;
    }
    return index;
}

void ProductIconList::startDrag(Qt::DropActions)
{
    const int row = currentRow();
    if (row < 0 || !item(row)->isSelected()) return;
    auto* mime = new QMimeData;
    mime->setData(kRowMimeType, QByteArray::number(row));
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->setPixmap(item(row)->icon().pixmap(iconSize()));
    drag->setHotSpot(QPoint(iconSize().width() / 2, iconSize().height() / 2));
    // The owner rebuilds the list after a drop, so nothing is removed here
    // whatever the drop reports.
    drag->exec(Qt::MoveAction);
}

void ProductIconList::dragEnterEvent(QDragEnterEvent* event)
{
    if (draggedRow(event->mimeData()) >= 0)
        event->acceptProposedAction();
    else
        event->ignore();
}

void ProductIconList::dragMoveEvent(QDragMoveEvent* event)
{
    if (draggedRow(event->mimeData()) >= 0)
        event->acceptProposedAction();
    else
        event->ignore();
}

void ProductIconList::dropEvent(QDropEvent* event)
{
    const int from = draggedRow(event->mimeData());
    if (from < 0 || from >= count()) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    const int to = DropIndexAt(event->position().toPoint(), from);
    emit ItemMoved(from, to);
}

void ProductIconList::mouseDoubleClickEvent(QMouseEvent* event)
{
    QListWidget::mouseDoubleClickEvent(event);
    emit ListDblClick();
}

void ProductIconList::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete) {
        emit DeletePressed();
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}
