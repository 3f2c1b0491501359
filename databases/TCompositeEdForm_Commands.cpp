// What the composite designer's buttons, keys and grid commands do.
#include "databases/TCompositeEdForm.h"

#include "base/KvError.h"
#include "base/ini/TBatchIniFile.h"
#include "controls/Feedback.h"
#include "controls/TFmtEdit.h"
#include "controls/TxColGrid.h"
#include "core/CompositeFile.h"
#include "databases/TIniPadForm.h"
#include "databases/TSelectSectionForm.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStatusBar>

namespace {

QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

bool unusedLayer(const kv::CompositeLayer& layer)
{
    // A row counts as unused only when it has neither a material nor a thickness.
    return layer.Material.empty() && layer.L == 0;
}

} // namespace

void TCompositeEdForm::AddBtnClick()
{
    // The text typed in the thickness edit is committed before Value is read, so a number typed
    // but not yet confirmed is the one used.
    TxCustomEdit::CommitEdit(edThickness);
    const kv::MaterialProps* m = material(edLayer->text());
    if (!m) {
        // A layer name that is not in the material list only beeps; nothing is added.
        kv::WarningBeep();
        return;
    }
    const double L = edThickness->Value().toDouble();
    // The empty row a new or cleared grid keeps is filled first.
    if (m_layers.empty() || !unusedLayer(m_layers.back())) m_layers.emplace_back();
    // With one blank row, that row takes the material; with rows [Brick, Insulation], a third row
    // is appended.
    m_layers.back() = kv::LayerOf(*m, L);
    MarkChanged();
    ShowLayers();
    ComputeComposite();
    // The cursor moves to the thickness cell of the new last row.
    LayerGrid->SetCurrentCell(2, static_cast<int>(m_layers.size()));
}

void TCompositeEdForm::GridCellEdited(int col, int row)
{
    // Only thickness edits (column 2) of a row that has a layer feed back into the layers; other
    // cells are ignored here.
    if (col != 2 || row < 1 || row > static_cast<int>(m_layers.size())) return;
    m_layers[row - 1].L = LayerGrid->GetCellValue(2, row).toDouble();
    MarkChanged();
    RenumberRows();
    ComputeComposite();
}

void TCompositeEdForm::GridCellSelected(int row)
{
    // A row outside the layers, or a row without a material, clears the status line.
    if (row < 1 || row > static_cast<int>(m_layers.size()) || m_layers[row - 1].Material.empty()) {
        m_status->clearMessage();
        return;
    }
    const std::string& name = m_layers[row - 1].Material;
    const kv::MaterialProps* m = kv::FindMaterial(m_materials, name);
    // For example, "Brick: k=…" when the material is listed, or "Brick (not in the materials
    // file)".
    m_status->showMessage(qs(name) +
                          (m ? ": " + MaterialDescription(*m) : QString(" (not in the materials file)")));
}

void TCompositeEdForm::MoveLayer(int from, int to)
{
    LayerGrid->MoveRow(from, to);
}

void TCompositeEdForm::DeleteRow(int row)
{
    if (row < 1 || row > static_cast<int>(m_layers.size())) return;
    if (!ask("Delete row?")) return;
    // The only row left is emptied rather than erased, so the grid keeps one row.
    if (m_layers.size() == 1)
        m_layers.front() = kv::CompositeLayer();
    else
        m_layers.erase(m_layers.begin() + (row - 1));
    MarkChanged();
    ShowLayers();
    ComputeComposite();
}

void TCompositeEdForm::ClearBtnClick()
{
    // Clearing a grid that already holds just one unused row does not mark the composite as
    // changed.
    const bool hadLayers = m_layers.size() > 1 || (!m_layers.empty() && !unusedLayer(m_layers.front()));
    m_layers.assign(1, kv::CompositeLayer());
    if (hadLayers) MarkChanged();
    ShowLayers();
    ComputeComposite();
}

void TCompositeEdForm::ReadBtnClick()
{
    if (!m_chooser) m_chooser = new TSelectSectionForm(this);
    m_chooser->SetItems(m_compositeNames);
    m_chooser->SetSelectedName(Name());
    // The chooser object is shared with LayerBtnClick, so the material describer it may have set
    // is removed here.
    m_chooser->SetDescribe({});
    const bool ok = m_runChooser ? m_runChooser(m_chooser) : m_chooser->exec() == QDialog::Accepted;
    // A cancel, or OK with nothing selected, leaves the composite as it is.
    if (!ok || m_chooser->SelectedText().isEmpty()) return;
    ReadComposite(m_chooser->SelectedText());
    // A freshly read composite has no unsaved changes.
    m_changed = false;
}

void TCompositeEdForm::LayerBtnClick()
{
    if (!m_chooser) m_chooser = new TSelectSectionForm(this);
    m_chooser->SetItems(MaterialNames());
    m_chooser->SetSelectedName(edLayer->text());
    m_chooser->SetDescribe([this](const QString& item) {
        const kv::MaterialProps* m = material(item);
        return m ? MaterialDescription(*m) : QString();
    });
    const bool ok = m_runChooser ? m_runChooser(m_chooser) : m_chooser->exec() == QDialog::Accepted;
    if (ok && !m_chooser->SelectedText().isEmpty()) LoadMaterial(m_chooser->SelectedText());
}

bool TCompositeEdForm::WriteComposite()
{
    // A blank name is written as "Noname"; the name edit itself stays blank unless AcceptBtnClick
    // fills it.
    const QString name = Name().isEmpty() ? QStringLiteral("Noname") : Name();
    try {
        TBatchIniFile file(dataFile(kv::kCompositeFileName).toStdString());
        // The results are written as the edits display them, through ShownResult, not as computed.
        kv::WriteCompositeSection(file, name.toStdString(), ShownResult(m_result), m_layers);
        file.UpdateFile();
    } catch (const EKvError& e) {
        message(qs(e.what()));
        return false;
    }
    LoadCompositeNames();
    emit CompositeWritten(name);
    return true;
}

bool TCompositeEdForm::WriteBtnClick()
{
    // Write refuses blank names, underscores and names that cannot be a section header; Accept
    // refuses only the last kind.
    switch (kv::CheckCompositeName(Name().toStdString())) {
    case kv::CompositeNameFault::Blank:
        message("Composite name cannot be blank...");
        return false;
    case kv::CompositeNameFault::Underscore:
        message("The underscore character is not allowed in composite name...");
        return false;
    case kv::CompositeNameFault::NotASection:
        message("Composite name cannot contain \"[\" or \"]\", nor begin or end with a blank...");
        return false;
    case kv::CompositeNameFault::None:
        break;
    }
    if (!WriteComposite()) return false;
    m_changed = false;
    return true;
}

void TCompositeEdForm::AcceptBtnClick()
{
    LayerGrid->HideEditor();
    // A name no file section could hold would spoil the file; blank becomes "Noname" as written.
    if (kv::CheckCompositeName(Name().toStdString()) == kv::CompositeNameFault::NotASection) {
        message("Composite name cannot contain \"[\" or \"]\", nor begin or end with a blank...");
        return;
    }
    if (!WriteComposite()) return;
    // The edit is set to "Noname" so that Name() matches the section that was written.
    if (Name().isEmpty()) edName->setText("Noname");
    m_changed = false;
    accept();
}

void TCompositeEdForm::ManageBtnClick()
{
    if (!m_editor) m_editor = new TIniPadForm(this);
    m_editor->SetFileName(dataFile(kv::kCompositeFileName));
    m_editor->LoadFile();
    if (m_runEditor)
        m_runEditor(m_editor);
    else
        m_editor->exec();
    if (!m_editor->Saved()) return;
    // A saved composite file marks the designer as changed, so closing without OK asks to save the
    // shown composite again.
    m_changed = true;
    LoadCompositeNames();
}

void TCompositeEdForm::MaterialBtnClick()
{
    if (!m_editor) m_editor = new TIniPadForm(this);
    // The one editor window is reused, so its file name is switched before every load.
    m_editor->SetFileName(dataFile(kv::kMaterialFileName));
    m_editor->LoadFile();
    if (m_runEditor)
        m_runEditor(m_editor);
    else
        m_editor->exec();
    // Reloading after a save lets the chooser and the status line see the edited materials.
    if (m_editor->Saved()) LoadMaterials();
}

bool TCompositeEdForm::RefreshComposites()
{
    LayerGrid->HideEditor();
    LoadMaterials();
    // Without materials every composite would lose its values: nothing is rewritten.
    if (m_materials.empty()) {
        message("No materials found in " + dataFile(kv::kMaterialFileName));
        return false;
    }
    std::vector<std::string> missing;
    std::vector<std::string> faults;
    try {
        // Each composite's results go through ShownResult, so refreshed values are rounded as the
        // edits show them, the same as in WriteComposite.
        kv::RefreshCompositeFile(
            dataFile(kv::kCompositeFileName).toStdString(), m_materials,
            [this](const kv::CompositeResult& r) { return ShownResult(r); }, missing, &faults);
    } catch (const EKvError& e) {
        message(qs(e.what()));
        return false;
    }
    LoadCompositeNames();
    QStringList names;
    for (const std::string& n : missing)
        names.append(qs(n));
    if (!names.isEmpty()) ShowMissing(names);
    ShowFaults(faults);
    emit CompositeWritten(QString());
    return true;
}

void TCompositeEdForm::RefreshBtnClick()
{
    RefreshComposites();
}

void TCompositeEdForm::done(int result)
{
    LayerGrid->HideEditor();
    // If the user answers Yes, WriteBtnClick applies its name checks; if it refuses or fails, the
    // dialog still closes and the change is dropped.
    if (result != QDialog::Accepted && m_changed && ask("Last change was not saved, Save now?"))
        WriteBtnClick();
    m_changed = false;
    WriteSettings();
    QDialog::done(result);
}

void TCompositeEdForm::keyPressEvent(QKeyEvent* event)
{
    // Insert adds the chosen material as a layer from anywhere in the dialog.
    if (event->key() == Qt::Key_Insert) {
        AddBtnClick();
        return;
    }
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    const bool next =
        event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Down;
    if (edit && (next || event->key() == Qt::Key_Up)) {
        // In an edit Enter and Down go on to the next control, Up back; a value is taken first.
        if (auto* fmt = qobject_cast<TxCustomEdit*>(edit)) TxCustomEdit::CommitEdit(fmt);
        // The argument is true for Enter, Return and Down, which move forward, and false for Up,
        // which moves back.
        focusNextPrevChild(next);
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TCompositeEdForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == LayerGrid) {
        // Leaving the grid clears the material description from the status line.
        if (event->type() == QEvent::FocusOut) m_status->clearMessage();
        // Delete removes the current row only while no cell editor is open; returning true stops
        // the key there.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete &&
            !LayerGrid->EditorMode()) {
            DeleteRow(LayerGrid->Row());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
