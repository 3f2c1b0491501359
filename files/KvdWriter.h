#pragma once
// Writer of the tagged value encoding of the binary project file. Every value
// starts with a one-byte tag; numbers are little-endian. The writer builds the
// whole file in memory so a save can put it on disk in one step.
#include <cstdint>
#include <string>
#include <string_view>

namespace kv {

/// Tags of the value encoding.
enum class KvdTag : std::uint8_t
{
    Null = 0, ///< end of list
    List = 1,
    Int8 = 2,
    Int16 = 3,
    Int32 = 4,
    Extended = 5,
    String = 6,
    False = 8,
    True = 9,
    LString = 12,
    Date = 17,
    WString = 18,
    Int64 = 19,
    Utf8String = 20,
    Double = 21,
};

class KvdWriter
{
public:
    /// Smallest of the 8, 16 and 32-bit integer tags that holds the value.
    void writeInteger(std::int32_t value);
    /// Always the 80-bit extended tag. Throws EKvError for infinity or NaN,
    /// which no reader would accept back.
    void writeFloat(double value);
    void writeBoolean(bool value);
    /// `text` is UTF-8: plain ASCII goes as a short (up to 255 bytes) or long
    /// string, anything else as a UTF-8 string.
    void writeString(std::string_view text);
    /// `days` since 30 December 1899, the fraction being the time of day.
    void writeDate(double days);
    void writeListBegin();
    void writeListEnd();
    /// Bytes without a tag (the raw records of the product and equipment lists).
    void writeRaw(std::string_view bytes);

    const std::string& data() const { return m_data; }

private:
    void putTag(KvdTag tag) { m_data += static_cast<char>(tag); }
    void putLe(std::uint64_t value, int bytes);

    std::string m_data;
};

} // namespace kv
