#pragma once
// The icon list of the Product page: one large icon per product, in the
// project's order, laid out left to right and top to bottom. Items are
// reordered by dragging them within the list; the list does not move them
// itself but tells its owner which product goes where, and the owner moves
// the product in the project and shows the list again.
#include <QListWidget>

class ProductIconList : public QListWidget
{
    Q_OBJECT
public:
    /// The drag format: the dragged row as decimal text.
    static constexpr const char* kRowMimeType = "application/x-kelvista-product-row";

    explicit ProductIconList(QWidget* parent = nullptr);

    /// The position in the list (0 = first) that an item dropped at `pos` (viewport
    /// coordinates) takes, the dragged row `from` left out: the items are ordered top to
    /// bottom, then left to right, and the drop point takes its place among them.
    int DropIndexAt(const QPoint& pos, int from) const;

signals:
    /// An item was dropped: the product at `from` moves to position `to`.
    void ItemMoved(int from, int to);
    /// A double click anywhere on the list.
    void ListDblClick();
    /// The Delete key.
    void DeletePressed();

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
