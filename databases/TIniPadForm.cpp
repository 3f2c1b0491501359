#include "databases/TIniPadForm.h"

#include "base/FileBytes.h"

#include <QFontDatabase>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TIniPadForm::TIniPadForm(QWidget* parent) : QDialog(parent)
{
    setObjectName("IniPadForm");
    setWindowTitle("INI File Editor");
    buildUi();
}

void TIniPadForm::buildUi()
{
    auto* layout = new QVBoxLayout(this);
    Editor = new QPlainTextEdit(this);
    Editor->setObjectName("Editor");
    Editor->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(Editor, 1);

    auto* bottom = new QHBoxLayout;
    m_status = new QLabel(this);
    m_status->setObjectName("StatusLine");
    bottom->addWidget(m_status, 1);
    auto* save = new QPushButton("&Save", this);
    save->setObjectName("SaveBtn");
    auto* close = new QPushButton("&Close", this);
    close->setObjectName("CloseBtn");
    bottom->addWidget(save);
    bottom->addWidget(close);
    layout->addLayout(bottom);
    connect(save, &QPushButton::clicked, this, &TIniPadForm::SaveBtnClick);
    connect(close, &QPushButton::clicked, this, &TIniPadForm::reject);
    resize(520, 420);
}

void TIniPadForm::LoadFile()
{
    std::string bytes;
    QString text;
    if (kv::ReadFileBytes(m_fileName.toStdString(), bytes)) {
        text = QString::fromStdString(kv::DecodeText(bytes, m_encoding));
        m_crlf = bytes.find("\r\n") != std::string::npos || bytes.find('\n') == std::string::npos;
    } else {
        m_encoding = kv::kNewFileEncoding;
        m_crlf = true;
    }
    text.replace("\r\n", "\n");
    Editor->setPlainText(text);
    Editor->document()->setModified(false);
    setWindowTitle(m_fileName);
    m_status->setText("Ready...");
}

bool TIniPadForm::SaveFile()
{
    QString text = Editor->toPlainText();
    if (m_crlf) text.replace("\n", "\r\n");
    const std::string bytes = kv::EncodeText(text.toStdString(), m_encoding);
    if (!kv::WriteFileAtomically(m_fileName.toStdString(), bytes)) {
        m_status->setText("Unable to write to " + m_fileName);
        return false;
    }
    Editor->document()->setModified(false);
    m_saved = true;
    m_status->setText("Saved");
    return true;
}

void TIniPadForm::SaveBtnClick()
{
    if (SaveFile()) accept();
}

bool TIniPadForm::Modified() const
{
    return Editor->document()->isModified();
}

QString TIniPadForm::Text() const
{
    return Editor->toPlainText();
}

void TIniPadForm::SetText(const QString& text)
{
    Editor->setPlainText(text);
    Editor->document()->setModified(true);
}

QString TIniPadForm::StatusText() const
{
    return m_status->text();
}

void TIniPadForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_saved = false;
    Editor->setFocus();
}

void TIniPadForm::reject()
{
    if (Modified()) {
        const auto answer =
            QMessageBox::question(this, windowTitle(), m_fileName + " has changed.\nSave the changes?",
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        if (answer == QMessageBox::Cancel) return;
        if (answer == QMessageBox::Yes && !SaveFile()) return;
    }
    QDialog::reject();
}
