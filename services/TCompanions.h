#pragma once
// Companion programs of the same maker, started from the Tools menu. A companion
// that is already running is not started a second time: the text goes to the
// running one instead, over a local socket named after the companion.
//
// The exchange (sender side here; receiving is the companion's business): the
// companion listens on the local socket CompanionSocketName(its own path); the
// sender connects and writes one message of a 32-bit kind, a 32-bit byte count
// (both little-endian) and the text in UTF-8, then waits for one byte back that
// says the companion has handled it.
#include <QList>
#include <QString>

class QWidget;

/// One Tools menu entry: the caption and the program it starts.
struct TCompanion
{
    QString Caption;
    QString Path;
};

/// What RunCompanion did.
enum class TCompanionResult
{
    NotFound,      ///< the path does not exist
    NotExecutable, ///< the path is a folder or a file without execute permission
    Passed,        ///< a running companion received the text
    Started,       ///< the program was started with the text as its argument
    StartFailed,   ///< the program could not be started (nothing further is reported)
};

namespace kv {
/// The kind of message that hands a command-line text to a running companion.
constexpr quint32 kCompanionTextKind = 3;

/// Full name of the local socket of a companion: "vantorel-" and its file name
/// without extension, in KELVISTA_RUNTIME_DIR or else the user's runtime folder.
QString CompanionSocketName(const QString& programPath);

/// Hands `text` (kind `kind`) to the companion listening at `socketName`; true when the
/// message was delivered. `waitMs` bounds each wait: connection, writing, the answer.
bool SendCompanionMessage(const QString& socketName, quint32 kind, const QString& text, int waitMs = 5000);

/// Starts the companion at `path` with `text` as its argument, or passes the text to it
/// when it runs already. `message` receives the text to show for NotFound and NotExecutable.
TCompanionResult StartCompanion(const QString& path, const QString& text, QString* message);

/// StartCompanion that shows the message in a message box.
TCompanionResult RunCompanion(const QString& path, const QString& text, QWidget* parent = nullptr);

/// The Tools menu's companions: section "Companions" of the main settings file, one
/// "caption=path" line each (paths through ExpandCompanionPath); lines without both are skipped.
QList<TCompanion> ReadCompanions(const QString& mainIni);

/// Makes a companion path usable: "{exe}", "{program}", "{data}" and "{maker}" stand for
/// the folders of Folders(); a relative path is taken from the executables' folder.
QString ExpandCompanionPath(const QString& path);
} // namespace kv
