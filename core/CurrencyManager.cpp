// Number and duration formats of the game's panels.
#include "core/CurrencyManager.h"

#include <cmath>
#include <cstdio>

#include "core/OfflineClock.h"
#include "core/TextForms.h"
#include "platform/Log.h"

// Turns amounts and seconds into short texts and picks the step for gradual payments. Convert
// divides by growing powers of 1000 until the result is below 1000 and takes the suffix at the
// same index, so the order of this table gives each entry its size. Nothing is kept between calls.
const std::string CurrencyManager::format[30] = {"K",  "M",  "B",  "T",  "aa", "ab", "ac", "ad", "ae", "af",
                                                 "ag", "ah", "ai", "aj", "ak", "al", "am", "an", "ao", "ap",
                                                 "aq", "ar", "as", "at", "au", "av", "aw", "ax", "ay", "az"};

namespace {

std::string CommaDecimal(std::string text) {
  for (char& c : text) {
    if (c == '.') c = ',';
  }
  return text;
}

// Round half to even at the given decimals, then the shortest general text.
std::string RoundedText(double value, int decimals) {
  // At one decimal 1.25 becomes 12.5, then 12, then 1.2, while 1.75 becomes 17.5, then 18, then
  // 1.8.
  const double scale = std::pow(10.0, decimals);
  const double rounded = std::nearbyint(value * scale) / scale;  // default mode: half to even
  return TextForms::MoneyText(rounded);
}

}  // namespace

std::string CurrencyManager::Convert(double input) {
  // The fraction is cut, not rounded: 999.9 gives 999.
  if (input < 1000) return std::to_string(static_cast<long long>(std::trunc(input)));
  double a = input;
  for (int i = 0; i < 30; ++i) {
    a = input / std::pow(1000.0, i + 1);
    // 1500 gives 1.5 and keeps one decimal; 250000 gives 250 and keeps none.
    if (a < 1000) return CommaDecimal(RoundedText(a, a < 100 ? 1 : 0) + format[i]);
  }
  const std::string text = CommaDecimal(TextForms::MoneyText(a));
  platform::Log::Info("offline: " + text);
  return text;
}

std::string CurrencyManager::ConvertTime(int second) {
  const int d = second / 86400;
  const int h = (second % 86400) / 3600;
  const int m = (second % 3600) / 60;
  const int s = second % 60;
  // At most the two largest units are shown: 90061 seconds give "1d 1h", and the last minute and
  // second are dropped.
  if (second > 86399) return std::to_string(d) + "d " + (h > 0 ? std::to_string(h) + "h" : "");
  if (second % 86400 >= 3600) return std::to_string(h) + "h " + (m > 0 ? std::to_string(m) + "m" : "");
  if (second % 3600 >= 60) return std::to_string(m) + "m " + (s > 0 ? std::to_string(s) + "s" : "");
  return std::to_string(s) + "s";
}

int CurrencyManager::Offline(std::string_view dateTime) { return OfflineClock::SecondsSince(dateTime); }

float CurrencyManager::ReduceMoney(double moneyReduce, double totalMoney) {
  double v;
  // The smaller amount picks the step. For whole amounts above zero the step never exceeds it: 11
  // gives 5 and 101 gives 50.
  if (moneyReduce <= totalMoney) {
    v = moneyReduce;
  } else {
    v = totalMoney;
    if (v <= 0) return 0;
  }
  if (v <= 10) return 1;
  if (v <= 100) return 5;
  if (v <= 1000) return 50;
  if (v <= 10000) return 500;
  return 5000;
}

std::string Utilities::FloatToTime(float toConvert, const std::string& formatText) {
  if (formatText != "#00:00") return "error";
  const int minutes = static_cast<int>(std::floor(toConvert / 60.0f));
  // Minutes are not carried into hours: 3700 gives 61:40.
  const int seconds = static_cast<int>(std::fmod(std::floor(toConvert), 60.0f));
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d", minutes, seconds);
  return buffer;
}
