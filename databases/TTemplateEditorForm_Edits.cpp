// The template editor's commands on the structures: adding, renaming,
// deleting and moving them, and the fields of the detail panel.
#include "databases/TTemplateEditorForm.h"

#include "base/ini/TMemIniFile.h"
#include "controls/TFmtEdit.h"
#include "core/CoreContext.h"
#include "core/TBox.h"
#include "databases/StructurePictures.h"
#include "databases/TSelectSectionForm.h"
#include "databases/TStructureList.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <algorithm>
#include <cmath>

namespace {

/// Names a template line cannot hold: a double quote ends a quoted text.
bool holdsQuote(const QString& text)
{
    return text.contains('"');
}

enum FormulaField
{
    ffArea,
    ffHeight,
    ffWidth
};

} // namespace

void TTemplateEditorForm::MarkChanged()
{
    m_changed = true;
    m_modified = true;
}

int TTemplateEditorForm::KindButtonDown() const
{
    for (int k = 0; k < kv::kStructKindCount; ++k)
        if (m_kindButtons[k]->isChecked()) return k;
    return -1;
}

void TTemplateEditorForm::SetKindButton(int kind, bool down)
{
    for (int k = 0; k < kv::kStructKindCount; ++k) {
        const QSignalBlocker block(m_kindButtons[k]);
        m_kindButtons[k]->setChecked(down && k == kind);
    }
}

bool TTemplateEditorForm::ListClick()
{
    const int kind = KindButtonDown();
    if (kind < 0) return false;
    SetKindButton(kind, false);
    AddStructureOfKind(kind);
    return true;
}

void TTemplateEditorForm::AddStructureOfKind(int kind)
{
    CommitFocused();
    std::unique_ptr<TStructure> s;
    try {
        s = kv::NewStructure(*m_box, kind);
    } catch (const std::exception& e) {
        // A default formula without a finite value.
        Message(QString::fromUtf8(e.what()));
        return;
    }
    const std::string zone = s->OutsideAir;
    const QString caption = QString::fromStdString(s->Caption);
    const int index = m_box->AddStructure(std::move(s));
    if (!m_box->Zones.count(zone)) {
        m_box->SetZone(zone, "");
        FillZones();
    }
    m_filling = true;
    auto* item = new QListWidgetItem(StructureIcon(kind), caption);
    item->setFlags(item->flags() | Qt::ItemIsEditable | Qt::ItemIsDragEnabled);
    item->setSizeHint(lvStructures->gridSize() - QSize(4, 4));
    lvStructures->addItem(item);
    m_filling = false;
    SelectStructure(index);
    MarkChanged();
}

void TTemplateEditorForm::RenameStructure(int index, const QString& caption)
{
    if (index < 0 || index >= static_cast<int>(m_box->Structures.size())) return;
    TStructure& s = *m_box->Structures[static_cast<std::size_t>(index)];
    const QString text = caption.trimmed();
    if (text.isEmpty() || holdsQuote(text)) {
        if (!text.isEmpty()) Message("A caption cannot hold a double quote");
        const QSignalBlocker block(lvStructures);
        lvStructures->item(index)->setText(QString::fromStdString(s.Caption));
        return;
    }
    s.Caption = text.toStdString();
    if (lvStructures->item(index)->text() != text) {
        const QSignalBlocker block(lvStructures);
        lvStructures->item(index)->setText(text);
    }
    UpdateStatus();
    MarkChanged();
}

void TTemplateEditorForm::DeleteStructure()
{
    CommitFocused();
    const int index = SelectedIndex();
    if (!Selected()) return;
    if (m_box->Structures.size() <= 1) {
        Message("Box must have at least one wall");
        return;
    }
    const QString caption = QString::fromStdString(Selected()->Caption);
    if (Ask("Delete " + caption + "?", QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) return;
    m_shown = nullptr;
    m_filling = true;
    delete lvStructures->takeItem(index);
    m_filling = false;
    m_box->Structures.erase(m_box->Structures.begin() + index);
    SelectStructure(std::min(index, lvStructures->count() - 1));
    MarkChanged();
}

void TTemplateEditorForm::MoveItem(int from, int to)
{
    const int count = lvStructures->count();
    if (from < 0 || from >= count || to < 0 || to > count) return;
    // Dropped before the item at `to`: once the item is out, the later ones move up by one.
    const int target = to > from ? to - 1 : to;
    if (target == from) return;
    CommitFocused();
    auto& list = m_box->Structures;
    std::unique_ptr<TStructure> moved = std::move(list[static_cast<std::size_t>(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + target, std::move(moved));
    FillStructures();
    SelectStructure(target);
    MarkChanged();
}

bool TTemplateEditorForm::TakeFormula(QLineEdit* edit, const std::string& old, std::string& normal)
{
    TEval& eval = m_context.eval;
    QString problem;
    try {
        normal = m_box->RegisterFormula(edit->text().toStdString());
        eval.SetExpression(normal);
        eval.Evaluate(0);
        if (eval.ErrorCode() != ecParsed) problem = QString::fromStdString(eval.ErrorText());
    } catch (const std::exception& e) {
        problem = QString::fromUtf8(e.what());
    }
    if (problem.isEmpty()) return true;
    Message(problem);
    edit->setText(QString::fromStdString(old));
    edit->setModified(false);
    return false;
}

void TTemplateEditorForm::ApplyFormula(QLineEdit* edit, int which)
{
    if (!edit->isModified() || !m_shown) return;
    edit->setModified(false);
    auto* leak = dynamic_cast<TLeak*>(m_shown);
    if (which != ffArea && !leak) return;
    const std::string& old = which == ffArea     ? m_shown->AreaFormula
                             : which == ffHeight ? leak->SDHeight
                                                 : leak->SDWidth;
    std::string normal;
    if (!TakeFormula(edit, old, normal)) return;
    edit->setText(QString::fromStdString(normal));
    try {
        if (which == ffArea)
            m_shown->SetAreaFormula(normal);
        else if (which == ffHeight)
            leak->SetSDHeight(normal);
        else
            leak->SetSDWidth(normal);
    } catch (const std::exception& e) {
        // Parsed, but no finite value for these dimensions (a square root of a negative number).
        Message(QString::fromUtf8(e.what()));
        m_shown->Area = 0;
    }
    UpdateStatus();
    MarkChanged();
}

void TTemplateEditorForm::AreaExit()
{
    ApplyFormula(edArea, ffArea);
}

void TTemplateEditorForm::HeightExit()
{
    ApplyFormula(edHeight, ffHeight);
}

void TTemplateEditorForm::WidthExit()
{
    ApplyFormula(edWidth, ffWidth);
}

void TTemplateEditorForm::LeakageExit()
{
    auto* leak = dynamic_cast<TLeak*>(m_shown);
    if (!leak || !edLeakage->isModified()) return;
    edLeakage->setModified(false);
    bool ok = false;
    const double value = edLeakage->Value().toDouble(&ok);
    if (!ok || edLeakage->text().trimmed().isEmpty() || !std::isfinite(value)) {
        ShowLeakage();
        return;
    }
    leak->AirChanges = value;
    leak->LeakType = 1;
    MarkChanged();
}

void TTemplateEditorForm::ZoneChosen(const QString& zone)
{
    m_zoneTyped = false;
    if (!m_shown || m_filling) return;
    const QString name = zone.trimmed();
    const QString old = QString::fromStdString(m_shown->OutsideAir);
    if (name.isEmpty() || holdsQuote(name)) {
        if (!name.isEmpty()) Message("A zone name cannot hold a double quote");
        cbZone->setCurrentText(old);
        return;
    }
    if (name == old) return;
    m_shown->OutsideAir = name.toStdString();
    if (!m_box->Zones.count(m_shown->OutsideAir)) {
        // A new zone starts with the default outside air.
        m_box->SetZone(m_shown->OutsideAir, "");
        FillZones();
    }
    cbZone->setCurrentText(name);
    MarkChanged();
}

void TTemplateEditorForm::ZoneExit()
{
    if (m_zoneTyped) ZoneChosen(cbZone->currentText());
}

void TTemplateEditorForm::CommitFocused()
{
    AreaExit();
    HeightExit();
    WidthExit();
    if (edLeakage->isModified()) TxCustomEdit::CommitEdit(edLeakage);
    ZoneExit();
}

void TTemplateEditorForm::ConstructionBtnClick()
{
    CommitFocused();
    if (!m_shown) return;
    QStringList names;
    if (auto file = m_context.dataFiles.file(m_box->compositeFileName())) {
        std::vector<std::string> sections;
        file->ReadSections(sections);
        for (const std::string& s : sections)
            names << QString::fromStdString(s);
    }
    QString chosen = QString::fromStdString(m_shown->Composite);
    if (m_choose) {
        if (!m_choose(names, chosen)) return;
    } else {
        TSelectSectionForm chooser(this);
        chooser.setWindowTitle("Select Item");
        chooser.SetItems(names);
        chooser.SetSelectedName(chosen);
        if (chooser.exec() != QDialog::Accepted) return;
        chosen = chooser.SelectedText();
    }
    if (chosen.isEmpty()) return;
    m_shown->SetComposite(chosen.toStdString());
    edComposite->setText(chosen);
    edComposite->setCursorPosition(0);
    UpdateStatus();
    MarkChanged();
}

void TTemplateEditorForm::SunBtnClick()
{
    CommitFocused();
    if (!m_shown || !m_sun || !m_sun(*m_shown)) return;
    ShowStructure();
    MarkChanged();
}

void TTemplateEditorForm::LeaksBtnClick()
{
    CommitFocused();
    auto* leak = dynamic_cast<TLeak*>(m_shown);
    if (!leak || !m_leaks || !m_leaks(*m_box, *leak)) return;
    ShowLeakage();
    MarkChanged();
}

void TTemplateEditorForm::CompositeBtnClick()
{
    CommitFocused();
    if (!m_shown || !m_compositeDesigner) return;
    QString name = QString::fromStdString(m_shown->Composite);
    if (!m_compositeDesigner(name) || name.isEmpty()) return;
    m_shown->SetComposite(name.toStdString());
    try {
        m_box->LoadComposites(true);
    } catch (const std::exception& e) {
        Message(QString::fromUtf8(e.what()));
    }
    RefreshView();
    MarkChanged();
}

void TTemplateEditorForm::StoreAsDefaultClick()
{
    CommitFocused();
    if (m_shown) m_box->StoreAsDefault(*m_shown);
}

void TTemplateEditorForm::RestoreDefaultClick()
{
    if (m_shown) m_box->RestoreFactoryDefault(*m_shown);
}

void TTemplateEditorForm::ShowContextMenu(const QPoint& pos)
{
    QListWidgetItem* item = lvStructures->itemAt(pos);
    if (!item) return;
    SelectStructure(lvStructures->row(item));
    QMenu menu(this);
    menu.addAction("Delete", this, &TTemplateEditorForm::DeleteStructure);
    menu.addAction("Store as default", this, &TTemplateEditorForm::StoreAsDefaultClick);
    menu.addAction("Restore default", this, &TTemplateEditorForm::RestoreDefaultClick);
    menu.exec(lvStructures->viewport()->mapToGlobal(pos));
}
