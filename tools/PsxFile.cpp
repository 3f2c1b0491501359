#include "tools/PsxFile.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr int kValues = 15;

double readLe(const unsigned char* p)
{
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | p[i];
    return std::bit_cast<double>(bits);
}

void writeLe(double value, unsigned char* p)
{
    std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i, bits >>= 8)
        p[i] = static_cast<unsigned char>(bits & 0xff);
}

} // namespace

bool ReadPsxFile(const std::string& fileName, TPsyState& state)
{
    std::ifstream in(fileName, std::ios::binary);
    if (!in) return false;
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in),
                                           std::istreambuf_iterator<char>()};
    if (bytes.size() != kPsxFileSize) return false;
    double values[kValues];
    for (int i = 0; i < kValues; ++i) {
        values[i] = readLe(bytes.data() + 8 * i);
        if (!std::isfinite(values[i])) return false;
    }
    static_assert(sizeof values == sizeof(TPsyState));
    std::memcpy(&state, values, sizeof values);
    return true;
}

bool WritePsxFile(const std::string& fileName, const TPsyState& state)
{
    double values[kValues];
    std::memcpy(values, &state, sizeof values);
    unsigned char bytes[kPsxFileSize];
    for (int i = 0; i < kValues; ++i)
        writeLe(values[i], bytes + 8 * i);
    std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes), sizeof bytes);
    out.close();
    return static_cast<bool>(out);
}
