// The equipment breakdown grid of the Internal page and the project's items.
#include "app/TInternalPage.h"

#include "controls/TxColGrid.h"
#include "core/TKelvista.h"

#include <algorithm>

void TInternalPage::ShowEquipment()
{
    if (!Project()) return;
    const std::vector<TEquipItem>& items = Project()->EquipItems;
    // A project may bring more items than the usual rows (from a file): the grid grows so that
    // none is lost at the next solve.
    const int rows = std::max<int>(kEquipRows, static_cast<int>(items.size()));
    EquipGrid->HideEditor();
    EquipGrid->SetRowCount(rows + 1);
    for (int r = 1; r <= rows; ++r) {
        EquipGrid->SetCells(1, r, QString());
        EquipGrid->SetCellValue(2, r, 0.0);
        EquipGrid->SetCellValue(3, r, 0);
    }
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        EquipGrid->SetCells(1, i + 1, QString::fromStdString(items[i].Caption));
        EquipGrid->SetCellValue(2, i + 1, items[i].Power);
        EquipGrid->SetCellValue(3, i + 1, items[i].Usage);
    }
}

void TInternalPage::StoreEquipItems()
{
    if (!Project()) return;
    std::vector<TEquipItem> items;
    for (int r = 1; r < EquipGrid->RowCount(); ++r) {
        const QString caption = EquipGrid->Cells(1, r);
        const double power = EquipGrid->GetCellValue(2, r).toDouble();
        const int usage = EquipGrid->GetCellValue(3, r).toInt();
        // A blank line between items is not an item.
        if (caption.trimmed().isEmpty() && power == 0 && usage == 0) continue;
        items.push_back({caption.toStdString(), power, usage});
    }
    Project()->EquipItems = std::move(items);
}
