#pragma once
// Dates and times as the program stores them: a day count with the time of
// day as fraction, day 0 being 30 December 1899 (the form of the project
// files' date values).
#include <string>
#include <string_view>

/// Days since 1899-12-30 00:00, the time of day as fraction (0.5 is noon). Before day 0 the
/// whole part counts back and the fraction still adds forward: -1.25 is 1899-12-29 06:00.
using TDateTime = double;

namespace kv {

/// Date from year (1..9999), month (1..12) and day; false for an impossible date.
bool TryEncodeDate(int year, int month, int day, TDateTime& out);
/// Time of day from hours (0..23), minutes, seconds (0..59) and milliseconds; false when invalid.
bool TryEncodeTime(int hour, int minute, int second, int millisecond, TDateTime& out);
/// Year, month and day of a date; false (and all three 0) for a value outside the years 1 to 9999
/// or not finite.
bool DecodeDate(TDateTime value, int& year, int& month, int& day);
/// Hours, minutes, seconds and milliseconds of a time of day (rounded to the millisecond).
void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& millisecond);
/// The current local date and time.
TDateTime Now();
/// The current local date, without time of day.
TDateTime Today();

/// "yyyy-mm-dd": the date form of INI files, the same on every machine and in every locale; empty
/// for a date outside the years 1 to 9999.
std::string DateToText(TDateTime value);
/// "hh:mm:ss" (24 hours).
std::string TimeToText(TDateTime value);
/// "yyyy-mm-dd hh:mm:ss".
std::string DateTimeToText(TDateTime value);

/// "dd mm yyyy", the date form of the XML project file; empty for a date outside the years 1 to
/// 9999.
std::string FormatDmyDate(TDateTime value);

/// Reads day, month and year separated by one or more blanks (blanks around allowed); false,
/// `out` untouched, when the text is not a valid date of the years 1 to 9999.
bool ParseDmyDate(std::string_view text, TDateTime& out);

/// Reads "yyyy-mm-dd"; false when the text is not such a date.
bool TextToDateValue(std::string_view text, TDateTime& out);
/// Reads "hh:mm" or "hh:mm:ss"; false when the text is not such a time.
bool TextToTimeValue(std::string_view text, TDateTime& out);
/// Reads "yyyy-mm-dd", optionally followed by a blank and a time; false otherwise.
bool TextToDateTimeValue(std::string_view text, TDateTime& out);

} // namespace kv
