#pragma once
// Calendar dates as the project files hold them: a count of days since
// 30 December 1899, the fraction being the time of day.
#include <string>
#include <string_view>

namespace kv {

/// Days since 30 December 1899 of a calendar date (proleptic Gregorian).
double DateFromYmd(int year, unsigned month, unsigned day);

/// The calendar date of the whole days of `days`; false when it lies outside
/// the years 1 to 9999.
bool SplitDate(double days, int& year, unsigned& month, unsigned& day);

/// Today's local date, without time of day.
double TodayDate();

/// "yyyy-mm-dd"; empty for a date outside the years 1 to 9999.
std::string FormatIsoDate(double days);

/// "dd mm yyyy", the date form of the XML project file.
std::string FormatDmyDate(double days);

/// Day, month and year separated by blanks; false (and `days` untouched) when
/// the text is not a valid date.
bool ParseDmyDate(std::string_view text, double& days);

} // namespace kv
