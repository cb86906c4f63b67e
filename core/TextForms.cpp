// Text forms of save values, written and parsed back unchanged by the same build.
#include "core/TextForms.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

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

std::string FloatText(float value) { return General(static_cast<double>(value), 7); }

std::string MoneyText(double value) { return General(value, 15); }

std::optional<double> ParseMoney(const std::string& text) {
  if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string BoolText(bool value) { return value ? "True" : "False"; }

std::optional<bool> ParseBool(const std::string& text) {
  std::string lower;
  for (char c : text) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  if (lower == "true") return true;
  if (lower == "false") return false;
  return std::nullopt;
}

std::string TimeStampText(const platform::LocalDateTime& t) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  return buffer;
}

std::optional<platform::LocalDateTime> ParseTimeStamp(const std::string& text) {
  platform::LocalDateTime t;
  int consumed = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &t.year, &t.month, &t.day, &t.hour, &t.minute,
                  &t.second, &consumed) != 6 ||
      consumed != static_cast<int>(text.size())) {
    return std::nullopt;
  }
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour < 0 || t.hour > 23 || t.minute < 0 ||
      t.minute > 59 || t.second < 0 || t.second > 60) {
    return std::nullopt;
  }
  return t;
}

}  // namespace TextForms
