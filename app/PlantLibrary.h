#pragma once
// The plant selection library, loaded for one selection and released right
// after it. Only absolute folders are searched, never the working folder.
#include <QString>
#include <QStringList>

namespace kv {

/// What the library is asked.
struct TPlantQuery
{
    QString DataFile;    ///< the plant designer's data file
    QString Range;       ///< the plant designer's range name
    QString Refrigerant; ///< the plant designer's refrigerant
    double Te = 0;       ///< evaporating temperature, °C
    double Tc = 0;       ///< condensing temperature, °C
    double Duty = 0;     ///< plant duty, kW
};

/// File name of the library.
inline constexpr const char* kPlantLibraryName = "libMirokan.so";
/// The longest answer shown, in bytes; a longer one is cut.
inline constexpr int kMaxPlantText = 64 * 1024;

/// The folders searched for the library, in order: the folder of the executable, then
/// the application's library paths.
QStringList PlantLibraryFolders();

/// Loads the library from the first of `folders` (absolute ones only) that holds a
/// loadable one, calls "SelectModel" and releases the library. Returns the text to show:
/// the library's answer, "Mirokan DLL not found...", ""SelectModel" function not
/// found..." or "Error trying to select plant..." (a null answer, an exception).
QString RunPlantLibrary(const QStringList& folders, const TPlantQuery& query);

} // namespace kv
