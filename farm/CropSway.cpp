// Growth stages and the sway of ripe crops.
#include "farm/CropSway.h"

#include <algorithm>
#include <cmath>

#include "farm/FieldController.h"
#include "farm/ItemOnField.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"

namespace {
// Scales the young crop towards the height of its stage and sways both looks with sines of the
// game clock. The stage is worked out afresh from the field's time left; only the current height
// is kept between frames.
constexpr float kStageHeight[CropSway::kStages] = {0.4f, 0.8f, 1.3f};
}

void CropSway::Start() { phase = platform::Random::Range(0.0f, 6.2831853f); }

int CropSway::Stage() const {
  const FieldController* field = plot ? plot->fieldController : nullptr;
  if (!field || field->currentStatus != StatusField::growing || field->timeMax <= 0) return kStages - 1;
  const float progress = std::clamp(1.0f - field->time / field->timeMax, 0.0f, 1.0f);
  // Half grown gives 0.5 * 3 = 1.5, so stage 1. Full progress would give 3, which min holds at the
  // last index, 2.
  return std::min(kStages - 1, static_cast<int>(progress * kStages));
}

void CropSway::LateUpdate() {
  const platform::TimeState& clock = platform::Engine::Current().time;
  const float dt = static_cast<float>(clock.deltaTime);
  const float now = static_cast<float>(clock.time) + phase;

  if (platform::Transform* young = sprout.Get(); young && young->gameObject()->activeSelf()) {
    // A new stage is reached with a short growth spurt rather than a jump.
    const float target = kStageHeight[Stage()];
    // Closes part of the gap each frame, a fifth at dt 0.05; the cap at 1 stops a long frame from
    // overshooting.
    sproutHeight += (target - sproutHeight) * std::min(1.0f, dt * 4.0f);
    const float width = 0.7f + 0.3f * sproutHeight;
    young->localScale = {width, sproutHeight, width};
    young->localRotation = platform::EulerDegrees({2.5f * std::sin(now * 1.6f), 0, 3.0f * std::sin(now * 1.9f)});
  } else {
    // Reset while hidden, so the next crop starts small.
    sproutHeight = kStageHeight[0];
  }

  for (size_t i = 0; i < plants.size(); ++i) {
    platform::Transform* plant = plants[i].Get();
    if (!plant || !plant->gameObject()->activeInHierarchy()) continue;
    const float own = now + static_cast<float>(i) * 0.9f;
    plant->localRotation = platform::EulerDegrees({4.0f * std::sin(own * 1.3f), 0, 7.0f * std::sin(own * 1.8f)});
  }
}
