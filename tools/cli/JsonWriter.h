#pragma once
// A small writer of JSON text for the command-line tool: objects, arrays and
// values, indented by two blanks. Numbers are written in the shortest form
// that reads back exactly, never localised.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class JsonWriter
{
public:
    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    /// The key of the next value inside an object.
    void key(std::string_view name);

    void value(std::string_view text);
    void value(const char* text) { value(std::string_view(text)); }
    /// A number; a value that is not finite is written as null.
    void value(double number);
    void value(std::int64_t number);
    void value(int number) { value(static_cast<std::int64_t>(number)); }
    void value(std::uint8_t number) { value(static_cast<std::int64_t>(number)); }
    void value(bool flag);

    /// The text written so far.
    const std::string& text() const { return m_text; }

private:
    void beforeValue();
    void newline();
    void open(char bracket);
    void close(char bracket);

    std::string m_text;
    std::vector<bool> m_hasItems; ///< per open object or array: an item was written
    bool m_afterKey = false;
};

/// `text` as a JSON string literal, quotes included.
std::string JsonQuoted(std::string_view text);
