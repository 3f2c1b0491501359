#include "app/TGuiReporter.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QVBoxLayout>

void TGuiReporter::showMessage(MessageKind kind, const std::string& text)
{
    const QString message = QString::fromStdString(text);
    switch (kind) {
    case MessageKind::Information:
        QMessageBox::information(m_parent, "Kelvista", message);
        break;
    case MessageKind::Warning:
        QMessageBox::warning(m_parent, "Kelvista", message);
        break;
    case MessageKind::Error:
        QMessageBox::critical(m_parent, "Kelvista", message);
        break;
    }
}

void TGuiReporter::showList(const std::string& title, const std::string& heading,
                            const std::vector<std::string>& items)
{
    QDialog dialog(m_parent);
    dialog.setObjectName("ListForm");
    dialog.setWindowTitle(QString::fromStdString(title));
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel(QString::fromStdString(heading), &dialog);
    label->setWordWrap(true);
    layout->addWidget(label);
    auto* list = new QListWidget(&dialog);
    for (const std::string& item : items)
        list->addItem(QString::fromStdString(item));
    layout->addWidget(list, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    layout->addWidget(buttons);
    dialog.resize(380, 260);
    dialog.exec();
}
