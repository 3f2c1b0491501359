#include "tools/TAirConBox.h"

#include "tools/TTechGrid.h"

TAirConBox::TAirConBox(QWidget* parent) : TTechForm(parent)
{
    connect(Grid(), &FieldGridBase::OnAfterRightClick, this,
            [this](FieldGridBase*, int row) { emit OnAfterRightClick(this, row); });
    connect(Grid(), &TxCustomGrid::OnColWidthsChanged, this,
            [this](TxCustomGrid*) { emit OnColWidthsChanged(this); });
}

void TAirConBox::resizeEvent(QResizeEvent* event)
{
    TTechForm::resizeEvent(event);
    emit OnResize(this);
}
