// Easing curves: the named shapes that map a tween's linear progress to its eased progress.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Robert Penner's curves, named as the game's tween calls name them ("OutBounce", "InOutSine").
// One family per line.
// clang-format off
enum class Ease : uint8_t {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};
// clang-format on

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// Eased progress for linear progress t. t is clamped to 0..1 and the ends map exactly to 0 and 1;
// in between, Back and Elastic overshoot by design.
float EvaluateEase(Ease ease, float t);

// The curve of a name such as "InOutSine" (letter case is ignored). An unknown name yields
// Linear and sets *ok to false.
Ease ParseEase(const std::string& name, bool* ok = nullptr);

// The name ParseEase reads back.
const char* EaseName(Ease ease);

}  // namespace platform
