#include "app/TProjectPage.h"

#include "controls/Feedback.h"
#include "controls/TFmtEdit.h"
#include "controls/TFmtEditLabel.h"
#include "controls/TxCustomGrid.h"
#include "services/TRegistry.h"

#include <QEvent>
#include <QLabel>
#include <algorithm>
#include <cmath>
#include <exception>

namespace {

const char* const kSettings = "Settings";
/// The property under which an edit keeps its units or caption label.
const char* const kLabelProperty = "kvUnitsLabel";
/// The widest column a stored grid layout may set, pixels.
constexpr int kMaxStoredColWidth = 10000;

} // namespace

TProjectPage::TProjectPage(QWidget* parent) : QWidget(parent) {}

TProjectPage::~TProjectPage() = default;

std::vector<TFmtEdit*> TProjectPage::FmtEdits() const
{
    std::vector<TFmtEdit*> edits;
    for (const TUnitsEdit& u : m_unitsEdits)
        edits.push_back(u.Edit);
    return edits;
}

TFmtEdit* TProjectPage::makeEdit(const char* name, TUnitsType kind, int baseUnit, const char* format,
                                 double lo, double hi, const char* unitsKey)
{
    auto* edit = new TFmtEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setAlignment(Qt::AlignRight);
    edit->SetFormatStr(QString::fromLatin1(format));
    edit->SetRangeLo(lo);
    edit->SetRangeHi(hi);
    QLabel* label = nullptr;
    if (kind != utNone) {
        auto* units = new TFmtEditLabel(this);
        units->setObjectName(QString::fromLatin1(name) + QStringLiteral("Units"));
        units->setCursor(Qt::PointingHandCursor);
        units->setToolTip(QStringLiteral("Click to change the unit"));
        label = units;
        edit->SetUnitsType(kind);
        edit->SetUnitsBase(baseUnit);
        edit->SetUnitsValue(baseUnit);
        edit->SetUnitsLabel(units);
    } else {
        label = new QLabel(this);
    }
    edit->setProperty(kLabelProperty, QVariant::fromValue(static_cast<QObject*>(label)));
    // The display unit starts as the unit the project holds the value in (the watt for the powers).
    m_unitsEdits.push_back({edit, unitsKey ? QString::fromLatin1(unitsKey) : QString(), baseUnit});
    return edit;
}

QLabel* TProjectPage::unitsLabel(TFmtEdit* edit) const
{
    return qobject_cast<QLabel*>(edit->property(kLabelProperty).value<QObject*>());
}

void TProjectPage::onChanged(TFmtEdit* edit, std::function<void(TFmtEdit*)> handler)
{
    connect(edit, &TxCustomEdit::OnExit, this, [this, edit, handler](TxCustomEdit*) {
        // Left without a change, or no project to write into: nothing happens.
        if (!edit->isModified() || !Project()) return;
        edit->setModified(false);
        handler(edit);
    });
}

void TProjectPage::guarded(const std::function<void()>& work)
{
    try {
        work();
    } catch (const std::exception& e) {
        kv::ShowControlMessage(QString::fromUtf8(e.what()), true);
        ShowPage();
    }
}

bool TProjectPage::numberOf(const TFmtEdit* edit, double& value)
{
    bool ok = false;
    const double v = edit->Value().toDouble(&ok);
    if (!ok || !std::isfinite(v)) return false;
    value = v;
    return true;
}

void TProjectPage::show(TFmtEdit* edit, double value)
{
    edit->SetValue(value);
}

QLabel* TProjectPage::caption(const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text);
    if (buddy) label->setBuddy(buddy);
    return label;
}

void TProjectPage::ReadUnits(const TRegistry& store)
{
    for (const TUnitsEdit& u : m_unitsEdits) {
        if (u.Key.isEmpty() || u.Edit->UnitsType() == utNone) continue;
        const int unit = store.ReadInteger(kSettings, u.Key, u.DefaultUnit);
        u.Edit->SetUnitsValue(kv::ClampUnit(u.Edit->UnitsType(), unit));
    }
}

void TProjectPage::WriteUnits(TRegistry& store) const
{
    for (const TUnitsEdit& u : m_unitsEdits)
        if (!u.Key.isEmpty() && u.Edit->UnitsType() != utNone)
            store.WriteInteger(kSettings, u.Key, u.Edit->UnitsValue());
}

void TProjectPage::ApplyUnitSet(bool imperial)
{
    for (const TUnitsEdit& u : m_unitsEdits) {
        const TUnitsType kind = u.Edit->UnitsType();
        // Minutes of a defrost are no matter of metric or imperial: the time keeps its unit.
        if (kind == utNone || kind == utTime) continue;
        const int current = u.Edit->UnitsValue();
        u.Edit->SetUnitsValue(imperial ? kv::ImperialUnit(kind, current) : kv::MetricUnit(kind, current));
    }
}

bool TProjectPage::InUnitSet(bool imperial) const
{
    for (const TUnitsEdit& u : m_unitsEdits) {
        const TUnitsType kind = u.Edit->UnitsType();
        if (kind == utNone || kind == utTime) continue; // kept by ApplyUnitSet in either set
        // Watts among kilowatts are still metric: only the other set's own unit counts against.
        const int unit = u.Edit->UnitsValue();
        const int own = imperial ? kv::ImperialUnit(kind, unit) : kv::MetricUnit(kind, unit);
        const int other = imperial ? kv::MetricUnit(kind, unit) : kv::ImperialUnit(kind, unit);
        if (unit == other && other != own) return false;
    }
    return true;
}

void TProjectPage::readWidths(const TRegistry& store, const QString& section, TxCustomGrid* grid, int first)
{
    for (int c = first; c < grid->ColCount(); ++c) {
        const QString key = QStringLiteral("Col") + QString::number(c);
        // A stored width outside what any screen shows is not the user's: the column keeps its own.
        const int width = store.ReadInteger(section, key, grid->ColWidths(c));
        if (width > 0 && width <= kMaxStoredColWidth) grid->SetColWidths(c, width);
    }
}

void TProjectPage::writeWidths(TRegistry& store, const QString& section, const TxCustomGrid* grid, int first)
{
    for (int c = first; c < grid->ColCount(); ++c)
        store.WriteInteger(section, QStringLiteral("Col") + QString::number(c), grid->ColWidths(c));
}

void TProjectPage::fitColumns(TxCustomGrid* grid)
{
    const int available = grid->viewport()->width();
    const int first = grid->FixedCols();
    // Summed wide: the widths come from the settings store and may be anything an int holds.
    long long total = 0;
    for (int c = first; c < grid->ColCount(); ++c)
        total += grid->ColWidths(c);
    // A grid not laid out yet has no width worth fitting to: the proportions would be lost.
    if (available < 50 || total <= 0) return;
    int used = 0;
    for (int c = first; c < grid->ColCount(); ++c) {
        // The last column takes what rounding left over, so the columns meet the right edge.
        const int w = c + 1 == grid->ColCount()
                          ? available - used
                          : static_cast<int>(std::lround(1.0 * grid->ColWidths(c) * available /
                                                         static_cast<double>(total)));
        grid->SetColWidths(c, std::max(w, 16));
        used += w;
    }
}

void TProjectPage::fitOnResize(TxCustomGrid* grid)
{
    m_fitted.push_back(grid);
    grid->viewport()->installEventFilter(this);
}

bool TProjectPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize)
        for (TxCustomGrid* grid : m_fitted)
            if (grid->viewport() == watched) fitColumns(grid);
    return QWidget::eventFilter(watched, event);
}
