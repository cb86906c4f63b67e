// The text forms of numbers, flags and time stamps used in save keys and values.
#pragma once

#include <optional>
#include <string>

#include "platform/Time.h"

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
// Local date and time to the whole second, "2026-12-23 10:15:00"; "" means never.
std::string TimeStampText(const platform::LocalDateTime& local);
std::optional<platform::LocalDateTime> ParseTimeStamp(const std::string& text);

}  // namespace TextForms
