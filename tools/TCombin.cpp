#include "tools/TCombin.h"

#include "core/psy/Psychro.h"

#include <cstring>

void TCombin::SetPriority(std::string priority)
{
    m_priority.clear();
    for (char c : priority)
        if (m_priority.find(c) == std::string::npos) m_priority += c;
    Choose();
}

void TCombin::Promote(char code)
{
    const auto at = m_priority.find(code);
    if (at != std::string::npos) m_priority.erase(at, 1);
    m_priority.insert(m_priority.begin(), code);
    Choose();
}

void TCombin::Choose()
{
    m_pair.clear();
    m_mode = -1;
    for (std::size_t i = 0; i < m_priority.size(); ++i)
        for (std::size_t j = i + 1; j < m_priority.size(); ++j) {
            const int mode = PairMode(m_priority[i], m_priority[j]);
            if (mode < 0) continue;
            m_pair = {m_priority[i], m_priority[j]};
            m_mode = mode;
            return;
        }
}

namespace {

struct TPairDef
{
    char a;
    char b;
    int mode;
};

// Only the pairs the psychrometric library solves reliably; dew point with absolute humidity
// (both the vapour content) or dry bulb with saturation pressure (both the temperature) fix
// nothing.
constexpr TPairDef kPairs[] = {
    {'t', 'b', pmDbWb},  {'t', 'h', pmDbH},   {'t', 'w', pmDbW},  {'t', 'f', pmDbRh},  {'t', 'd', pmDbDew},
    {'t', 'v', pmDbPv},  {'t', 'r', pmDbRho}, {'b', 'h', pmWbH},  {'b', 'w', pmWbW},   {'b', 'f', pmWbRh},
    {'b', 'd', pmWbDew}, {'b', 'v', pmWbPv},  {'b', 's', pmWbPs}, {'b', 'r', pmWbRho}, {'h', 'w', pmHW},
    {'h', 'f', pmHRh},   {'h', 'd', pmHDew},  {'h', 'v', pmHPv},  {'h', 's', pmHPs},   {'w', 'f', pmWRh},
    {'w', 's', pmWPs},   {'f', 'd', pmRhDew}, {'f', 'v', pmRhPv}, {'f', 's', pmRhPs},  {'d', 's', pmDewPs},
    {'v', 's', pmPvPs},
};

} // namespace

TAirCombin::TAirCombin()
{
    SetPriority("tb");
}

char TAirCombin::CodeOfRow(int row)
{
    const int i = row - 2;
    return i >= 0 && i < static_cast<int>(std::strlen(kCodes)) ? kCodes[i] : 0;
}

int TAirCombin::RowOfCode(char code)
{
    const char* at = code ? std::strchr(kCodes, code) : nullptr;
    return at ? static_cast<int>(at - kCodes) + 2 : -1;
}

int TAirCombin::PairMode(char a, char b) const
{
    for (const TPairDef& p : kPairs)
        if ((p.a == a && p.b == b) || (p.a == b && p.b == a)) return p.mode;
    return -1;
}
