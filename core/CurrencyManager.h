// Amount and duration texts, offline seconds and the step of gradual payments.
#pragma once

#include <string>
#include <string_view>

class CurrencyManager {
 public:
  // The 30 magnitude suffixes: K, M, B, T, then aa to az.
  static const std::string format[30];

  // Short amount with a magnitude suffix and a decimal comma (1,5K).
  static std::string Convert(double input);
  // Duration such as "2d 3h", "1m " or "45s".
  static std::string ConvertTime(int second);
  // Whole seconds from a stored time stamp to now, never negative (see OfflineClock).
  static int Offline(std::string_view dateTime);
  // Gold taken by the next payment tick towards a price still due.
  static float ReduceMoney(double moneyReduce, double totalMoney);
};

class Utilities {
 public:
  // "#00:00" gives minutes (at least two digits) and seconds; any other format gives "error".
  static std::string FloatToTime(float toConvert, const std::string& format);
};
