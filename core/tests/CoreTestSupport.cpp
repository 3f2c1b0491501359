#include "core/tests/CoreTestSupport.h"

std::filesystem::path FixtureFolder()
{
    return std::filesystem::path(KV_SOURCE_DIR) / "core" / "tests" / "data";
}

CoreTest::CoreTest()
{
    for (const auto& entry : std::filesystem::directory_iterator(FixtureFolder()))
        std::filesystem::copy_file(entry.path(), folder.path() / entry.path().filename());
    context = std::make_unique<CoreContext>(folder.path().string());
    context->setReporter(&reporter);
}
