#include "databases/EditorFiles.h"

#include <QFile>
#include <QFileInfo>

namespace kv {

bool ReadOnlyFile(const QString& path)
{
    const QFileInfo info(path);
    // The mode bits themselves: the administrator's access check would always allow the write.
    if (!info.exists()) return false;
    const QFile::Permissions anyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    return !(info.permissions() & anyWrite) || !info.isWritable();
}

QString CommandLineFile(const QStringList& arguments)
{
    const QString joined = arguments.mid(1).join(' ').trimmed();
    return joined.isEmpty() ? QString() : QFileInfo(joined).absoluteFilePath();
}

} // namespace kv
