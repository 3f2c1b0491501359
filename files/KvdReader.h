#pragma once
// Reader of the tagged value encoding of the binary project file. The data is
// untrusted: every declared length is checked against the bytes that remain
// before anything is allocated, and any fault throws EReadError.
#include "base/KvError.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kv {

/// A value that cannot be read: wrong tag, a length beyond the end, the end of the data.
class EReadError : public EKvError
{
public:
    using EKvError::EKvError;
};

class KvdReader
{
public:
    /// Reads from `data`, which must outlive the reader.
    explicit KvdReader(std::string_view data) : m_data(data) {}

    /// 8, 16 or 32-bit integer tags only.
    std::int32_t readInteger();
    /// Extended or double tags, or an integer tag (64-bit included) converted.
    /// Infinity and NaN are refused: no writer puts them in a project.
    double readFloat();
    /// Consumes one tag, whatever it is; true only for the true tag.
    bool readBoolean();
    /// Any string tag, returned as UTF-8 (short and long strings are Windows-1252).
    std::string readString();
    /// The next string without consuming it.
    std::string peekString();
    /// Days since 30 December 1899: the date tag, or an integer number of days.
    double readDate();
    void readListBegin();
    /// True when the next byte is the end-of-list tag; it is not consumed.
    bool endOfList() const;
    void readListEnd();
    /// `size` bytes without a tag.
    std::string_view readRaw(std::size_t size);

    std::size_t position() const { return m_pos; }
    std::size_t remaining() const { return m_data.size() - m_pos; }

private:
    std::uint8_t readTag();
    std::uint64_t readLe(int bytes);
    std::int64_t readSigned(int bytes);
    const std::uint8_t* take(std::size_t size);
    [[noreturn]] void fail(const char* what) const;

    std::string_view m_data;
    std::size_t m_pos = 0;
};

} // namespace kv
