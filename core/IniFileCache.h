#pragma once
// Parsed copies of the data files that every solve and every new structure
// reads (composites, products). A copy is parsed again as soon as the file's
// size or modification time changes, and on every use while the file was
// written only moments ago, so edits on disk are always seen (once a task
// that holds the cache, such as reading a project, is over).
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

class TMemIniFile;

class IniFileCache
{
public:
    IniFileCache();
    ~IniFileCache();
    IniFileCache(const IniFileCache&) = delete;
    IniFileCache& operator=(const IniFileCache&) = delete;

    /// The parsed file; null when it does not exist.
    std::shared_ptr<const TMemIniFile> file(const std::string& fileName);
    /// Drops the copy of one file (after writing it).
    void forget(const std::string& fileName);

    /// While a hold lives, a file is checked on disk at its first look-up
    /// only and every later look-up returns that same copy: the many look-ups
    /// of one task (the structures of a project being read) cost one check
    /// and all see one state of the file. Holds may nest.
    class Hold
    {
    public:
        explicit Hold(IniFileCache& cache);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        IniFileCache& m_cache;
    };

private:
    std::shared_ptr<const TMemIniFile> checkedFile(const std::string& fileName);

    struct Entry
    {
        std::filesystem::file_time_type time;
        std::uintmax_t size = 0;
        std::shared_ptr<const TMemIniFile> file;
    };
    std::map<std::string, Entry> m_entries;
    int m_holds = 0;
    /// The copies (null for a missing file) handed out under the current holds.
    std::map<std::string, std::shared_ptr<const TMemIniFile>> m_held;
};
