#include "core/tests/CoreTestSupport.h"

#include <atomic>
#include <fstream>
#include <sstream>

#include <unistd.h>

TempFolder::TempFolder()
{
    static std::atomic<int> counter{0};
    m_path = std::filesystem::temp_directory_path() /
             ("kv_core_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
}

TempFolder::~TempFolder()
{
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

std::filesystem::path FixtureFolder()
{
    return std::filesystem::path(KV_SOURCE_DIR) / "core" / "tests" / "data";
}

std::string ReadWholeFile(const std::string& fileName)
{
    std::ifstream in(fileName, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteWholeFile(const std::string& fileName, const std::string& text)
{
    std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
    out << text;
}

CoreTest::CoreTest()
{
    for (const auto& entry : std::filesystem::directory_iterator(FixtureFolder()))
        std::filesystem::copy_file(entry.path(), folder.path() / entry.path().filename());
    context = std::make_unique<CoreContext>(folder.path().string());
    context->setReporter(&reporter);
}
