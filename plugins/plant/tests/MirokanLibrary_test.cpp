// The built library through its C entry, as a program loads it: where it finds
// its catalogue and what it answers.
#include "MirokanPlugin.h"

#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

// Loads the built library afresh for each test with dlopen, resolves SelectModel by name and
// releases it in TearDown, as the program does around one selection. call always asks for range
// Alpha and R404A at -20/40 °C and copies the answer at once, turning a null pointer into
// "(null)". TearDown also clears the catalogue variable, so one test's environment does not reach
// the next.
class MirokanLibrary : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // RTLD_NOW makes an unresolved symbol fail here rather than at the first call.
        handle = dlopen(KV_MIROKAN_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << dlerror();
        select = reinterpret_cast<MirokanSelectModelFn>(dlsym(handle, "SelectModel"));
        ASSERT_NE(select, nullptr);
    }
    void TearDown() override
    {
        unsetenv("KELVISTA_PLANT_CATALOGUE");
        if (handle) dlclose(handle);
    }
    std::string call(const char* dataFile, double duty = 10)
    {
        const char* text = select(dataFile, "Alpha", "R404A", -20, 40, duty);
        return text ? std::string(text) : std::string("(null)");
    }

    void* handle = nullptr;
    MirokanSelectModelFn select = nullptr;
};

const std::string kCatalogue = KV_PLANT_TEST_DATA "/test-catalogue.csv";

} // namespace

TEST_F(MirokanLibrary, SelectsFromTheDataFileGiven)
{
    EXPECT_EQ(call(kCatalogue.c_str()),
              "A-20 (Alpha, R404A): 15.00 kW at te -20.0 °C, tc 40.0 °C for 10.00 kW");
}

TEST_F(MirokanLibrary, WithoutDataFileTheEnvironmentNamesTheCatalogue)
{
    setenv("KELVISTA_PLANT_CATALOGUE", kCatalogue.c_str(), 1);
    EXPECT_EQ(call(""), "A-20 (Alpha, R404A): 15.00 kW at te -20.0 °C, tc 40.0 °C for 10.00 kW");
    EXPECT_EQ(call(nullptr, 20), "A-40 (Alpha, R404A): 30.00 kW at te -20.0 °C, tc 40.0 °C for 20.00 kW");
}

TEST_F(MirokanLibrary, WithoutEitherTheCatalogueBesideTheLibraryIsRead)
{
    // The build puts no catalogue beside the library: the text names the file looked for.
    const std::string beside =
        (std::filesystem::path(KV_MIROKAN_LIBRARY).parent_path() / "plant-catalogue.csv").string();
    // The expected text depends on no catalogue lying beside the library, so the test stops if one
    // is there.
    ASSERT_FALSE(std::filesystem::exists(beside));
    EXPECT_EQ(call(""), "Cannot open the plant catalogue " + beside);
}

TEST_F(MirokanLibrary, BadLineAndMissingFileAreAnswered)
{
    const std::string bad = KV_PLANT_TEST_DATA "/bad-line.csv";
    EXPECT_EQ(call(bad.c_str()), "Line 3 of " + bad + ": capacity \"four\" is not a number");
    EXPECT_EQ(call("/nonexistent/plants.csv"), "Cannot open the plant catalogue /nonexistent/plants.csv");
}

TEST_F(MirokanLibrary, RelativeDataFileIsTakenFromTheLibraryFolder)
{
    // The path is made relative to the library folder, so it resolves only if the library reads
    // relative names from there and not from the working directory.
    const std::string relative =
        std::filesystem::relative(kCatalogue, std::filesystem::path(KV_MIROKAN_LIBRARY).parent_path())
            .string();
    EXPECT_EQ(call(relative.c_str()),
              "A-20 (Alpha, R404A): 15.00 kW at te -20.0 °C, tc 40.0 °C for 10.00 kW");
}
