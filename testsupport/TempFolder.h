#pragma once
// A fresh temporary folder per test, removed with everything in it.
#include <filesystem>
#include <string>

namespace kv::test {

class TempFolder
{
public:
    /// Throws std::runtime_error when the folder cannot be made: a test without
    /// its folder would write beside the temporary root instead.
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    /// The path of `name` inside the folder.
    std::string file(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

} // namespace kv::test
