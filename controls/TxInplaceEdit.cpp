#include "controls/TxInplaceEdit.h"

#include "controls/TxCustomGrid.h"

#include <QFocusEvent>
#include <QKeyEvent>

TxInplaceEdit::TxInplaceEdit(TxCustomGrid* grid) : TxCustomEdit(grid->viewport()), m_grid(grid)
{
    setObjectName(QStringLiteral("InplaceEdit"));
    setFrame(false);
    setFocusPolicy(Qt::ClickFocus);
    SetFormatStr(QStringLiteral("%S"));
    hide();
}

void TxInplaceEdit::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (ValidateEdit()) m_grid->HideEditor();
        event->accept();
        return;
    case Qt::Key_Escape:
        if (!isModified()) {
            m_grid->HideEditor();
            event->accept();
            return;
        }
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // Moving to another cell closes the editor through the grid.
        m_grid->setFocus(Qt::OtherFocusReason);
        m_grid->keyPressEvent(event);
        return;
    default:
        break;
    }
    TxCustomEdit::keyPressEvent(event);
}

void TxInplaceEdit::focusOutEvent(QFocusEvent* event)
{
    const bool modified = isModified();
    QLineEdit::focusOutEvent(event);
    setModified(modified);
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason) return;
    m_grid->HideEditor();
}
