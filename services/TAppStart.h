#pragma once
// The services' part of the program start, run before the first window.
#include "services/TInstallMerge.h"

#include <QStringList>

struct TFolders;
class TRegistry;
class QWidget;

namespace kv {
/// Sets up the folders (creating the per-user ones), opens the registry stores and
/// runs the installation merge, asking through TConfirmChangeDlg. Throws EKvError
/// "Could not find My Documents folder location." when there is no documents folder.
/// Returns the problems met by the merge (files that could not be written).
QStringList StartServices();

/// The installation merge for `folders`: the list is the "Data files" section of the
/// user's main settings file, or of the installed one before the first start.
QStringList RunInstallMerge(const TFolders& folders, TRegistry& ledger,
                            TInstallMerge::AskerFactory makeAsker = nullptr);
} // namespace kv
