#pragma once
// A tool window bound to one item of an air-conditioning model; its status
// bar is in simple mode and tells whether the item's data is sound.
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

protected:
    void BindItem(TAirconItem* item) { m_item = item; }

private:
    TAirconItem* m_item = nullptr;
};
