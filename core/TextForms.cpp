// Text forms of save values, written and parsed back unchanged by the same build.
#include "core/TextForms.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace TextForms {
namespace {

// printf's %g switches to the exponent at the same magnitudes the game's forms do; the game
// writes an upper-case E.
std::string General(double value, int digits) {
  if (value == 0) return "0";  // also folds -0
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
  std::string text(buffer);
  for (char& c : text) {
    if (c == 'e') c = 'E';
  }
  return text;
}

}  // namespace

std::string IntText(int value) { return std::to_string(value); }

// Seven digits hide the noise of widening: 0.1f is about 0.100000001 as a double, yet is written
// as 0.1.
std::string FloatText(float value) { return General(static_cast<double>(value), 7); }

// The largest amount, 1e15, is written as "1E+15", which ParseMoney reads back.
std::string MoneyText(double value) { return General(value, 15); }

std::optional<double> ParseMoney(const std::string& text) {
  // strtod skips leading blanks, so " 5" would be accepted without this check.
  if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // The number must use up the whole text, so "12abc" is refused. "1e999" and "nan" do parse, but
  // are not finite.
  if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string BoolText(bool value) { return value ? "True" : "False"; }

std::optional<bool> ParseBool(const std::string& text) {
  std::string lower;
  // The cast matters because std::tolower is undefined for negative char values.
  for (char c : text) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  if (lower == "true") return true;
  if (lower == "false") return false;
  return std::nullopt;
}

namespace {

// Days from 1970-01-01 to a proleptic Gregorian date (exact for every year of the stamps).
int64_t DaysFromCivil(int64_t year, int month, int day) {
  // Years are counted from March, which puts the leap day at the end: January 2024 belongs to
  // 2023.
  year -= month <= 2 ? 1 : 0;
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yearOfEra = year - era * 400;
  const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // For 1970-01-01 the year becomes 1969, era 4, yearOfEra 369 and dayOfYear 306. That gives
  // dayOfEra 135080, and 4 * 146097 + 135080 - 719468 is 0.
  return era * 146097 + dayOfEra - 719468;
}

// The inverse of DaysFromCivil. Day 0 gives era 4, dayOfEra 135080, yearOfEra 369, dayOfYear 306
// and monthIndex 10, hence January 1; January and February then add the year back, making 1970.
void CivilFromDays(int64_t days, int64_t* year, int* month, int* day) {
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t dayOfEra = days - era * 146097;
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t monthIndex = (5 * dayOfYear + 2) / 153;
  *day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
  *month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
  *year = yearOfEra + era * 400 + (*month <= 2 ? 1 : 0);
}

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month indexes the table directly, so it must already be 1 to 12.
  return month == 2 && IsLeap(year) ? 29 : days[month - 1];
}

// Reads exactly `count` digits at text[*at].
bool Digits(std::string_view text, size_t* at, int count, int* value) {
  // On failure neither the position nor the value is changed.
  if (*at + static_cast<size_t>(count) > text.size()) return false;
  int result = 0;
  for (int i = 0; i < count; ++i) {
    const char c = text[*at + static_cast<size_t>(i)];
    if (c < '0' || c > '9') return false;
    result = result * 10 + (c - '0');
  }
  *at += static_cast<size_t>(count);
  *value = result;
  return true;
}

// Moves on only when the character matches, so it serves for required and optional characters
// alike.
bool Literal(std::string_view text, size_t* at, char c) {
  if (*at >= text.size() || text[*at] != c) return false;
  ++*at;
  return true;
}

}  // namespace

TimeStampChars TimeStampOf(int64_t utcSeconds) {
  // Division is rounded down, not toward zero, so times before 1970 keep a second of day from 0
  // up: -1 gives day -1 and second 86399, or 23:59:59.
  const int64_t days = utcSeconds >= 0 ? utcSeconds / 86400 : -((-utcSeconds + 86399) / 86400);
  const int64_t secondOfDay = utcSeconds - days * 86400;
  int64_t year = 0;
  int month = 1;
  int day = 1;
  CivilFromDays(days, &year, &month, &day);
  TimeStampChars stamp;
  const int written = std::snprintf(stamp.chars, sizeof stamp.chars, "%04lld-%02d-%02dT%02d:%02d:%02d+00:00",
                                    static_cast<long long>(year), month, day, static_cast<int>(secondOfDay / 3600),
                                    static_cast<int>(secondOfDay % 3600 / 60), static_cast<int>(secondOfDay % 60));
  // snprintf returns the length it wanted, which may exceed the buffer, so the size is held to
  // what was really written.
  stamp.size = written < 0 ? 0 : std::min(static_cast<size_t>(written), sizeof stamp.chars - 1);
  return stamp;
}

std::string TimeStampText(int64_t utcSeconds) { return std::string(TimeStampOf(utcSeconds).view()); }

std::optional<int64_t> ParseTimeStamp(std::string_view text) {
  size_t at = 0;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!Digits(text, &at, 4, &year) || !Literal(text, &at, '-') || !Digits(text, &at, 2, &month) ||
      !Literal(text, &at, '-') || !Digits(text, &at, 2, &day)) {
    return std::nullopt;
  }
  if (at >= text.size() || (text[at] != ' ' && text[at] != 'T')) return std::nullopt;
  ++at;
  if (!Digits(text, &at, 2, &hour) || !Literal(text, &at, ':') || !Digits(text, &at, 2, &minute) ||
      !Literal(text, &at, ':') || !Digits(text, &at, 2, &second)) {
    return std::nullopt;
  }
  // The month is tested before DaysInMonth uses it. A leap second, 60, is accepted and counts as
  // the first second of the next minute.
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 || minute > 59 ||
      second > 60) {
    return std::nullopt;
  }
  if (at == text.size()) {
    // The older form: the machine's local time, daylight saving decided by the C library.
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&local);
    // mktime reports failure as -1, which is also the real second before 1970 UTC. Local time can
    // place that in 1969 or 1970, so in those years -1 is kept as a value.
    if (seconds == static_cast<std::time_t>(-1) && !(year == 1969 || year == 1970)) return std::nullopt;
    return static_cast<int64_t>(seconds);
  }
  if (text[at] == ' ') ++at;  // "2026-12-23 10:15:00 +0900"
  int offsetMinutes = 0;
  if (Literal(text, &at, 'Z')) {
    offsetMinutes = 0;
  } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    const int sign = text[at] == '-' ? -1 : 1;
    ++at;
    int offsetHours = 0;
    int offsetRest = 0;
    if (!Digits(text, &at, 2, &offsetHours)) return std::nullopt;
    // The result is ignored because the colon is optional: "+09:00" and "+0900" read alike.
    Literal(text, &at, ':');
    if (!Digits(text, &at, 2, &offsetRest) || offsetHours > 18 || offsetRest > 59) return std::nullopt;
    offsetMinutes = sign * (offsetHours * 60 + offsetRest);
  } else {
    return std::nullopt;
  }
  if (at != text.size()) return std::nullopt;
  // Local time minus offset is UTC: 1970-01-01T10:15:00+09:00 is 36900 - 32400 = 4500, or 01:15.
  return DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second -
         static_cast<int64_t>(offsetMinutes) * 60;
}

}  // namespace TextForms
