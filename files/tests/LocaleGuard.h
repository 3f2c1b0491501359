#pragma once
// Runs a test body under a comma-decimal locale and restores the old one.
#include <clocale>
#include <locale>
#include <string>

class CommaLocale
{
public:
    CommaLocale()
    {
        const char* old = std::setlocale(LC_ALL, nullptr);
        m_saved = old ? old : "C";
        m_active = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
        if (m_active) std::locale::global(std::locale("de_DE.UTF-8"));
    }
    ~CommaLocale()
    {
        std::setlocale(LC_ALL, m_saved.c_str());
        std::locale::global(std::locale::classic());
    }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;
    bool active() const { return m_active; }

private:
    std::string m_saved;
    bool m_active = false;
};
