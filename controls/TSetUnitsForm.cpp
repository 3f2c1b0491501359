#include "controls/TSetUnitsForm.h"

#include "base/KvError.h"
#include "controls/TEntryGrid.h"
#include "core/FmtRules.h"
#include "services/TRegistry.h"

#include <QAction>
#include <QHeaderView>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

TSetUnitsForm::TSetUnitsForm(QWidget* parent, TRegistry* store)
    : QDialog(parent), m_store(store ? store : &kv::SharedRegistry())
{
    setObjectName(QStringLiteral("SetUnitsForm"));
    setWindowTitle(QStringLiteral("Customise Units"));
    buildUi();
    Load();
}

TSetUnitsForm::~TSetUnitsForm()
{
    try {
        Save();
    } catch (const EKvError&) {
        // A store that cannot be written loses the choices of this run only.
    }
}

void TSetUnitsForm::buildUi()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_toolBar = new QToolBar(this);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto add = [this](const QString& text, const char* name, void (TSetUnitsForm::*slot)()) {
        QAction* a = m_toolBar->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, slot);
    };
    add(QStringLiteral("&Metric"), "MetricBtn", &TSetUnitsForm::MetricClick);
    add(QStringLiteral("&Imperial"), "ImperialBtn", &TSetUnitsForm::ImperialClick);
    m_toolBar->addSeparator();
    add(QStringLiteral("&Accept"), "AcceptBtn", &TSetUnitsForm::AcceptClick);
    add(QStringLiteral("&Cancel"), "CancelBtn", &TSetUnitsForm::CancelClick);
    layout->addWidget(m_toolBar);
    m_grid = new TEntryGrid(this);
    m_grid->setObjectName(QStringLiteral("UnitsGrid"));
    m_grid->SetColCount(2);
    m_grid->SetDefaultRowHeight(20);
    m_grid->SetScrollBars(ssVertical);
    m_grid->SetColWidths(0, 200);
    m_grid->SetColWidths(1, 110);
    m_grid->SetColorEditCol(QColor(0xfd, 0xfb, 0xe8));
    m_grid->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_grid, 1);
    m_status = new QStatusBar(this);
    m_status->setSizeGripEnabled(false);
    layout->addWidget(m_status);
    connect(m_grid, &TxCustomGrid::OnSelectCell, this, [this](TxCustomGrid*, int col, int row) {
        if (col >= 1) showConversion(row);
    });
    connect(m_grid, &TxCustomGrid::OnDoSetData, this,
            [this](TxCustomGrid*, int, int row) { showConversion(row); });
    resize(360, 480);
}

bool TSetUnitsForm::ShowsKind(TUnitsType kind) const
{
    return kind != utNone && kind != utEnergyPerVol;
}

TUnitsType TSetUnitsForm::RowKind(int row) const
{
    return row >= 1 && row <= m_rowKinds.size() ? m_rowKinds.at(row - 1) : utNone;
}

void TSetUnitsForm::Load()
{
    const QString section = StorageSection();
    for (int k = 0; k < KindCount; ++k) {
        const auto kind = static_cast<TUnitsType>(k);
        const int metric = kv::MetricUnit(kind, 0);
        m_units[k] = kv::ClampUnit(kind, m_store->ReadInteger(section, DisplayName(kind), metric));
    }
    FillGrid();
    for (int c = 0; c < 2; ++c)
        m_grid->SetColWidths(
            c, m_store->ReadInteger(section, QStringLiteral("ColWidth %1").arg(c), m_grid->ColWidths(c)));
}

void TSetUnitsForm::Save()
{
    const QString section = StorageSection();
    for (int k = 0; k < KindCount; ++k)
        m_store->WriteInteger(section, DisplayName(static_cast<TUnitsType>(k)), m_units[k]);
    for (int c = 0; c < 2; ++c)
        m_store->WriteInteger(section, QStringLiteral("ColWidth %1").arg(c), m_grid->ColWidths(c));
    m_store->UpdateFile();
}

void TSetUnitsForm::FillGrid()
{
    m_rowKinds.clear();
    QStringList lines{QStringLiteral("Property; Units")};
    for (int k = 0; k < KindCount; ++k) {
        const auto kind = static_cast<TUnitsType>(k);
        if (!ShowsKind(kind)) continue;
        m_rowKinds.append(kind);
        lines.append(DisplayName(kind) + QStringLiteral("; enum"));
    }
    m_grid->SetLines(lines);
    for (int row = 1; row <= m_rowKinds.size(); ++row) {
        const TUnitsType kind = m_rowKinds.at(row - 1);
        QStringList labels;
        for (int u = 0; u < kv::UnitCount(kind); ++u)
            labels.append(QString::fromStdString(kv::UnitLabel(kind, u)));
        m_grid->SetRowEnumStrings(row, labels);
        m_grid->SetCellValue(1, row, m_units[kind]);
    }
}

void TSetUnitsForm::SetUnits(const TUnitsArray& units)
{
    m_units = units;
    FillGrid();
}

void TSetUnitsForm::setUnitSet(bool metric)
{
    for (int k = 0; k < KindCount; ++k) {
        const auto kind = static_cast<TUnitsType>(k);
        if (kind == utProportion) continue;
        m_units[k] = metric ? kv::MetricUnit(kind, m_units[k]) : kv::ImperialUnit(kind, m_units[k]);
    }
    FillGrid();
}

void TSetUnitsForm::MetricClick()
{
    setUnitSet(true);
}

void TSetUnitsForm::ImperialClick()
{
    setUnitSet(false);
}

void TSetUnitsForm::AcceptClick()
{
    m_grid->HideEditor();
    for (int row = 1; row <= m_rowKinds.size(); ++row) {
        const int chosen = m_grid->GetCellValue(1, row).toInt();
        if (chosen >= 0) m_units[m_rowKinds.at(row - 1)] = chosen;
    }
    accept();
}

void TSetUnitsForm::CancelClick()
{
    m_units = m_saved;
    FillGrid();
    reject();
}

void TSetUnitsForm::showEvent(QShowEvent* event)
{
    m_saved = m_units;
    QDialog::showEvent(event);
}

void TSetUnitsForm::showConversion(int row)
{
    const TUnitsType kind = RowKind(row);
    if (kind == utNone) return;
    const int chosen = std::max(0, m_grid->GetCellValue(1, row).toInt());
    const TUnitConversion uc = kv::UnitConversion(kind, chosen, 0);
    try {
        QString text =
            QStringLiteral("From %1 to %2  X ")
                .arg(QString::fromStdString(kv::UnitLabel(kind, 0)), QString::fromStdString(uc.Label)) +
            QString::fromStdString(kv::FormatNumbers(uc.Format, {uc.Factor}));
        if (uc.Offset != 0) text += QString::fromStdString(kv::FormatNumbers(" + %0.4g", {uc.Offset}));
        m_status->showMessage(text);
    } catch (const EKvError&) {
        m_status->clearMessage();
    }
}
