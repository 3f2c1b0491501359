#pragma once
// The template editor's structure list: large pictures with their captions
// beneath, laid out in rows from the top; captions edited in place; an item
// dragged to a new place moves there (the editor then reorders the box).
#include <QListWidget>
#include <functional>

class TStructureList : public QListWidget
{
public:
    explicit TStructureList(QWidget* parent = nullptr);

    /// A mouse press anywhere in the list, before the list handles it; true when it was used up.
    std::function<bool()> onPress;
    /// An item dragged from row `from` and dropped before the item now at row `to` (to = count: at the end).
    std::function<void(int from, int to)> onMove;
    /// The Delete key while no caption is being edited.
    std::function<void()> onDeleteKey;

    /// The row an item dropped at `pos` (viewport coordinates) lands before, in reading order.
    int DropRow(const QPoint& pos) const;
    /// True while a caption is being edited in place.
    bool Editing() const { return state() == QAbstractItemView::EditingState; }

protected:
    void initViewItemOption(QStyleOptionViewItem* option) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    int m_dragRow = -1;
};
