#include "base/DateTime.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>

#include "base/NumText.h"

namespace kv {

namespace {

// Days from 1970-01-01 of a civil date (Howard Hinnant's days_from_civil).
long long daysFromCivil(long long y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void civilFromDays(long long z, int& year, int& month, int& day)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(static_cast<long long>(yoe) + era * 400 + (month <= 2));
}

constexpr long long kUnixEpochDay = 25569; // 1970-01-01 is day 25569

bool readNumber(std::string_view text, std::size_t digits, int& out)
{
    if (text.size() != digits && !(digits == 0 && !text.empty())) return false;
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size() && out >= 0;
}

std::string twoDigits(int v)
{
    return std::string{static_cast<char>('0' + v / 10 % 10), static_cast<char>('0' + v % 10)};
}

} // namespace

bool TryEncodeDate(int year, int month, int day, TDateTime& out)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (day > kDays[month - 1] + (month == 2 && leap ? 1 : 0)) return false;
    out = static_cast<double>(daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) +
                              kUnixEpochDay);
    return true;
}

bool TryEncodeTime(int hour, int minute, int second, int millisecond, TDateTime& out)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        return false;
    out = (((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + millisecond) / 86400000.0;
    return true;
}

bool DecodeDate(TDateTime value, int& year, int& month, int& day)
{
    year = month = day = 0;
    // Day -693593 is 0001-01-01 and day 2958465 is 9999-12-31; only these convert to an integer.
    if (!(value > -693594.0 && value < 2958466.0)) return false;
    const auto days = static_cast<long long>(std::trunc(value));
    civilFromDays(days - kUnixEpochDay, year, month, day);
    return year >= 1 && year <= 9999;
}

void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& millisecond)
{
    double whole = 0;
    const double frac = std::fabs(std::modf(value, &whole));
    long long ms = std::llround(frac * 86400000.0);
    if (ms >= 86400000) ms = 86400000 - 1;
    millisecond = static_cast<int>(ms % 1000);
    second = static_cast<int>(ms / 1000 % 60);
    minute = static_cast<int>(ms / 60000 % 60);
    hour = static_cast<int>(ms / 3600000);
}

TDateTime Now()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    TDateTime date = 0;
    TDateTime time = 0;
    TryEncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, date);
    TryEncodeTime(local.tm_hour, local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec, static_cast<int>(ms),
                  time);
    return date + time;
}

TDateTime Today()
{
    return std::trunc(Now());
}

std::string DateToText(TDateTime value)
{
    int y = 0, m = 0, d = 0;
    if (!DecodeDate(value, y, m, d)) return {};
    return twoDigits(y / 100) + twoDigits(y % 100) + "-" + twoDigits(m) + "-" + twoDigits(d);
}

std::string TimeToText(TDateTime value)
{
    int h = 0, m = 0, s = 0, ms = 0;
    DecodeTime(value, h, m, s, ms);
    return twoDigits(h) + ":" + twoDigits(m) + ":" + twoDigits(s);
}

std::string DateTimeToText(TDateTime value)
{
    return DateToText(value) + " " + TimeToText(value);
}

std::string FormatDmyDate(TDateTime value)
{
    int y = 0, m = 0, d = 0;
    if (!DecodeDate(value, y, m, d)) return {};
    return twoDigits(d) + " " + twoDigits(m) + " " + twoDigits(y / 100) + twoDigits(y % 100);
}

bool ParseDmyDate(std::string_view text, TDateTime& out)
{
    long long parts[3] = {0, 0, 0};
    int count = 0;
    for (std::size_t pos = text.find_first_not_of(' '); pos != std::string_view::npos;
         pos = text.find_first_not_of(' ', pos)) {
        const std::size_t end = std::min(text.find(' ', pos), text.size());
        if (count == 3 || !ParseInt(text.substr(pos, end - pos), parts[count])) return false;
        ++count;
        pos = end;
    }
    // Each part is checked against its range before it is narrowed to int.
    const auto inRange = [](long long v, long long hi) { return v >= 1 && v <= hi; };
    if (count != 3 || !inRange(parts[0], 31) || !inRange(parts[1], 12) || !inRange(parts[2], 9999))
        return false;
    return TryEncodeDate(static_cast<int>(parts[2]), static_cast<int>(parts[1]), static_cast<int>(parts[0]),
                         out);
}

bool TextToDateValue(std::string_view text, TDateTime& out)
{
    int y = 0, m = 0, d = 0;
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    if (!readNumber(text.substr(0, 4), 4, y) || !readNumber(text.substr(5, 2), 2, m) ||
        !readNumber(text.substr(8, 2), 2, d))
        return false;
    return TryEncodeDate(y, m, d, out);
}

bool TextToTimeValue(std::string_view text, TDateTime& out)
{
    int h = 0, m = 0, s = 0;
    const auto c1 = text.find(':');
    if (c1 == std::string_view::npos || !readNumber(text.substr(0, c1), 0, h)) return false;
    std::string_view rest = text.substr(c1 + 1);
    const auto c2 = rest.find(':');
    if (!readNumber(rest.substr(0, c2), 2, m)) return false;
    if (c2 != std::string_view::npos && !readNumber(rest.substr(c2 + 1), 2, s)) return false;
    return TryEncodeTime(h, m, s, 0, out);
}

bool TextToDateTimeValue(std::string_view text, TDateTime& out)
{
    TDateTime date = 0;
    TDateTime time = 0;
    if (!TextToDateValue(text.substr(0, 10), date)) return false;
    if (text.size() > 10 && (text[10] != ' ' || !TextToTimeValue(text.substr(11), time))) return false;
    out = date + time;
    return true;
}

} // namespace kv
