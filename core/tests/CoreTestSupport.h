#pragma once
// Shared pieces of the core tests: a temporary data folder filled with the
// test fixtures, and a context of the core on it.
#include "core/CoreContext.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

/// A fresh temporary folder, removed with everything in it at the end.
class TempFolder
{
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return m_path; }
    std::string file(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

/// The folder of the committed test fixtures.
std::filesystem::path FixtureFolder();

/// Whole content of a text file ("" when missing).
std::string ReadWholeFile(const std::string& fileName);
/// Replaces a file's content.
void WriteWholeFile(const std::string& fileName, const std::string& text);

/// A test with its own data folder (a copy of the fixtures) and its own
/// context; messages are recorded in `reporter`.
class CoreTest : public ::testing::Test
{
protected:
    CoreTest();
    std::string dataFile(const std::string& name) const { return folder.file(name); }

    TempFolder folder;
    RecordingReporter reporter;
    std::unique_ptr<CoreContext> context;
};
