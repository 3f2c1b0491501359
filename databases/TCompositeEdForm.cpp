/*
 * Builds the composite designer dialog and keeps its layer list, its grid and its result edits in
 * step. m_layers holds one entry per grid row below the header. ReadComposite fills it from the
 * composite file and the material list, ShowLayers copies it into the grid, and ComputeComposite
 * writes each layer's R back and refreshes the result edits. Materials are reloaded each time the
 * program, not the system, shows the dialog. Questions, messages and the missing-materials list go
 * through the optional callbacks when these are set, and through message boxes otherwise.
 */
#include "databases/TCompositeEdForm.h"

#include "base/KvError.h"
#include "base/NumText.h"
#include "base/NumberText.h"
#include "base/ini/TBatchIniFile.h"
#include "base/ini/TMemIniFile.h"
#include "controls/Feedback.h"
#include "controls/TFmtEdit.h"
#include "controls/TxColGrid.h"
#include "core/CompositeFile.h"
#include "databases/TIniPadForm.h"
#include "databases/TSelectSectionForm.h"
#include "services/TFolders.h"
#include "services/TPlacement.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QStatusBar>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

/// The value an edit shows, taken back to the unit it is kept in: what the user reads is stored.
double shownValue(const TFmtEdit* edit, double fallback)
{
    double v = 0;
    // Text that does not parse as a number, even after cleaning, gives back the fallback, so the
    // unrounded value is kept.
    if (!kv::ParseDouble(kv::CleanNumberText(edit->text().toStdString()), v)) return fallback;
    // The edit's own offset and factor undo its display conversion, so the value returns in its
    // stored unit but carries only the precision the edit showed.
    return kv::UnconvertValue(edit->Offset(), edit->Factor(), v);
}

} // namespace

TCompositeEdForm::TCompositeEdForm(QWidget* parent) : QDialog(parent, Qt::Tool)
{
    setObjectName("CompositeEdForm");
    setWindowTitle("Composite Designer");
    setSizeGripEnabled(false);
    buildUi();
    // One blank layer makes the grid show a row before any composite is read.
    m_layers.resize(1);
    ReadSettings();
    LoadCompositeNames();
    kv::RestorePlacement(this);
    ShowLayers();
    ShowResults();
}

TCompositeEdForm::~TCompositeEdForm() = default;

QString TCompositeEdForm::Name() const
{
    return edName->text();
}

void TCompositeEdForm::SetName(const QString& name)
{
    edName->setText(name);
}

QString TCompositeEdForm::dataFile(const char* name) const
{
    return kv::Folders().DataDir + QString::fromLatin1(name);
}

QString TCompositeEdForm::StatusText() const
{
    return m_status->currentMessage();
}

QStringList TCompositeEdForm::MaterialNames() const
{
    QStringList names;
    for (const kv::MaterialProps& m : m_materials)
        names.append(qs(m.Name));
    return names;
}

const kv::MaterialProps* TCompositeEdForm::material(const QString& name) const
{
    return kv::FindMaterial(m_materials, name.toStdString());
}

QString TCompositeEdForm::MaterialDescription(const kv::MaterialProps& m)
{
    // A material with a nonzero R is described by its resistance alone; otherwise by conductivity,
    // density and heat capacity, formatted with 4, 0 and 3 decimals.
    if (m.R != 0) return qs("R=" + kv::FormatFixed(m.R, 4));
    return qs("k=" + kv::FormatFixed(m.k, 4) + ", ro=" + kv::FormatFixed(m.ro, 0) +
              ", Cp=" + kv::FormatFixed(m.cp, 3));
}

bool TCompositeEdForm::ask(const QString& text) const
{
    if (m_ask) return m_ask(text);
    // The const_cast only supplies the box's parent widget.
    return QMessageBox::question(const_cast<TCompositeEdForm*>(this), windowTitle(), text,
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void TCompositeEdForm::message(const QString& text) const
{
    if (m_message) {
        m_message(text);
        return;
    }
    QMessageBox::information(const_cast<TCompositeEdForm*>(this), windowTitle(), text);
}

void TCompositeEdForm::LoadMaterials()
{
    std::vector<std::string> faults;
    m_materials = kv::ReadMaterials(TMemIniFile(dataFile(kv::kMaterialFileName).toStdString()), &faults);
    // Faults found while parsing the materials file are reported as soon as it is read.
    ShowFaults(faults);
}

void TCompositeEdForm::LoadCompositeNames()
{
    std::vector<std::string> names;
    TMemIniFile(dataFile(kv::kCompositeFileName).toStdString()).ReadSections(names);
    m_compositeNames.clear();
    for (const std::string& n : names)
        if (!m_compositeNames.contains(qs(n), Qt::CaseInsensitive)) m_compositeNames.append(qs(n));
    std::sort(m_compositeNames.begin(), m_compositeNames.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
}

void TCompositeEdForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only a show the program requests reloads, so a show that comes from the window system leaves
    // the layers and any unsaved edits as they are.
    if (!event->spontaneous()) FormActivate();
}

void TCompositeEdForm::FormActivate()
{
    LoadMaterials();
    // The last material chosen, by name; a stored position (older settings) or a name no longer
    // in the list falls back to the first material.
    const kv::MaterialProps* last = material(m_lastLayer);
    if (!last && !m_materials.empty()) last = &m_materials.front();
    if (last) LoadMaterial(qs(last->Name));
    ReadComposite(Name());
    // What is shown now matches the file, so nothing counts as changed.
    m_changed = false;
}

void TCompositeEdForm::LoadMaterial(const QString& name)
{
    const kv::MaterialProps* m = material(name);
    // An unknown name leaves the layer edit, the thickness and m_lastLayer untouched.
    if (!m) return;
    edLayer->setText(qs(m->Name));
    m_lastLayer = qs(m->Name);
    edThickness->SetValue(m->L);
}

void TCompositeEdForm::ReadComposite(const QString& name)
{
    // The grid's cell editor is closed before the rows it edits are replaced.
    LayerGrid->HideEditor();
    edName->setText(name);
    std::vector<std::string> faults;
    std::vector<std::string> missing;
    const TMemIniFile file(dataFile(kv::kCompositeFileName).toStdString());
    // Layer material names that the material list lacks come back in `missing`, which is listed
    // after the grid has been refreshed.
    m_layers = kv::LayersWithMaterials(kv::ReadCompositeLayers(file, name.toStdString(), &faults),
                                       m_materials, missing);
    // A composite that is absent from the file, or empty, still shows one blank row.
    if (m_layers.empty()) m_layers.resize(1);
    ShowLayers();
    QStringList names;
    for (const std::string& n : missing)
        names.append(qs(n));
    if (!names.isEmpty()) ShowMissing(names);
    ShowFaults(faults);
    ComputeComposite();
}

void TCompositeEdForm::ShowLayers()
{
    LayerGrid->HideEditor();
    // Row 0 is the header, so grid row r shows m_layers[r - 1].
    LayerGrid->SetRowCount(static_cast<int>(m_layers.size()) + 1);
    for (int r = 1; r <= static_cast<int>(m_layers.size()); ++r) {
        const kv::CompositeLayer& layer = m_layers[r - 1];
        LayerGrid->SetCells(1, r, qs(layer.Material));
        LayerGrid->SetCellValue(2, r, layer.L);
        LayerGrid->SetCellValue(3, r, layer.R);
        LayerGrid->SetCellValue(4, r, layer.k);
        LayerGrid->SetCellValue(5, r, layer.ro);
        LayerGrid->SetCellValue(6, r, layer.cp);
    }
    RenumberRows();
}

void TCompositeEdForm::RenumberRows()
{
    // Every row with a material carries its position; rows without one stay unnumbered.
    for (int r = 1; r <= static_cast<int>(m_layers.size()); ++r)
        LayerGrid->SetCells(0, r, m_layers[r - 1].Material.empty() ? QString() : QString::number(r));
}

void TCompositeEdForm::ComputeComposite()
{
    m_result = kv::ComputeComposite(m_layers);
    for (int r = 1; r <= static_cast<int>(m_layers.size()); ++r)
        LayerGrid->SetCellValue(3, r, m_layers[r - 1].R);
    ShowResults();
}

void TCompositeEdForm::ShowResults()
{
    edLo->SetValue(m_result.Lo);
    edUo->SetValue(m_result.Uo);
    edCw->SetValue(m_result.Cw);
    edFraction->SetValue(m_result.Fraction);
}

kv::CompositeResult TCompositeEdForm::ShownResult(const kv::CompositeResult& result)
{
    // The computed result is saved, `result` is shown, the edits are read back, and then the saved
    // result and its display are restored. So a stored value equals what the user would read: if
    // an edit shows two decimals, 0.3456 comes back as 0.35.
    const kv::CompositeResult kept = m_result;
    m_result = result;
    ShowResults();
    kv::CompositeResult shown = result;
    shown.Lo = shownValue(edLo, result.Lo);
    shown.Uo = shownValue(edUo, result.Uo);
    shown.Cw = shownValue(edCw, result.Cw);
    shown.Fraction = shownValue(edFraction, result.Fraction);
    m_result = kept;
    ShowResults();
    return shown;
}

void TCompositeEdForm::MarkChanged()
{
    m_changed = true;
}

void TCompositeEdForm::ShowMissing(const QStringList& names)
{
    // The callback, when set, replaces the modal list dialog.
    if (m_missingList) {
        m_missingList(names);
        return;
    }
    // The dialog lives on the stack, and its label, list and buttons are its children, so all of
    // them go when the function returns.
    QDialog box(this);
    box.setObjectName("MissingMaterials");
    box.setWindowTitle("Materials Database Error");
    auto* layout = new QVBoxLayout(&box);
    layout->addWidget(
        new QLabel("The following materials are missing, use the Materials Editor to correct", &box));
    auto* list = new QListWidget(&box);
    list->addItems(names);
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
    connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    layout->addWidget(buttons);
    box.exec();
}

void TCompositeEdForm::ShowFaults(std::vector<std::string>& faults)
{
    if (faults.empty()) return;
    QString text;
    for (const std::string& f : faults)
        text += qs(f) + "\n";
    // The list is emptied once its text is built, so the same faults are not reported a second
    // time; trimmed drops the final newline.
    faults.clear();
    message(text.trimmed());
}
