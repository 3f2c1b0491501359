#include "tools/cli/JsonWriter.h"

#include "base/NumText.h"
#include "base/TextEncoding.h"

#include <cmath>

std::string JsonQuoted(std::string_view raw)
{
    static const char hex[] = "0123456789abcdef";
    // JSON text is UTF-8; a file name need not be.
    const std::string text = kv::ValidUtf8(raw);
    std::string out = "\"";
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (u < 0x20) {
                out += "\\u00";
                out += hex[u >> 4];
                out += hex[u & 15];
            } else {
                out += c;
            }
        }
    }
    out += '"';
    return out;
}

void JsonWriter::flush()
{
    if (!m_sink) return;
    std::fwrite(m_text.data(), 1, m_text.size(), m_sink);
    m_text.clear();
}

void JsonWriter::newline()
{
    constexpr std::size_t kFlushBytes = std::size_t(64) << 10;
    if (m_sink && m_text.size() >= kFlushBytes) flush();
    m_text += '\n';
    m_text.append(2 * m_hasItems.size(), ' ');
}

void JsonWriter::beforeValue()
{
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (m_hasItems.empty()) return;
    if (m_hasItems.back()) m_text += ',';
    m_hasItems.back() = true;
    newline();
}

void JsonWriter::open(char bracket)
{
    beforeValue();
    m_text += bracket;
    m_hasItems.push_back(false);
}

void JsonWriter::close(char bracket)
{
    const bool hadItems = m_hasItems.back();
    m_hasItems.pop_back();
    if (hadItems) newline();
    m_text += bracket;
}

void JsonWriter::beginObject()
{
    open('{');
}

void JsonWriter::endObject()
{
    close('}');
}

void JsonWriter::beginArray()
{
    open('[');
}

void JsonWriter::endArray()
{
    close(']');
}

void JsonWriter::key(std::string_view name)
{
    beforeValue();
    m_text += JsonQuoted(name);
    m_text += ": ";
    m_afterKey = true;
}

void JsonWriter::value(std::string_view text)
{
    beforeValue();
    m_text += JsonQuoted(text);
}

void JsonWriter::value(double number)
{
    beforeValue();
    m_text += std::isfinite(number) ? kv::FormatShortest(number) : "null";
}

void JsonWriter::value(std::int64_t number)
{
    beforeValue();
    m_text += std::to_string(number);
}

void JsonWriter::value(bool flag)
{
    beforeValue();
    m_text += flag ? "true" : "false";
}
