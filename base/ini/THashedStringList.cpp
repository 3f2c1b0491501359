#include "base/ini/THashedStringList.h"

#include "base/TextEncoding.h"

THashedStringList::THashedStringList(std::vector<std::string> lines) : m_lines(std::move(lines)) {}

void THashedStringList::SetCaseSensitive(bool value)
{
    if (value != m_caseSensitive) {
        m_caseSensitive = value;
        changed();
    }
}

void THashedStringList::changed()
{
    m_valueHashValid = false;
    m_nameHashValid = false;
}

std::string_view THashedStringList::hashKey(std::string_view key) const
{
    if (m_caseSensitive) return key;
    // One buffer per thread rather than per list: a file of many small sections keeps no
    // look-up buffer for each of them.
    thread_local std::string keyBuf;
    keyBuf.clear();
    kv::AppendUpperCase(keyBuf, key);
    return keyBuf;
}

// Appending keeps a built index valid: the new item goes to the head of its chain and so
// answers before older duplicates, as a rebuilt index would.
void THashedStringList::addToIndexes(int index) const
{
    const std::string& line = m_lines[static_cast<std::size_t>(index)];
    if (m_valueHashValid) m_valueHash.Add(hashKey(line), index);
    const auto eq = line.find('=');
    if (m_nameHashValid && eq != std::string::npos)
        m_nameHash.Add(hashKey(std::string_view(line).substr(0, eq)), index);
}

int THashedStringList::Add(std::string line)
{
    m_lines.push_back(std::move(line));
    const int index = Count() - 1;
    addToIndexes(index);
    return index;
}

void THashedStringList::Insert(int index, std::string line)
{
    m_lines.insert(m_lines.begin() + index, std::move(line));
    changed();
}

void THashedStringList::Put(int index, std::string line)
{
    m_lines[static_cast<std::size_t>(index)] = std::move(line);
    changed();
}

void THashedStringList::Delete(int index)
{
    m_lines.erase(m_lines.begin() + index);
    changed();
}

void THashedStringList::Clear()
{
    m_lines.clear();
    changed();
}

void THashedStringList::Assign(std::vector<std::string> lines)
{
    m_lines = std::move(lines);
    changed();
}

int THashedStringList::IndexOf(std::string_view line) const
{
    if (!m_valueHashValid) {
        m_valueHash.Clear();
        for (int i = 0; i < Count(); ++i)
            m_valueHash.Add(hashKey(m_lines[static_cast<std::size_t>(i)]), i);
        m_valueHashValid = true;
    }
    return m_valueHash.ValueOf(hashKey(line));
}

int THashedStringList::IndexOfName(std::string_view name) const
{
    if (!m_nameHashValid) {
        m_nameHash.Clear();
        for (int i = 0; i < Count(); ++i) {
            const std::string& line = m_lines[static_cast<std::size_t>(i)];
            const auto eq = line.find('=');
            if (eq != std::string::npos) m_nameHash.Add(hashKey(std::string_view(line).substr(0, eq)), i);
        }
        m_nameHashValid = true;
    }
    return m_nameHash.ValueOf(hashKey(name));
}

std::string_view THashedStringList::Names(int index) const
{
    const std::string_view line = (*this)[index];
    const auto eq = line.find('=');
    return eq == std::string_view::npos ? std::string_view() : line.substr(0, eq);
}

std::string_view THashedStringList::ValueFromIndex(int index) const
{
    const std::string_view line = (*this)[index];
    const auto eq = line.find('=');
    return eq == std::string_view::npos ? std::string_view() : line.substr(eq + 1);
}
