#pragma once
// A test with its own data folder (the shipped composites and templates, a
// small product database) and its own core context, and comparisons of
// projects field by field.
#include "core/CoreContext.h"
#include "core/TKelvista.h"

#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>

class ProjectTest : public ::testing::Test
{
protected:
    ProjectTest();
    std::string dataFile(const std::string& name) const { return dir.file(name); }
    std::unique_ptr<TKelvista> newProject() { return std::make_unique<TKelvista>(*context, "test"); }

    kv::test::TempFolder dir;
    RecordingReporter reporter;
    std::unique_ptr<CoreContext> context;
};

/// Which fields a file format keeps exactly.
enum class Fidelity
{
    Binary, ///< every stored field exact; air states through two-decimal air text
    Xml,    ///< dimensions and rates to three decimals; product properties from the database
};

/// Every field of the box and project that the format holds.
void ExpectSameProject(const TKelvista& expected, const TKelvista& actual, Fidelity fidelity);

/// Every load and the plant duty, to the given tolerance in kW.
void ExpectSameLoads(const TKelvista& expected, const TKelvista& actual, double tolerance);
