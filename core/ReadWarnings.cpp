#include "core/ReadWarnings.h"

#include "base/NumText.h"

#include <algorithm>

void TReadWarnings::Add(const std::string& field, const std::string& read, const std::string& used)
{
    AddText(field + ": " + read + " read, " + used + " used");
}

void TReadWarnings::AddNumber(const std::string& field, double read, double used, const std::string& unit)
{
    const std::string suffix = unit.empty() ? std::string() : " " + unit;
    Add(field, kv::WarningNumber(read) + suffix, kv::WarningNumber(used) + suffix);
}

void TReadWarnings::AddText(const std::string& text)
{
    // A file may hold one value twice (the XML file's room and dimension
    // list): the user hears of it once.
    if (std::find(m_items.begin(), m_items.end(), text) == m_items.end()) m_items.push_back(text);
}

std::string TReadWarnings::Text() const
{
    std::string text;
    for (const std::string& item : m_items)
        text += item + "\n";
    return text;
}

namespace kv {

std::string WarningNumber(double value)
{
    return kv::FormatGeneral(value, 10);
}

} // namespace kv
