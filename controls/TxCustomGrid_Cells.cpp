// Cell texts, the in-place editor and the stored form of the base grid.
#include "controls/TxCustomGrid.h"
#include "controls/TxInplaceEdit.h"
#include "controls/TxStringGrid.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>

QTableWidgetItem* TxCustomGrid::cellItem(int col, int row, bool create)
{
    const bool fixedRow = row < m_fixedRows;
    const bool fixedCol = col < m_fixedCols;
    if (fixedRow && fixedCol) return nullptr;
    QTableWidgetItem* item = nullptr;
    if (fixedRow) {
        item = horizontalHeaderItem(col - m_fixedCols);
        if (!item && create && col - m_fixedCols < columnCount())
            setHorizontalHeaderItem(col - m_fixedCols, item = new QTableWidgetItem);
    } else if (fixedCol) {
        item = verticalHeaderItem(row - m_fixedRows);
        if (!item && create && row - m_fixedRows < rowCount())
            setVerticalHeaderItem(row - m_fixedRows, item = new QTableWidgetItem);
    } else {
        item = QTableWidget::item(row - m_fixedRows, col - m_fixedCols);
        if (!item && create && row - m_fixedRows < rowCount() && col - m_fixedCols < columnCount())
            setItem(row - m_fixedRows, col - m_fixedCols, item = new QTableWidgetItem);
    }
    return item;
}

QString TxCustomGrid::Cells(int col, int row) const
{
    if (col < 0 || row < 0) return QString();
    if (row < m_fixedRows && col < m_fixedCols) return m_cornerText;
    auto* self = const_cast<TxCustomGrid*>(this);
    const QTableWidgetItem* item = self->cellItem(col, row, false);
    if (!item) return QString();
    // Header items of Qt show a row number when empty: their text lives in a role of ours.
    return item->data(Qt::UserRole).toString();
}

void TxCustomGrid::SetCells(int col, int row, const QString& text)
{
    if (col < 0 || row < 0) return;
    if (row < m_fixedRows && col < m_fixedCols) {
        m_cornerText = text;
        return;
    }
    QTableWidgetItem* item = cellItem(col, row, true);
    if (!item) return;
    item->setData(Qt::UserRole, text);
    item->setText(text);
    if (col == m_editCol && row == m_editRow && m_editorShown && !m_hiding) m_editor->setText(text);
}

void TxCustomGrid::SetRowTexts(int row, const QStringList& texts)
{
    for (int c = 0; c < texts.size() && c < ColCount(); ++c)
        SetCells(c, row, texts.at(c));
}

void TxCustomGrid::DeleteRow(int row)
{
    if (row < m_fixedRows || row >= RowCount()) return;
    HideEditor();
    removeRow(row - m_fixedRows);
}

void TxCustomGrid::MoveRow(int from, int to)
{
    if (from == to || from < m_fixedRows || to < m_fixedRows || from >= RowCount() || to >= RowCount())
        return;
    HideEditor();
    QStringList texts;
    for (int c = 0; c < ColCount(); ++c)
        texts.append(Cells(c, from));
    const int step = to > from ? 1 : -1;
    for (int r = from; r != to; r += step)
        for (int c = 0; c < ColCount(); ++c)
            SetCells(c, r, Cells(c, r + step));
    SetRowTexts(to, texts);
    emit OnRowMoved(this, from, to);
}

void TxCustomGrid::onRowSectionMoved(int, int oldVisual, int newVisual)
{
    if (m_movingRow) return;
    // Keep the header's visual order equal to the logical one and move the data instead.
    m_movingRow = true;
    verticalHeader()->moveSection(newVisual, oldVisual);
    m_movingRow = false;
    MoveRow(oldVisual + m_fixedRows, newVisual + m_fixedRows);
}

bool TxCustomGrid::CellAt(const QPoint& viewportPos, int& col, int& row) const
{
    const int r = rowAt(viewportPos.y());
    const int c = columnAt(viewportPos.x());
    if (r < 0 || c < 0) return false;
    col = c + m_fixedCols;
    row = r + m_fixedRows;
    return true;
}

QRect TxCustomGrid::CellRect(int col, int row) const
{
    return visualRect(model()->index(row - m_fixedRows, col - m_fixedCols));
}

bool TxCustomGrid::EditorMode() const
{
    return m_editorShown;
}

bool TxCustomGrid::CanEditShow(int col, int row) const
{
    if (!(m_options & xgoEditing) || col < m_fixedCols || row < m_fixedRows || col >= ColCount() ||
        row >= RowCount())
        return false;
    if (OnCanEditShow) return OnCanEditShow(const_cast<TxCustomGrid*>(this), col, row);
    return true;
}

void TxCustomGrid::PrepareEditor(TxInplaceEdit* editor, int col, int)
{
    editor->SetFormatStr(EffectiveColFormat(col));
    editor->SetFormatType(ft_Fixed);
    editor->SetRangeLo(0);
    editor->SetRangeHi(0);
}

QString TxCustomGrid::GetEditText(int col, int row) const
{
    return Cells(col, row);
}

void TxCustomGrid::SetEditText(int col, int row, const QString& text)
{
    SetCells(col, row, text);
    emit OnSetEditText(this, col, row, text);
}

void TxCustomGrid::ShowEditor()
{
    const int col = Col();
    const int row = Row();
    if (m_editorShown || !CanEditShow(col, row)) return;
    m_editCol = col;
    m_editRow = row;
    PrepareEditor(m_editor, col, row);
    m_editor->setText(GetEditText(col, row));
    m_editorShown = true;
    placeEditor();
    m_editor->show();
    m_editor->setFocus(Qt::OtherFocusReason);
    m_editor->selectAll();
}

void TxCustomGrid::HideEditor()
{
    if (!m_editorShown || m_hiding) return;
    m_hiding = true;
    m_editor->ValidateEdit();
    const bool changed = m_editor->isModified();
    const int col = m_editCol;
    const int row = m_editRow;
    m_editorShown = false;
    if (m_editor->hasFocus()) setFocus(Qt::OtherFocusReason);
    m_editor->hide();
    if (changed) SetEditText(col, row, m_editor->text());
    m_editor->setModified(false);
    m_hiding = false;
    if (changed) emit OnDoSetData(this, col, row);
}

void TxCustomGrid::placeEditor()
{
    if (!m_editorShown) return;
    m_editor->setGeometry(CellRect(m_editCol, m_editRow).adjusted(1, 1, -1, -1));
}

void TxCustomGrid::onCurrentCellChanged(int row, int col, int, int)
{
    HideEditor();
    if (row < 0 || col < 0) return;
    CellSelected(col + m_fixedCols, row + m_fixedRows);
    if (m_options & xgoAlwaysShowEditor) ShowEditor();
}

void TxCustomGrid::CellSelected(int col, int row)
{
    emit OnSelectCell(this, col, row);
}

void TxCustomGrid::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    const bool printable = !typed.isEmpty() && typed.at(0).isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (m_editorShown && printable) {
        QCoreApplication::sendEvent(m_editor, event);
        return;
    }
    if (!m_editorShown && (printable || event->key() == Qt::Key_F2 || event->key() == Qt::Key_Return ||
                           event->key() == Qt::Key_Enter)) {
        if (CanEditShow(Col(), Row())) {
            ShowEditor();
            if (printable) // the typed character replaces the selected text
                QCoreApplication::sendEvent(m_editor, event);
            return;
        }
    }
    QTableWidget::keyPressEvent(event);
}

void TxCustomGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableWidget::mouseDoubleClickEvent(event);
    ShowEditor();
}

void TxCustomGrid::focusInEvent(QFocusEvent* event)
{
    enterByTab(event->reason());
    QTableWidget::focusInEvent(event);
    viewport()->update();
    if (currentRow() >= 0 && currentColumn() >= 0 && !m_editorShown) CellSelected(Col(), Row());
}

void TxCustomGrid::focusOutEvent(QFocusEvent* event)
{
    QTableWidget::focusOutEvent(event);
    viewport()->update();
}

void TxCustomGrid::scrollContentsBy(int dx, int dy)
{
    QTableWidget::scrollContentsBy(dx, dy);
    placeEditor();
    UpdateHelpers();
    emit OnTopLeftChanged(this);
}

void TxCustomGrid::resizeEvent(QResizeEvent* event)
{
    QTableWidget::resizeEvent(event);
    placeEditor();
    UpdateHelpers();
}

QString TxCustomGrid::DisplayText(int col, int row) const
{
    return Cells(col, row);
}

QColor TxCustomGrid::CellBackground(int, int) const
{
    return palette().color(QPalette::Base);
}

bool TxCustomGrid::CellGreyed(int, int) const
{
    return false;
}

bool TxCustomGrid::ShowsSelection() const
{
    return isEnabled() && (hasFocus() || (m_editor && m_editor->hasFocus()));
}

QVariantMap TxCustomGrid::StoredForm() const
{
    QVariantMap form;
    QVariantList widths;
    QVariantList heights;
    QVariantList formats;
    bool ownWidth = false;
    bool ownHeight = false;
    bool ownFormat = false;
    for (int c = 0; c < ColCount(); ++c) {
        widths.append(ColWidths(c));
        ownWidth |= ColWidths(c) != m_defaultColWidth;
        formats.append(ColFormatStr(c));
        ownFormat |= !ColFormatStr(c).isEmpty();
    }
    for (int r = 0; r < RowCount(); ++r) {
        heights.append(RowHeights(r));
        ownHeight |= RowHeights(r) != m_defaultRowHeight;
    }
    if (ownWidth) form.insert(QStringLiteral("ColWidths"), widths);
    if (ownFormat) form.insert(QStringLiteral("ColFormatStr"), formats);
    if (ownHeight) form.insert(QStringLiteral("RowHeights"), heights);
    return form;
}

void TxCustomGrid::LoadStoredForm(const QVariantMap& form)
{
    const QVariantList widths = form.value(QStringLiteral("ColWidths")).toList();
    for (int c = 0; c < widths.size() && c < ColCount(); ++c)
        SetColWidths(c, widths.at(c).toInt());
    const QVariantList formats = form.value(QStringLiteral("ColFormatStr")).toList();
    for (int c = 0; c < formats.size() && c < ColCount(); ++c)
        SetColFormatStr(c, formats.at(c).toString());
    const QVariantList heights = form.value(QStringLiteral("RowHeights")).toList();
    for (int r = 0; r < heights.size() && r < RowCount(); ++r)
        SetRowHeights(r, heights.at(r).toInt());
}

QVariant TxStringGrid::Objects(int col, int row) const
{
    auto* self = const_cast<TxStringGrid*>(this);
    const QTableWidgetItem* item = self->cellItem(col, row, false);
    return item ? item->data(Qt::UserRole + 1) : QVariant();
}

void TxStringGrid::SetObjects(int col, int row, const QVariant& object)
{
    if (QTableWidgetItem* item = cellItem(col, row, true)) item->setData(Qt::UserRole + 1, object);
}
