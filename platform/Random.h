// The one seedable random generator of a run.
#pragma once

#include <cstdint>
#include <random>

namespace platform {

class Random {
 public:
  static void InitState(uint64_t seed);
  // Whole number in [minInclusive, maxExclusive); returns min when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Number in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  // Number in [0, 1].
  static float value();

 private:
  static std::mt19937_64& Generator();
};

}  // namespace platform
