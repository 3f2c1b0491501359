#pragma once
// Runs a test body under a comma-decimal locale (C and C++ global locale) and
// restores both afterwards. active() is false when the locale is not installed:
// the test should then skip.
#include <locale>
#include <string>

namespace kv::test {

class CommaLocale
{
public:
    CommaLocale();
    ~CommaLocale();
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    bool active() const { return m_active; }

private:
    std::string m_savedC;
    std::locale m_savedCpp;
    bool m_active = false;
};

} // namespace kv::test
