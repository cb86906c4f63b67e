// The gems the decoration house has earned since the last claim.
#pragma once

#include "core/DataRecords.h"

namespace Tillwick::DecoHouse {

// A small base income plus the per-minute income of every owned item, from the start of the
// period (TimeTotalIdleDeco) or the item's purchase (TimeIdleDeco), up to six hours. Single
// precision in the order the house computes it, so the gauge and the claim agree to the digit.
struct IdleGemIncome {
  static constexpr float kTimeMax = 21600;  // six hours
  static constexpr float kBaseIncome = 0.025f;

  float gem = 0;      // gems waiting to be claimed
  float Income = 0;   // gems per minute now
  float fill = 0;     // share of the six hours gone, 0 to 1
  int seconds = 0;    // seconds since the last claim
  bool full = false;  // six hours or more: the gauge reads "MAX"

  static IdleGemIncome Compute(const DataDecoRoom& rooms);
};

}  // namespace Tillwick::DecoHouse
