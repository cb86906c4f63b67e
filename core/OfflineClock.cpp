// Time away, measured once and never backwards.
#include "core/OfflineClock.h"

#include <algorithm>
#include <chrono>
#include <climits>

#include "core/PlayerPrefSave.h"
#include "core/TextForms.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"

using platform::PlayerPrefs;

namespace {

int64_t Distance(int64_t a, int64_t b) { return a > b ? a - b : b - a; }

}  // namespace

int64_t OfflineClock::WallSeconds() {
  const auto now = platform::Engine::Current().wallClock().Now();
  return std::chrono::floor<std::chrono::seconds>(now.time_since_epoch()).count();
}

int64_t OfflineClock::Mark(int64_t wall) {
  // Read in place: the mark is read every second, and a copy of its 25 characters is a heap block.
  const std::string_view text = PlayerPrefs::GetStringView(kLatestSeenKey);
  if (text.empty()) return wall;
  const std::optional<int64_t> mark = TextForms::ParseTimeStamp(text);
  if (!mark || Distance(*mark, wall) > kBelievableSeconds) {
    PlayerPrefSave::WarnOnce(kLatestSeenKey, std::string("save: ") + kLatestSeenKey + " holds \"" + std::string(text) +
                                                 "\", which is no believable time; counting from now");
    return wall;
  }
  return *mark;
}

int64_t OfflineClock::Now() {
  const int64_t wall = WallSeconds();
  return std::max(wall, Mark(wall));
}

std::string OfflineClock::NowText() { return std::string(NowStamp().view()); }

TextForms::TimeStampChars OfflineClock::NowStamp() { return TextForms::TimeStampOf(Now()); }

int OfflineClock::SecondsSince(std::string_view stamp, std::string_view what) {
  if (stamp.empty()) return 0;
  const int64_t now = Now();
  const std::optional<int64_t> then = TextForms::ParseTimeStamp(stamp);
  if (!then || Distance(*then, now) > kBelievableSeconds) {
    const std::string key(what);
    PlayerPrefSave::WarnOnce(
        key, "save: " + key + " holds \"" + std::string(stamp) + "\", which is no believable time; counting it as now");
    return 0;
  }
  // Both lie within ten years of now, so the difference fits; a stamp ahead of the mark is now.
  return static_cast<int>(std::clamp<int64_t>(now - *then, 0, INT_MAX));
}

void OfflineClock::Advance(int64_t realSeconds) {
  const int64_t wall = WallSeconds();
  const int64_t mark = Mark(wall);
  const int64_t step = std::clamp<int64_t>(realSeconds, 0, kBelievableSeconds);
  const int64_t raised = std::max(wall, mark + step);
  if (raised != mark || !PlayerPrefs::HasKey(kLatestSeenKey)) {
    PlayerPrefs::SetString(kLatestSeenKey, TextForms::TimeStampOf(raised).view());
  }
}
