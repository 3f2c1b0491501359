#include "files/KvdReader.h"

#include "files/CodePage.h"
#include "files/ExtendedFloat.h"
#include "files/KvdWriter.h"

#include <bit>
#include <cmath>

namespace kv {

namespace {

constexpr std::uint8_t tagOf(KvdTag t)
{
    return static_cast<std::uint8_t>(t);
}

} // namespace

void KvdReader::fail(const char* what) const
{
    throw EReadError(std::string(what) + " at offset " + std::to_string(m_pos));
}

const std::uint8_t* KvdReader::take(std::size_t size)
{
    if (size > remaining()) fail("Unexpected end of data");
    const auto* p = reinterpret_cast<const std::uint8_t*>(m_data.data() + m_pos);
    m_pos += size;
    return p;
}

std::uint8_t KvdReader::readTag()
{
    return *take(1);
}

std::uint64_t KvdReader::readLe(int bytes)
{
    const std::uint8_t* p = take(static_cast<std::size_t>(bytes));
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

std::int64_t KvdReader::readSigned(int bytes)
{
    const std::uint64_t v = readLe(bytes);
    const int unused = 64 - 8 * bytes;
    // Sign-extend through the top bits.
    return static_cast<std::int64_t>(v << unused) >> unused;
}

std::int32_t KvdReader::readInteger()
{
    switch (readTag()) {
    case tagOf(KvdTag::Int8):
        return static_cast<std::int32_t>(readSigned(1));
    case tagOf(KvdTag::Int16):
        return static_cast<std::int32_t>(readSigned(2));
    case tagOf(KvdTag::Int32):
        return static_cast<std::int32_t>(readSigned(4));
    default:
        --m_pos;
        fail("Integer expected");
    }
}

double KvdReader::readFloat()
{
    double v = 0;
    switch (readTag()) {
    case tagOf(KvdTag::Extended):
        v = DecodeExtended(take(10));
        break;
    case tagOf(KvdTag::Double):
        v = std::bit_cast<double>(readLe(8));
        break;
    case tagOf(KvdTag::Int8):
        return static_cast<double>(readSigned(1));
    case tagOf(KvdTag::Int16):
        return static_cast<double>(readSigned(2));
    case tagOf(KvdTag::Int32):
        return static_cast<double>(readSigned(4));
    case tagOf(KvdTag::Int64):
        return static_cast<double>(readSigned(8));
    default:
        --m_pos;
        fail("Floating-point value expected");
    }
    if (!std::isfinite(v)) fail("Floating-point value out of range");
    return v;
}

bool KvdReader::readBoolean()
{
    return readTag() == tagOf(KvdTag::True);
}

std::string KvdReader::readString()
{
    const std::uint8_t tag = readTag();
    switch (tag) {
    case tagOf(KvdTag::String): {
        const std::size_t n = readLe(1);
        return Win1252ToUtf8(std::string_view(reinterpret_cast<const char*>(take(n)), n));
    }
    case tagOf(KvdTag::LString):
    case tagOf(KvdTag::Utf8String): {
        const std::int64_t n = readSigned(4);
        if (n < 0 || static_cast<std::uint64_t>(n) > remaining())
            fail("String length beyond the end of the data");
        const std::string_view bytes(reinterpret_cast<const char*>(take(n)), n);
        return tag == tagOf(KvdTag::LString) ? Win1252ToUtf8(bytes) : ValidUtf8(bytes);
    }
    case tagOf(KvdTag::WString): {
        const std::int64_t n = readSigned(4);
        if (n < 0 || static_cast<std::uint64_t>(n) > remaining() / 2)
            fail("String length beyond the end of the data");
        return Utf16LeToUtf8(take(2 * static_cast<std::size_t>(n)), static_cast<std::size_t>(n));
    }
    default:
        --m_pos;
        fail("String expected");
    }
}

std::string KvdReader::peekString()
{
    const std::size_t at = m_pos;
    std::string s = readString();
    m_pos = at;
    return s;
}

double KvdReader::readDate()
{
    switch (readTag()) {
    case tagOf(KvdTag::Date): {
        const double v = std::bit_cast<double>(readLe(8));
        if (!std::isfinite(v)) fail("Date out of range");
        return v;
    }
    case tagOf(KvdTag::Int8):
        return static_cast<double>(readSigned(1));
    case tagOf(KvdTag::Int16):
        return static_cast<double>(readSigned(2));
    case tagOf(KvdTag::Int32):
        return static_cast<double>(readSigned(4));
    case tagOf(KvdTag::Int64):
        return static_cast<double>(readSigned(8));
    default:
        --m_pos;
        fail("Date expected");
    }
}

void KvdReader::readListBegin()
{
    if (readTag() != tagOf(KvdTag::List)) {
        --m_pos;
        fail("List expected");
    }
}

bool KvdReader::endOfList() const
{
    if (m_pos >= m_data.size()) fail("Unexpected end of data in a list");
    return static_cast<std::uint8_t>(m_data[m_pos]) == tagOf(KvdTag::Null);
}

void KvdReader::readListEnd()
{
    if (readTag() != tagOf(KvdTag::Null)) {
        --m_pos;
        fail("End of list expected");
    }
}

std::string_view KvdReader::readRaw(std::size_t size)
{
    return std::string_view(reinterpret_cast<const char*>(take(size)), size);
}

} // namespace kv
