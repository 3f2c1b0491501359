#include "files/KvDate.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "base/NumText.h"

namespace kv {

namespace {

using namespace std::chrono;

// 30 December 1899 counted from 1 January 1970.
constexpr int kEpochOffset = -25569;

std::string twoDigits(unsigned v)
{
    return std::string(1, static_cast<char>('0' + v / 10)) + static_cast<char>('0' + v % 10);
}

std::string fourDigits(int v)
{
    std::string s = std::to_string(v);
    return std::string(4 - std::min<std::size_t>(4, s.size()), '0') + s;
}

} // namespace

double DateFromYmd(int year, unsigned month, unsigned day)
{
    const sys_days d{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
    return static_cast<double>(d.time_since_epoch().count() - kEpochOffset);
}

bool SplitDate(double days, int& year, unsigned& month, unsigned& day)
{
    // Years 1 ... 9999 span about -693593 ... 2958465 days.
    if (!std::isfinite(days) || days < -693594.0 || days >= 2958466.0) return false;
    const auto whole = static_cast<int>(std::trunc(days));
    const year_month_day ymd{sys_days{std::chrono::days{whole + kEpochOffset}}};
    year = static_cast<int>(ymd.year());
    month = static_cast<unsigned>(ymd.month());
    day = static_cast<unsigned>(ymd.day());
    return year >= 1 && year <= 9999;
}

double TodayDate()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return DateFromYmd(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                       static_cast<unsigned>(local.tm_mday));
}

std::string FormatIsoDate(double days)
{
    int y = 0;
    unsigned m = 0;
    unsigned d = 0;
    if (!SplitDate(days, y, m, d)) return {};
    return fourDigits(y) + "-" + twoDigits(m) + "-" + twoDigits(d);
}

std::string FormatDmyDate(double days)
{
    int y = 0;
    unsigned m = 0;
    unsigned d = 0;
    if (!SplitDate(days, y, m, d)) return {};
    return twoDigits(d) + " " + twoDigits(m) + " " + fourDigits(y);
}

bool ParseDmyDate(std::string_view text, double& days)
{
    long long parts[3] = {0, 0, 0};
    int count = 0;
    std::size_t pos = 0;
    while (pos < text.size() && count <= 3) {
        while (pos < text.size() && text[pos] == ' ')
            ++pos;
        std::size_t end = pos;
        while (end < text.size() && text[end] != ' ')
            ++end;
        if (end == pos) break;
        if (count == 3 || !ParseInt(text.substr(pos, end - pos), parts[count])) return false;
        ++count;
        pos = end;
    }
    if (count != 3 || parts[2] < 1 || parts[2] > 9999 || parts[1] < 1 || parts[1] > 12 || parts[0] < 1)
        return false;
    const year_month_day ymd{std::chrono::year{static_cast<int>(parts[2])},
                             std::chrono::month{static_cast<unsigned>(parts[1])},
                             std::chrono::day{static_cast<unsigned>(std::min<long long>(parts[0], 32))}};
    if (!ymd.ok()) return false;
    days = DateFromYmd(static_cast<int>(parts[2]), static_cast<unsigned>(parts[1]),
                       static_cast<unsigned>(parts[0]));
    return true;
}

} // namespace kv
