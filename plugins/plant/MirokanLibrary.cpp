// The exported entry of the reference plant selection library: finds the
// catalogue, reads it and selects a model. Nothing may escape as an exception
// through the C interface.
#include "MirokanPlugin.h"
#include "PlantCatalogue.h"
#include "PlantSelect.h"

#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <string>

namespace {

/// The answer of the last call: valid until the next call or until the library is released.
std::string g_answer;

constexpr const char* kCatalogueVariable = "KELVISTA_PLANT_CATALOGUE";
constexpr const char* kCatalogueBesideLibrary = "plant-catalogue.csv";

/// The folder this library was loaded from.
std::filesystem::path libraryFolder()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&SelectModel), &info) == 0 || !info.dli_fname) return {};
    return std::filesystem::path(info.dli_fname).parent_path();
}

/// The catalogue: the data file given (a relative one taken from the library's folder),
/// else the file the environment names, else "plant-catalogue.csv" beside the library.
std::string cataloguePath(const char* dataFile)
{
    std::filesystem::path path;
    if (dataFile && *dataFile)
        path = dataFile;
    else if (const char* env = std::getenv(kCatalogueVariable); env && *env)
        path = env;
    else
        path = kCatalogueBesideLibrary;
    if (path.is_relative()) path = libraryFolder() / path;
    return path.string();
}

std::string textOf(const char* s)
{
    return s ? std::string(s) : std::string();
}

} // namespace

extern "C" MIROKAN_EXPORT const char* SelectModel(const char* dataFile, const char* rangeName,
                                                  const char* refrigerant, double te, double tc, double duty)
{
    try {
        const std::vector<TRatingPoint> catalogue = kv::ReadPlantCatalogueFile(cataloguePath(dataFile));
        g_answer = kv::SelectPlantModel(catalogue, textOf(rangeName), textOf(refrigerant), te, tc, duty);
    } catch (const EPlantCatalogue& e) {
        g_answer = e.what();
    } catch (...) {
        // Out of memory or a file system failure: the program reports a failed selection.
        return nullptr;
    }
    return g_answer.c_str();
}
