#pragma once
// The older spelling of the shared temporary folder, kept for the atomic-writer tests.
#include "testsupport/TempFolder.h"
#include "testsupport/WholeFile.h"

class TempDir : public kv::test::TempFolder
{
public:
    std::string path(const std::string& name) const { return file(name); }
    const std::filesystem::path& root() const { return kv::test::TempFolder::path(); }
    static std::string readAll(const std::string& path) { return kv::test::ReadFile(path); }
    static void writeAll(const std::string& path, const std::string& bytes)
    {
        kv::test::WriteFile(path, bytes);
    }
};
