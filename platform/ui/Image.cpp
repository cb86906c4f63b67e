// Sprite image widget: native size and the shape of filled images.
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/RectTransform.h"
#include "platform/ui/SpriteSizes.h"

namespace platform {
namespace {

constexpr float kPi = 3.14159265358979f;

// Point where a ray from `center` at `angle` (radians, counter-clockwise from +X) leaves the
// unit square.
Vector2 SquareExit(const Vector2& center, float angle) {
  const Vector2 direction(std::cos(angle), std::sin(angle));
  float travel = 1e9f;
  if (direction.x > 1e-6f) travel = std::min(travel, (1 - center.x) / direction.x);
  if (direction.x < -1e-6f) travel = std::min(travel, -center.x / direction.x);
  if (direction.y > 1e-6f) travel = std::min(travel, (1 - center.y) / direction.y);
  if (direction.y < -1e-6f) travel = std::min(travel, -center.y / direction.y);
  return glm::clamp(center + direction * travel, Vector2(0, 0), Vector2(1, 1));
}

// Fan about `center` sweeping `sweep` radians (negative: clockwise) from `start`. The square's
// corners inside the sweep are added so the outline follows the rect's edges.
std::vector<Vector2> RadialFan(const Vector2& center, float start, float sweep) {
  std::vector<Vector2> fan{center, SquareExit(center, start)};
  const Vector2 corners[4] = {{1, 1}, {0, 1}, {0, 0}, {1, 0}};
  std::vector<float> passed;
  for (const Vector2& corner : corners) {
    const Vector2 offset = corner - center;
    if (glm::length(offset) < 1e-6f) continue;
    // Angle of the corner measured from the start in the sweep's own direction, in 0..2pi.
    float along = std::atan2(offset.y, offset.x) - start;
    if (sweep < 0) along = -along;
    along = std::fmod(along + 4 * kPi, 2 * kPi);
    if (along > 1e-5f && along < std::fabs(sweep) - 1e-5f) passed.push_back(along);
  }
  std::sort(passed.begin(), passed.end());
  for (float along : passed) fan.push_back(SquareExit(center, start + (sweep < 0 ? -along : along)));
  fan.push_back(SquareExit(center, start + sweep));
  return fan;
}

}  // namespace

void Image::SetNativeSize() {
  RectTransform* rect = rectTransform();
  if (!rect) return;
  rect->SetAnchorMax(rect->anchorMin);
  rect->SetSizeDelta(SpriteSizes::Get(sprite));
}

float Image::VisibleFraction() const { return type == Type::Filled ? std::clamp(fillAmount, 0.0f, 1.0f) : 1.0f; }

std::vector<Vector2> Image::FillShape() const {
  const float fill = VisibleFraction();
  if (fill <= 0) return {};
  const int origin = ((fillOrigin % 4) + 4) % 4;
  if (type != Type::Filled || fill >= 1) return {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  switch (fillMethod) {
    case FillMethod::Horizontal:
      if (origin % 2 == 0) return {{0, 0}, {fill, 0}, {fill, 1}, {0, 1}};
      return {{1 - fill, 0}, {1, 0}, {1, 1}, {1 - fill, 1}};
    case FillMethod::Vertical:
      if (origin % 2 == 0) return {{0, 0}, {1, 0}, {1, fill}, {0, fill}};
      return {{0, 1 - fill}, {1, 1 - fill}, {1, 1}, {0, 1}};
    case FillMethod::Radial90: {
      const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      // Clockwise about the bottom-left corner starts along the left edge (pointing up).
      const float clockwiseStart[4] = {kPi / 2, 0, -kPi / 2, kPi};
      const float start = fillClockwise ? clockwiseStart[origin] : clockwiseStart[origin] - kPi / 2;
      return RadialFan(corners[origin], start, (fillClockwise ? -1.0f : 1.0f) * fill * kPi / 2);
    }
    case FillMethod::Radial180: {
      const Vector2 edges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
      // Clockwise about the bottom edge starts pointing left and sweeps over the top.
      const float clockwiseStart[4] = {kPi, kPi / 2, 0, -kPi / 2};
      const float start = fillClockwise ? clockwiseStart[origin] : clockwiseStart[origin] - kPi;
      return RadialFan(edges[origin], start, (fillClockwise ? -1.0f : 1.0f) * fill * kPi);
    }
    case FillMethod::Radial360: {
      const float starts[4] = {-kPi / 2, 0, kPi / 2, kPi};
      return RadialFan({0.5f, 0.5f}, starts[origin], (fillClockwise ? -1.0f : 1.0f) * fill * 2 * kPi);
    }
  }
  return {};
}

}  // namespace platform
