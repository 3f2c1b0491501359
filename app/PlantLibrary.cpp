#include "app/PlantLibrary.h"

#include "plugins/plant/MirokanPlugin.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <cstring>
#include <exception>

namespace {

const QString kNotFound = QStringLiteral("Mirokan DLL not found...");
const QString kNoFunction = QStringLiteral("\"SelectModel\" function not found...");
const QString kError = QStringLiteral("Error trying to select plant...");

/// Loads the library from the first folder that holds a loadable one; false when none does.
bool loadFrom(const QStringList& folders, QLibrary& library)
{
    for (const QString& folder : folders) {
        // A relative folder would depend on the working folder, which a user may not control.
        if (folder.isEmpty() || !QDir::isAbsolutePath(folder)) continue;
        const QString path = QDir(folder).absoluteFilePath(QString::fromLatin1(kv::kPlantLibraryName));
        if (!QFileInfo(path).isFile()) continue;
        library.setFileName(path);
        if (library.load()) return true;
    }
    return false;
}

/// The answer copied at once, cut to the first 64 KB on a whole UTF-8 character.
QString copyAnswer(const char* text)
{
    qsizetype length = 0;
    while (length < kv::kMaxPlantText && text[length] != '\0')
        ++length;
    if (length == kv::kMaxPlantText) {
        // Drop a last character that the cut split in two: find its lead byte.
        qsizetype lead = length - 1;
        while (lead > 0 && (static_cast<unsigned char>(text[lead]) & 0xC0) == 0x80)
            --lead;
        const auto b = static_cast<unsigned char>(text[lead]);
        const qsizetype size = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        if (length - lead < size) length = lead;
    }
    return QString::fromUtf8(text, length);
}

QString callSelectModel(MirokanSelectModelFn select, const kv::TPlantQuery& q)
{
    const QByteArray dataFile = q.DataFile.toUtf8();
    const QByteArray range = q.Range.toUtf8();
    const QByteArray refrigerant = q.Refrigerant.toUtf8();
    try {
        const char* text =
            select(dataFile.constData(), range.constData(), refrigerant.constData(), q.Te, q.Tc, q.Duty);
        return text ? copyAnswer(text) : kError;
    } catch (...) {
        return kError;
    }
}

} // namespace

namespace kv {

QStringList PlantLibraryFolders()
{
    QStringList folders{QCoreApplication::applicationDirPath()};
    for (const QString& path : QCoreApplication::libraryPaths())
        if (!folders.contains(path)) folders << path;
    return folders;
}

QString RunPlantLibrary(const QStringList& folders, const TPlantQuery& query)
{
    QLibrary library;
    if (!loadFrom(folders, library)) return kNotFound;
    QString answer;
    if (auto select = reinterpret_cast<MirokanSelectModelFn>(library.resolve("SelectModel")))
        answer = callSelectModel(select, query);
    else
        answer = kNoFunction;
    library.unload();
    return answer;
}

} // namespace kv
