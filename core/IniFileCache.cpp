#include "core/IniFileCache.h"

#include "base/ini/TMemIniFile.h"

#include <chrono>

IniFileCache::IniFileCache() = default;
IniFileCache::~IniFileCache() = default;

std::shared_ptr<const TMemIniFile> IniFileCache::file(const std::string& fileName)
{
    if (m_holds == 0) return checkedFile(fileName);
    const auto held = m_held.find(fileName);
    if (held != m_held.end()) return held->second;
    auto copy = checkedFile(fileName);
    m_held.emplace(fileName, copy);
    return copy;
}

std::shared_ptr<const TMemIniFile> IniFileCache::checkedFile(const std::string& fileName)
{
    std::error_code ec;
    const auto time = std::filesystem::last_write_time(fileName, ec);
    const auto size = ec ? 0 : std::filesystem::file_size(fileName, ec);
    if (ec) {
        m_entries.erase(fileName);
        return nullptr;
    }
    // A file written within the last moments may change again without its
    // time stamp moving (the stamp has a coarse tick): parse it every time
    // until it has rested, then trust time and size.
    const bool resting = std::filesystem::file_time_type::clock::now() - time > std::chrono::seconds(2);
    if (!resting) {
        m_entries.erase(fileName);
        return std::make_shared<const TMemIniFile>(fileName);
    }
    Entry& entry = m_entries[fileName];
    if (!entry.file || entry.time != time || entry.size != size) {
        entry.file = std::make_shared<const TMemIniFile>(fileName);
        entry.time = time;
        entry.size = size;
    }
    return entry.file;
}

void IniFileCache::forget(const std::string& fileName)
{
    m_entries.erase(fileName);
    m_held.erase(fileName);
}

IniFileCache::Hold::Hold(IniFileCache& cache) : m_cache(cache)
{
    ++m_cache.m_holds;
}

IniFileCache::Hold::~Hold()
{
    if (--m_cache.m_holds == 0) m_cache.m_held.clear();
}
