// The one clock for time away: UTC stamps, and a high-water mark against clocks set back.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/TextForms.h"

// Time away is measured against the latest moment the game has seen ("TimeLatestSeen"), not
// against the wall clock alone: a clock set back grants nothing until real time has passed that
// mark again, and a stretch of time that was granted once (a clock moved forward, then back) is
// not granted a second time. All arithmetic is on 64-bit seconds and saturates.
class OfflineClock {
 public:
  static constexpr const char* kLatestSeenKey = "TimeLatestSeen";
  // A stamp further than this from now is not believed (about ten years).
  static constexpr int64_t kBelievableSeconds = int64_t{10} * 366 * 86400;

  // Seconds since 1970 UTC that the game counts as now: the wall clock, but never before the mark.
  static int64_t Now();
  // Now as a stored time stamp.
  static std::string NowText();
  // The same in a buffer of its own, for the stamps written every second.
  static TextForms::TimeStampChars NowStamp();
  // Whole seconds from a stored stamp to now, from 0 to INT_MAX. "" (never) gives 0; a stamp that
  // does not parse or lies more than ten years away counts as now (0), with one log line naming
  // `what`, the key it came from.
  static int SecondsSince(std::string_view stamp, std::string_view what = "time stamp");
  // Raises the mark to the wall clock, or by `realSeconds` of real time that passed while the wall
  // clock stood behind the mark, and stores it. The game calls it once a second while it runs.
  static void Advance(int64_t realSeconds);

 private:
  static int64_t WallSeconds();
  // The stored mark; a missing or unbelievable one reads as the wall clock (with one log line).
  static int64_t Mark(int64_t wall);
};
