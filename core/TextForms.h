// The text forms of numbers, flags and time stamps used in save keys and values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace TextForms {

// Decimal digits with a leading "-" for negatives (0, 12, -1).
std::string IntText(int value);
// General form with at most 7 significant digits, no trailing zeros (12.5, -3, 0.25); exponent
// form only from 10 million up or below 0.0001 (1E+07).
std::string FloatText(float value);
// Money: general form with at most 15 significant digits (400, 2.5).
std::string MoneyText(double value);
std::optional<double> ParseMoney(const std::string& text);
// "True" / "False"; read back case-insensitively.
std::string BoolText(bool value);
std::optional<bool> ParseBool(const std::string& text);
// A moment to the whole second in UTC with its offset, "2026-12-23T10:15:00+00:00"; "" means never.
std::string TimeStampText(int64_t utcSeconds);
// The same text in a buffer of its own, for the stamps the game writes every second (no heap).
struct TimeStampChars {
  char chars[48] = {};  // 25 characters for years 1 to 9999, room for any 64-bit year
  size_t size = 0;
  std::string_view view() const { return {chars, size}; }
};
TimeStampChars TimeStampOf(int64_t utcSeconds);
// Seconds since 1970 UTC of a stamp: the form above with any offset ("Z", "+09:00", "-0700", a
// blank or "T" before the time), or the older local form without an offset ("2026-12-23 10:15:00",
// read in the machine's time zone). Years 1 to 9999 only; anything else is nullopt.
std::optional<int64_t> ParseTimeStamp(std::string_view text);

}  // namespace TextForms
