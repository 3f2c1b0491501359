/*
 * Returns the name and version compiled in as KV_PRODUCT_NAME and KV_VERSION_TEXT, and builds the
 * title from them.
 */
#include "services/TVersion.h"

#include "base/KvError.h"

#include <QCoreApplication>
#include <QFileInfo>

QString kv::ProductName()
{
    return QStringLiteral(KV_PRODUCT_NAME);
}

QString kv::VersionText()
{
    return QStringLiteral(KV_VERSION_TEXT);
}

QString kv::VersionTitle(const QString& file)
{
    if (!file.isEmpty()) {
        const QString self = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
        // Both paths are canonicalised, so a link to this program matches; when its own path
        // cannot be resolved, every file throws.
        if (QFileInfo(file).canonicalFilePath() != self || self.isEmpty())
            throw EKvError("No Version Info Available.");
    }
    return kv::ProductName() + ' ' + kv::VersionText();
}
