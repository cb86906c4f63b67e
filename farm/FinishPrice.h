// The gem price of finishing a facility's countdown at once.
#pragma once

#include <algorithm>

// One gem per whole remaining minute, at least 5 and at most 1000 (fields, pens, trees and
// machine rows all charge by it).
class FinishPrice {
 public:
  static int Gems(float remainingSeconds) {
    const int seconds = static_cast<int>(remainingSeconds);  // truncated toward zero
    return std::max(5, std::min(1000, seconds / 60));
  }
};
