// The commands of the Product page: add, delete, move, arrange, load to the
// room limit, and the edits of the selected product and the pull-down time.

#include "app/ProductIconList.h"
#include "app/TProductPage.h"
#include "controls/TFmtEdit.h"
#include "core/CoreContext.h"
#include "core/ProductDatabase.h"
#include "core/TKelvista.h"
#include "databases/TProdSelectForm.h"

#include <QMenu>
#include <QMessageBox>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

/// Whether the user changed an edit: its text differs from what the project value
/// `shown` (base units) looks like in the edit's current unit and format.
bool editChanged(TFmtEdit* edit, double shown)
{
    const QString typed = edit->text();
    const QSignalBlocker block(edit);
    edit->SetValue(shown);
    const bool changed = edit->text() != typed;
    edit->setText(typed);
    return changed;
}

/// The edit's value in base units; false when its text is no number.
bool editValue(TFmtEdit* edit, double& out)
{
    bool ok = false;
    out = edit->Value().toDouble(&ok);
    return ok && std::isfinite(out);
}

std::int32_t toMass(double kg)
{
    const double lo = std::numeric_limits<std::int32_t>::min();
    const double hi = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(std::round(kg), lo, hi));
}

} // namespace

void TProductPage::MarkModified()
{
    if (m_modified) m_modified();
}

void TProductPage::Message(const QString& text)
{
    if (m_message)
        m_message(text);
    else
        QMessageBox::information(this, "Kelvista", text);
}

TProdSelectForm& TProductPage::Selector()
{
    // Made at the first Add and kept: its lists show the database as it was then.
    if (!m_selector) m_selector = new TProdSelectForm(window());
    return *m_selector;
}

void TProductPage::ProductDatabaseChanged()
{
    delete m_selector;
    m_selector = nullptr;
}

bool TProductPage::ChooseFromSelector(QString& group, QString& type)
{
    TProdSelectForm& selector = Selector();
    if (selector.exec() != QDialog::Accepted) return false;
    group = selector.SelectedGroup();
    type = selector.SelectedType();
    // OK on an empty database chooses nothing.
    return !type.isEmpty();
}

void TProductPage::AddBtnClick()
{
    if (!HasProject()) return;
    if (m_commit) m_commit();
    QString group;
    QString type;
    const bool chosen = m_choose ? m_choose(group, type) : ChooseFromSelector(group, type);
    if (chosen) AddProduct(group, type);
}

void TProductPage::AddProduct(const QString& group, const QString& type)
{
    if (!HasProject()) return;
    MarkModified();
    TKelvista& project = Project();
    const CalcSettings& s = project.context().settings;
    TProductLoad p;
    p.Group = group.left(255).toStdString();
    p.Name = type.left(255).toStdString();
    p.EnterTemp = s.EnteringProdTemp;
    p.DailyRate = s.DailyProdLoad;
    p.StoredMass = s.TotalProdMass;
    // A product missing from the database is added all the same: its
    // properties stay 0 and food type 0 gives it the "other" bulk density.
    kv::LoadProductProperties(project.context(), p);
    project.Products.push_back(p);
    const int index = static_cast<int>(project.Products.size()) - 1;
    project.DefaultBulkDensity(index);
    ShowList(index);
    ShowContents();
}

void TProductPage::DeleteItemClick()
{
    const int i = SelectedIndex();
    if (i < 0) return;
    auto& products = Project().Products;
    products.erase(products.begin() + i);
    ShowList(std::min(i, static_cast<int>(products.size()) - 1));
    ArrangeItemClick();
    ShowContents();
    MarkModified();
}

void TProductPage::ArrangeItemClick()
{
    ProdListView->doItemsLayout();
    ProdListView->scrollToTop();
}

void TProductPage::MoveProduct(int from, int to)
{
    if (!HasProject()) return;
    auto& products = Project().Products;
    const int n = static_cast<int>(products.size());
    if (from < 0 || from >= n) return;
    to = std::clamp(to, 0, n - 1);
    if (from < to)
        std::rotate(products.begin() + from, products.begin() + from + 1, products.begin() + to + 1);
    else if (to < from)
        std::rotate(products.begin() + to, products.begin() + from, products.begin() + from + 1);
    ShowList(to);
    // The order is part of the project (loads and reports list the products in it).
    if (from != to) MarkModified();
}

void TProductPage::ListContextMenu(const QPoint& pos)
{
    ProdPopup->actions().value(0)->setEnabled(SelectedIndex() >= 0);
    ProdPopup->popup(ProdListView->viewport()->mapToGlobal(pos));
}

void TProductPage::ProductFieldExit(TxCustomEdit* sender)
{
    auto* edit = static_cast<TFmtEdit*>(sender);
    const int i = m_shownIndex;
    if (!HasProject() || i < 0 || i >= static_cast<int>(Project().Products.size())) return;
    TProductLoad& p = Project().Products[static_cast<std::size_t>(i)];
    double x = 0;
    if (edit == edPTi) {
        if (!editChanged(edit, p.EnterTemp) || !editValue(edit, x)) return;
        p.EnterTemp = x;
    } else if (edit == edPLoad) {
        if (!editChanged(edit, p.DailyRate) || !editValue(edit, x)) return;
        p.DailyRate = x;
    } else if (edit == edPTotalMass) {
        if (!editChanged(edit, p.StoredMass) || !editValue(edit, x)) return;
        p.StoredMass = toMass(x);
    } else if (edit == edPBulkDensity) {
        if (!editChanged(edit, p.BulkDensity) || !editValue(edit, x)) return;
        p.BulkDensity = x;
    } else {
        return;
    }
    MarkModified();
    if (edit == edPTotalMass || edit == edPBulkDensity) ShowContents();
}

void TProductPage::PDTimeExit(TxCustomEdit*)
{
    if (!HasProject()) return;
    double x = 0;
    if (!editChanged(edPDTime, Project().PullDownTime) || !editValue(edPDTime, x)) return;
    Project().PullDownTime = static_cast<std::int32_t>(std::lround(x));
    Project().PullDownSecs = Project().PullDownTime * 3600;
    MarkModified();
}

void TProductPage::LoadLimitBtnClick()
{
    if (!HasProject()) return;
    if (m_commit) m_commit();
    const int i = m_shownIndex;
    if (i < 0 || i >= static_cast<int>(Project().Products.size())) return;
    double m = 0;
    double rho = 0;
    if (!editValue(edPTotalMass, m) || !editValue(edPBulkDensity, rho) || rho <= 0) return;
    const double volume = Project().Box->Volume();
    const double limit = Project().context().settings.RoomVolLimit;
    const double r = Project().ProductVolumeRatio;
    // The room volume left below the limit by the other products.
    const double room = volume * (limit - r) + m / rho;
    TProductLoad& p = Project().Products[static_cast<std::size_t>(i)];
    if (room >= 0) {
        p.StoredMass = toMass(room * rho);
    } else {
        p.StoredMass = 0;
        Message("Room is already full with other products.");
    }
    edPTotalMass->SetValue(p.StoredMass);
    MarkModified();
    ShowContents();
}
