#include "testsupport/WholeFile.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace kv::test {

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    out.close();
    // A set-up step that silently failed would make the test check something else.
    if (!out) throw std::runtime_error("cannot write " + path);
}

} // namespace kv::test
