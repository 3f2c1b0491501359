#pragma once
// Shared pieces of the core tests: a temporary data folder filled with the
// test fixtures, and a context of the core on it (the folder and file helpers
// themselves come from testsupport/).
#include "core/CoreContext.h"
#include "testsupport/TempFolder.h"
#include "testsupport/WholeFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

/// The folder of the committed test fixtures.
std::filesystem::path FixtureFolder();

/// A test with its own data folder (a copy of the fixtures) and its own
/// context; messages are recorded in `reporter`.
class CoreTest : public ::testing::Test
{
protected:
    CoreTest();
    std::string dataFile(const std::string& name) const { return folder.file(name); }

    kv::test::TempFolder folder;
    RecordingReporter reporter;
    std::unique_ptr<CoreContext> context;
};
