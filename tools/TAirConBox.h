#pragma once
// A tool window bound to one item of an air-conditioning model; its status
// bar is in simple mode and tells whether the item's data is sound. The window
// tells its launcher when the item changed, when a row's unit was chosen, when
// a column was widened and when the window was sized, so that the launcher can
// keep what the user set up.
#include "tools/TTechForm.h"

class TAirconItem;

class TAirConBox : public TTechForm
{
    Q_OBJECT
public:
    explicit TAirConBox(QWidget* parent = nullptr);

    TAirconItem* Item() const { return m_item; }

signals:
    /// After every change of the item's data.
    void OnEditAirconItem(TAirConBox* box);
    /// After a click in the grid's units column has been handled; `row` is the grid row.
    void OnAfterRightClick(TAirConBox* box, int row);
    /// After a column of the grid changed its width.
    void OnColWidthsChanged(TAirConBox* box);
    /// After the window changed its size.
    void OnResize(TAirConBox* box);

protected:
    void BindItem(TAirconItem* item) { m_item = item; }
    void resizeEvent(QResizeEvent* event) override;

private:
    TAirconItem* m_item = nullptr;
};
