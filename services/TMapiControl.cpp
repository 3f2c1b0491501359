#include "services/TMapiControl.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>

QStringList TMapiControl::Arguments() const
{
    QStringList args{QStringLiteral("--utf8")};
    for (const QString& cc : CopyTo)
        args << QStringLiteral("--cc") << cc;
    for (const QString& bcc : BlindCopyTo)
        args << QStringLiteral("--bcc") << bcc;
    if (!Subject.isEmpty()) args << QStringLiteral("--subject") << Subject;
    if (!Body.isEmpty()) args << QStringLiteral("--body") << Body;
    // The launcher wants whole paths: the mail program may run in another folder.
    for (const QString& file : AttachedFiles)
        args << QStringLiteral("--attach") << QFileInfo(file).absoluteFilePath();
    args << Recipients;
    return args;
}

QString TMapiControl::MissingText() const
{
    return QStringLiteral("No mail program can be reached: the mail launcher \"%1\" was not found. "
                          "Install xdg-utils and set up a mail program for mailto links.")
        .arg(m_launcher);
}

int TMapiControl::Send()
{
    const QString program = QFileInfo(m_launcher).isAbsolute()
                                ? (QFileInfo(m_launcher).isExecutable() ? m_launcher : QString())
                                : QStandardPaths::findExecutable(m_launcher);
    if (program.isEmpty()) {
        const QString text = MissingText();
        if (m_message)
            m_message(text);
        else
            QMessageBox::warning(QApplication::activeWindow(), QStringLiteral("Mail"), text);
        return NotSupported;
    }
    // Detached: the mail program lives on after this window, and its compose
    // window may stay open for as long as the user likes.
    return QProcess::startDetached(program, Arguments()) ? 0 : Failure;
}
