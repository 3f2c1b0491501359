#pragma once
// The mail layer: hands a message with attached files to the user's mail
// program, which shows it for completion and sending. On this desktop the
// message goes through the desktop's mail launcher ("xdg-email", of
// xdg-utils), started with an argument list, never through a shell.
#include <QString>
#include <QStringList>
#include <functional>

class TMapiControl
{
public:
    /// Result of Send when no mail program can be reached.
    static constexpr int NotSupported = 26;
    /// Result of Send when the launcher was found but could not be started.
    static constexpr int Failure = 2;

    QString Subject;
    QString Body;
    QString FromName;   ///< left empty: the mail program knows the sender
    QString FromAdress; ///< left empty likewise
    QStringList Recipients;
    QStringList CopyTo;
    QStringList BlindCopyTo;
    QStringList AttachedFiles;
    /// The launcher always shows the compose window; kept for the callers' intent.
    bool ShowDialog = true;

    /// The launcher program: a name looked up on PATH or a path (tests pass a fake one).
    void SetLauncher(const QString& program) { m_launcher = program; }
    QString Launcher() const { return m_launcher; }
    /// Where the "cannot mail" message goes; a message box by default.
    void SetMessageFunc(std::function<void(const QString&)> f) { m_message = std::move(f); }

    /// The launcher's arguments for the message now described.
    QStringList Arguments() const;
    /// Opens the message in the mail program: 0 when handed over, else NotSupported or Failure.
    int Send();
    /// The text shown when no mail program can be reached.
    QString MissingText() const;

private:
    QString m_launcher = QStringLiteral("xdg-email");
    std::function<void(const QString&)> m_message;
};
