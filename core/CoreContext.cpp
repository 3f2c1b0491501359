#include "core/CoreContext.h"

#include <filesystem>
#include <utility>

CoreContext::CoreContext(std::string dataFolder_, std::string programFolder_)
    : dataFolder(std::move(dataFolder_)), programFolder(std::move(programFolder_))
{
    if (programFolder.empty()) programFolder = dataFolder;
}

std::string CoreContext::dataFile(const std::string& name) const
{
    return (std::filesystem::path(dataFolder) / name).string();
}

std::string CoreContext::settingsFile() const
{
    return (std::filesystem::path(programFolder) / kv::kSettingsFileName).string();
}
