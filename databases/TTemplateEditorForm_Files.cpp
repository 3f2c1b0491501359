// The template editor's commands on whole boxes: loading and saving
// templates, closing, and its questions and messages.
#include "databases/TTemplateEditorForm.h"

#include "base/KvError.h"
#include "core/CoreContext.h"
#include "core/ReadWarnings.h"
#include "core/TBox.h"
#include "databases/TTemplateMngForm.h"
#include "files/BoxTemplates.h"
#include "services/TFolders.h"

#include <QComboBox>
#include <QRegularExpression>

namespace {

/// Why `name` cannot name a template, or empty: a section name ends at "]"
/// and a line break would start a new line of the file.
QString badTemplateName(const QString& name)
{
    if (name.isEmpty()) return "Box name must be entered";
    if (name.contains(QRegularExpression("[\\[\\]\\r\\n]")))
        return "A template name cannot hold [, ] or a line break";
    return {};
}

} // namespace

void TTemplateEditorForm::SetTemplateFile(const QString& fileName)
{
    m_templateFile = fileName;
    m_manager->SetFileName(fileName);
}

QString TTemplateEditorForm::TemplateFile() const
{
    return m_templateFile.isEmpty() ? kv::Folders().DataDir + kv::kTemplateFileName : m_templateFile;
}

bool TTemplateEditorForm::TemplateNameDialog(const QString& caption, bool saving, QString& name)
{
    if (m_templateName) return m_templateName(caption, saving, name);
    m_manager->SetFileName(TemplateFile());
    m_manager->Prepare(caption, name, saving);
    if (m_manager->exec() != QDialog::Accepted) return false;
    name = m_manager->TemplateName();
    return true;
}

void TTemplateEditorForm::LoadBtnClick()
{
    CommitFocused();
    if (m_changed) {
        const auto answer = Ask(QString::fromStdString(m_box->Name) + " not saved\nSave now?",
                                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        if (answer == QMessageBox::Cancel) return;
        if (answer == QMessageBox::Yes && !SaveBtnClick()) return;
    }
    QString name = QString::fromStdString(m_box->Name);
    if (!TemplateNameDialog("Open Template", false, name) || name.isEmpty()) return;
    // The template takes the room air (and pressure) of the box being edited.
    const TPsyState roomAir = m_box->RoomAir;
    TReadWarnings warnings;
    // On failure the loader has said why and the box stays as it was.
    if (!kv::ReadTemplate(m_context, TemplateFile().toStdString(), name.toStdString(), m_box, &roomAir,
                          &warnings))
        return;
    m_shown = nullptr;
    RefreshView();
    m_modified = true;
    if (!warnings.Empty()) Message(QString::fromUtf8(warnings.Text()));
}

bool TTemplateEditorForm::SaveBtnClick()
{
    CommitFocused();
    QString name = QString::fromStdString(m_box->Name);
    if (!TemplateNameDialog("Save Template", true, name)) return false;
    name = name.trimmed();
    if (const QString bad = badTemplateName(name); !bad.isEmpty()) {
        Message(bad);
        return false;
    }
    std::vector<std::string> names;
    kv::ListTemplates(TemplateFile().toStdString(), names);
    for (const std::string& n : names) {
        if (QString::fromStdString(n).compare(name, Qt::CaseInsensitive) != 0) continue;
        if (Ask("Template " + name + " already exists.\nReplace it?", QMessageBox::Yes | QMessageBox::No) !=
            QMessageBox::Yes)
            return false;
        break;
    }
    m_box->Name = name.toStdString();
    m_box->PurgeDims();
    m_box->PurgeZones();
    FillZones();
    try {
        kv::WriteTemplate(m_context, TemplateFile().toStdString(), *m_box);
    } catch (const EKvError& e) {
        Message(QString::fromUtf8(e.what()));
        UpdateCaption();
        return false;
    }
    m_changed = false;
    m_modified = true;
    UpdateCaption();
    return true;
}

void TTemplateEditorForm::AcceptBtnClick()
{
    CommitFocused();
    if (m_changed) {
        m_box->PurgeDims();
        m_box->PurgeZones();
    }
    accept();
}

void TTemplateEditorForm::CancelBtnClick()
{
    reject();
}

QMessageBox::StandardButton TTemplateEditorForm::Ask(const QString& question,
                                                     QMessageBox::StandardButtons buttons)
{
    if (m_ask) return m_ask(question, buttons);
    return QMessageBox::question(this, windowTitle(), question, buttons);
}

void TTemplateEditorForm::Message(const QString& text)
{
    if (m_message)
        m_message(text);
    else
        QMessageBox::warning(this, windowTitle(), text);
}
