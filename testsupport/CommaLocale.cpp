#include "testsupport/CommaLocale.h"

#include <clocale>

namespace kv::test {

namespace {
constexpr const char* kCommaLocale = "de_DE.UTF-8";
}

CommaLocale::CommaLocale()
{
    const char* old = std::setlocale(LC_ALL, nullptr);
    m_savedC = old ? old : "C";
    m_active = std::setlocale(LC_ALL, kCommaLocale) != nullptr;
    if (m_active) std::locale::global(std::locale(kCommaLocale));
}

CommaLocale::~CommaLocale()
{
    // The C++ global first: setting it also sets the C locale when the saved one
    // has a name, so the saved C locale (perhaps mixed, e.g. LC_NUMERIC=C) goes last.
    std::locale::global(m_savedCpp);
    std::setlocale(LC_ALL, m_savedC.c_str());
}

} // namespace kv::test
