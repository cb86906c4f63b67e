// Penner's easing equations and the name table of the curves.
#include "platform/Ease.h"

#include <cctype>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

// In float: precise enough for animation, and the float sine and cosine cost a fraction of the
// double ones (the curve is most of a tween step's cost).
constexpr float kPi = std::numbers::pi_v<float>;
// Back overshoot of about 10%, the value Penner's equations use.
constexpr float kBack = 1.70158f;
// About 2.595. Each half of InOutBack is scaled to half height, so it needs the larger factor to
// dip as far as InBack: near t = 0.24 the curve is about -0.1.
constexpr float kBackInOut = kBack * 1.525f;
// Elastic: period 0.3 of the curve (0.45 for InOut), amplitude 1.
constexpr float kElastic = 2 * kPi / 3;
constexpr float kElasticInOut = 2 * kPi / 4.5f;

float Sq(float x) { return x * x; }
float Cube(float x) { return x * x * x; }
float Pow4(float x) { return Sq(Sq(x)); }
float Pow5(float x) { return Pow4(x) * x; }

// Four parabolas of equal curvature that meet at height 1. Since n = d * d, the first reaches 1 at
// t = 1 / d, about 0.364. The later ones are centred on the subtracted offset and dip by 1/4, 1/16
// and 1/64, so changing n or d alone breaks the joins.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Expects t strictly between 0 and 1, as EvaluateEase ensures. InExpo would give about 0.001 at 0
// instead of 0, and the roots of the Circ curves would be NaN beyond 1.
float Evaluate(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    // The InOut curves mirror their first half about the middle: t = 0.25 gives 2 * 0.0625 =
    // 0.125, and t = 0.75 gives 1 - 0.5 * 0.5 / 2 = 0.875.
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - Sq(-2 * t + 2) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - Cube(1 - t);
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - Cube(-2 * t + 2) / 2;
    case Ease::InQuart: return Pow4(t);
    case Ease::OutQuart: return 1 - Pow4(1 - t);
    case Ease::InOutQuart: return t < 0.5f ? 8 * Pow4(t) : 1 - Pow4(-2 * t + 2) / 2;
    case Ease::InQuint: return Pow5(t);
    case Ease::OutQuint: return 1 - Pow5(1 - t);
    case Ease::InOutQuint: return t < 0.5f ? 16 * Pow5(t) : 1 - Pow5(-2 * t + 2) / 2;
    case Ease::InExpo: return std::exp2(10 * t - 10);
    case Ease::OutExpo: return 1 - std::exp2(-10 * t);
    case Ease::InOutExpo: return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - Sq(-2 * t + 2)) + 1) / 2;
    case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: return 1 + (kBack + 1) * Cube(t - 1) + kBack * Sq(t - 1);
    case Ease::InOutBack:
      return t < 0.5f ? (Sq(2 * t) * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                      : (Sq(2 * t - 2) * ((kBackInOut + 1) * (2 * t - 2) + kBackInOut) + 2) / 2;
    case Ease::InElastic: return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * kElastic);
    case Ease::OutElastic: return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * kElastic) + 1;
    case Ease::InOutElastic:
      return t < 0.5f ? -(std::exp2(20 * t - 10) * std::sin((20 * t - 11.125f) * kElasticInOut)) / 2
                      : (std::exp2(-20 * t + 10) * std::sin((20 * t - 11.125f) * kElasticInOut)) / 2 + 1;
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    // At t = 0.75 the second half takes OutBounce(0.5) = 0.765625 and returns (1 + 0.765625) / 2,
    // about 0.883.
    case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  return t;
}

// Indexed by the enum's value, so the order must match Ease exactly. A name too few would leave a
// null pointer at the end, which SameLetters would read through.
constexpr const char* kNames[kEaseCount] = {
    "Linear",    "InSine",     "OutSine",    "InOutSine",    "InQuad",     "OutQuad",   "InOutQuad",   "InCubic",
    "OutCubic",  "InOutCubic", "InQuart",    "OutQuart",     "InOutQuart", "InQuint",   "OutQuint",    "InOutQuint",
    "InExpo",    "OutExpo",    "InOutExpo",  "InCirc",       "OutCirc",    "InOutCirc", "InBack",      "OutBack",
    "InOutBack", "InElastic",  "OutElastic", "InOutElastic", "InBounce",   "OutBounce", "InOutBounce",
};

// The casts matter because std::tolower is undefined for negative char values. Both strings must
// also end together, so "InOut" does not match "InOutSine".
bool SameLetters(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return i == a.size() && !b[i];
}

}  // namespace

// The negated comparison also catches NaN, which fails t > 0 and so yields 0 instead of spreading
// into the tweened value.
float EvaluateEase(Ease ease, float t) {
  // The ends are pinned so that a finished tween lands exactly on its end value whatever the
  // rounding of the curve (Elastic and Sine miss 1 by a few ulps otherwise).
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  return Evaluate(ease, t);
}

Ease ParseEase(const std::string& name, bool* ok) {
  for (int i = 0; i < kEaseCount; ++i) {
    if (SameLetters(name, kNames[i])) {
      if (ok) *ok = true;
      return static_cast<Ease>(i);
    }
  }
  if (ok) *ok = false;
  return Ease::Linear;
}

// A value outside the enum reads as "Linear", matching Evaluate, which returns t unchanged for it.
const char* EaseName(Ease ease) {
  const int index = static_cast<int>(ease);
  return index >= 0 && index < kEaseCount ? kNames[index] : "Linear";
}

}  // namespace platform
