#pragma once
// A small writer of JSON text for the command-line tool: objects, arrays and
// values, indented by two blanks. Numbers are written in the shortest form
// that reads back exactly, never localised.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

class JsonWriter
{
public:
    JsonWriter() = default;
    /// Writes the text to `sink` as it grows, in pieces of about 64 KB (the
    /// rest by flush), so a large model is never held whole as text.
    explicit JsonWriter(std::FILE* sink) : m_sink(sink) {}
    /// Writes the text held so far to the sink and forgets it (nothing without a sink).
    void flush();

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

    /// The text written so far (with a sink: since the last flush).
    const std::string& text() const { return m_text; }

private:
    void beforeValue();
    void newline();
    void open(char bracket);
    void close(char bracket);

    std::FILE* m_sink = nullptr;
    std::string m_text;
    std::vector<bool> m_hasItems; ///< per open object or array: an item was written
    bool m_afterKey = false;
};

/// `text` as a JSON string literal, quotes included.
std::string JsonQuoted(std::string_view text);
