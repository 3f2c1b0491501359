#include "tools/PsxFile.h"

#include "base/FileBytes.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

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

bool kv::ReadPsxFile(const std::string& fileName, TPsyState& state)
{
    // Read with the size as limit: a device or a huge file is refused, never read to its end.
    std::string bytes;
    if (!kv::ReadFileBytes(fileName, bytes, kv::kPsxFileSize) || bytes.size() != kv::kPsxFileSize)
        return false;
    double values[kValues];
    for (int i = 0; i < kValues; ++i) {
        values[i] = readLe(reinterpret_cast<const unsigned char*>(bytes.data()) + 8 * i);
        if (!std::isfinite(values[i])) return false;
    }
    static_assert(sizeof values == sizeof(TPsyState));
    std::memcpy(&state, values, sizeof values);
    return true;
}

bool kv::WritePsxFile(const std::string& fileName, const TPsyState& state)
{
    double values[kValues];
    std::memcpy(values, &state, sizeof values);
    unsigned char bytes[kPsxFileSize];
    for (int i = 0; i < kValues; ++i)
        writeLe(values[i], bytes + 8 * i);
    return kv::WriteFileAtomically(fileName,
                                   std::string_view(reinterpret_cast<const char*>(bytes), sizeof bytes));
}
