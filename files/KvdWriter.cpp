#include "files/KvdWriter.h"

#include "base/KvError.h"
#include "base/RequireFinite.h"
#include "files/CodePage.h"
#include "files/ExtendedFloat.h"

#include <bit>
#include <cmath>

namespace kv {

void KvdWriter::putLe(std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        m_data += static_cast<char>((value >> (8 * i)) & 0xFF);
}

void KvdWriter::writeInteger(std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    if (value >= -128 && value <= 127) {
        putTag(KvdTag::Int8);
        putLe(bits, 1);
    } else if (value >= -32768 && value <= 32767) {
        putTag(KvdTag::Int16);
        putLe(bits, 2);
    } else {
        putTag(KvdTag::Int32);
        putLe(bits, 4);
    }
}

void KvdWriter::writeFloat(double value)
{
    RequireFinite(value, "A value");
    putTag(KvdTag::Extended);
    const TExtended80 ext = EncodeExtended(value);
    m_data.append(reinterpret_cast<const char*>(ext.data()), ext.size());
}

void KvdWriter::writeBoolean(bool value)
{
    putTag(value ? KvdTag::True : KvdTag::False);
}

void KvdWriter::writeString(std::string_view text)
{
    if (!IsAscii(text)) {
        putTag(KvdTag::Utf8String);
        putLe(text.size(), 4);
    } else if (text.size() <= 255) {
        putTag(KvdTag::String);
        putLe(text.size(), 1);
    } else {
        putTag(KvdTag::LString);
        putLe(text.size(), 4);
    }
    m_data.append(text);
}

void KvdWriter::writeDate(double days)
{
    RequireFinite(days, "A date");
    putTag(KvdTag::Date);
    putLe(std::bit_cast<std::uint64_t>(days), 8);
}

void KvdWriter::writeListBegin()
{
    putTag(KvdTag::List);
}

void KvdWriter::writeListEnd()
{
    putTag(KvdTag::Null);
}

void KvdWriter::writeRaw(std::string_view bytes)
{
    m_data.append(bytes);
}

} // namespace kv
