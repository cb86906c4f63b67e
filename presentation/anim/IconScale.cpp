// Icon arrival punches.
#include "presentation/anim/IconScale.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Transform.h"

// Plays a short size punch on an icon by multiplying a remembered scale with a factor worked out
// each frame. Scale and Punch go through Begin, which picks the mode and restarts the clock;
// Update then moves the factor until it is back at 1 and the mode is Still. The scale is read only
// once, so later punches never take an enlarged icon for its normal size.
void IconScale::Start() {
  if (!hasOrigin) originScale = transform().localScale;
  hasOrigin = true;
}

void IconScale::Begin(Mode next) {
  // A punch can arrive before the first frame, when originScale still holds its default.
  if (!hasOrigin) Start();
  mode = next;
  elapsed = 0;
  if (next == Mode::Back) transform().localScale = originScale * 1.1f;
}

void IconScale::Scale() { Begin(Mode::Back); }

// A punch arriving while one plays carries on from the current size rather than jumping.
void IconScale::Punch() {
  if (mode == Mode::UpAndBack && elapsed < 0.1f) return;
  Begin(Mode::UpAndBack);
}

void IconScale::Update() {
  if (mode == Mode::Still) return;
  elapsed += static_cast<float>(platform::Engine::Current().time.deltaTime);
  float factor = 1;
  if (mode == Mode::Back) {
    const float t = std::min(1.0f, elapsed / 0.2f);
    // Eases out, fast first and slow at the end: halfway, at t 0.5, the bracket is 0.75 and the
    // factor 1.025.
    factor = 1.1f + (1.0f - 1.1f) * (1 - (1 - t) * (1 - t));
    if (t >= 1) mode = Mode::Still;
  } else {
    if (elapsed < 0.1f) {
      const float t = elapsed / 0.1f;
      factor = 1.0f + 0.1f * (1 - (1 - t) * (1 - t));
    } else {
      const float t = std::min(1.0f, (elapsed - 0.1f) / 0.1f);
      factor = 1.1f - 0.1f * (1 - (1 - t) * (1 - t));
      if (t >= 1) mode = Mode::Still;
    }
  }
  transform().localScale = originScale * factor;
}

void IconScale::OnDisable() {
  if (mode != Mode::Still) transform().localScale = originScale;
  mode = Mode::Still;
}
