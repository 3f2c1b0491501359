/*
 * Locates, contacts and starts companion programs. StartCompanion checks the path, then tries to
 * hand the text to a running instance at the socket named by CompanionSocketName, and starts a
 * detached process only when that hand-over fails. RunCompanion wraps it with a warning box.
 * ExpandCompanionPath resolves menu paths against the folders published through kv::Folders().
 */
#include "services/TCompanions.h"

#include "services/TFolders.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QtEndian>

QString kv::CompanionSocketName(const QString& programPath)
{
    QString dir = qEnvironmentVariable("KELVISTA_RUNTIME_DIR");
    if (dir.isEmpty()) dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) dir = QDir::tempPath();
    // completeBaseName drops only the last suffix, so a program path ending in calc.v2.bin gives a
    // socket name ending in calc.v2.
    return QDir(dir).filePath("vantorel-" + QFileInfo(programPath).completeBaseName());
}

bool kv::SendCompanionMessage(const QString& socketName, quint32 kind, const QString& text, int waitMs)
{
    QLocalSocket socket;
    socket.connectToServer(socketName);
    if (!socket.waitForConnected(waitMs)) return false;
    const QByteArray body = text.toUtf8();
    // Eight header bytes: the kind in bytes 0 to 3 and the body length in bytes 4 to 7. The length
    // counts UTF-8 bytes, not characters, so the text "ab" gives a 10-byte frame with count 2, and
    // a single "é" counts 2.
    QByteArray frame(8, '\0');
    qToLittleEndian<quint32>(kind, frame.data());
    qToLittleEndian<quint32>(static_cast<quint32>(body.size()), frame.data() + 4);
    frame += body;
    socket.write(frame);
    if (!socket.waitForBytesWritten(waitMs)) return false;
    // The send is synchronous: it returns once the companion has handled the text.
    // A companion that never answers still has the text; it is not started twice.
    if (socket.bytesAvailable() == 0) socket.waitForReadyRead(waitMs);
    socket.disconnectFromServer();
    return true;
}

TCompanionResult kv::StartCompanion(const QString& path, const QString& text, QString* message)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        if (message) *message = path + "\nnot found...";
        return TCompanionResult::NotFound;
    }
    if (!info.isFile() || !info.isExecutable()) {
        if (message) *message = path + "\nProgram not executable...";
        return TCompanionResult::NotExecutable;
    }
    // A quick connection attempt: a companion that is not running has no listener.
    const QString socketName = kv::CompanionSocketName(path);
    // Checking for the socket file first skips the connection wait when no companion is listening.
    // A leftover socket file with no listener fails to connect and falls through to starting the
    // program.
    if (QFileInfo::exists(socketName) && kv::SendCompanionMessage(socketName, kv::kCompanionTextKind, text))
        return TCompanionResult::Passed;
    // An empty text starts the program with no argument at all rather than one empty argument.
    const QStringList args = text.isEmpty() ? QStringList() : QStringList{text};
    // The companion runs with its own folder as the working folder.
    if (!QProcess::startDetached(info.absoluteFilePath(), args, info.absolutePath()))
        return TCompanionResult::StartFailed;
    return TCompanionResult::Started;
}

TCompanionResult kv::RunCompanion(const QString& path, const QString& text, QWidget* parent)
{
    QString message;
    const TCompanionResult r = kv::StartCompanion(path, text, &message);
    // Only NotFound and NotExecutable fill the message, so Passed, Started and StartFailed show no
    // box.
    if (!message.isEmpty()) QMessageBox::warning(parent, QStringLiteral("Kelvista"), message);
    return r;
}

QString kv::ExpandCompanionPath(const QString& path)
{
    const TFolders& f = kv::Folders();
    QString p = path.trimmed();
    // Placeholders are replaced before the relative test. With ExeDir "/usr/bin/", "tools/calc"
    // becomes "/usr/bin/tools/calc"; this relies on every folder text ending in "/".
    p.replace("{exe}", f.ExeDir).replace("{program}", f.ProgramDir);
    p.replace("{data}", f.DataDir).replace("{maker}", f.MakerDir);
    if (QDir::isRelativePath(p)) p = f.ExeDir + p;
    return QDir::cleanPath(p);
}
