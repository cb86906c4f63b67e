// The punch of a HUD icon when something arrives in it.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Math.h"

// Scale: at once 1.1 times the icon's scale, then back over 0.2 s. Punch: up to 1.1 over 0.1 s
// and back over 0.1 s (reward cards and particle streams). Both animate here, frame by frame,
// so a stream of arrivals costs no new tweens.
class IconScale : public platform::Behaviour {
 public:
  platform::Vector3 originScale{1, 1, 1};

  // First frame: remembers the icon's scale.
  void Start() override;
  // Every frame while a punch plays: the scale along it.
  void Update() override;
  // A punch cut short leaves the icon at its own scale.
  void OnDisable() override;

  void Scale();
  void Punch();
  bool IsPunching() const { return mode != Mode::Still; }

 private:
  enum class Mode { Still, Back, UpAndBack };
  void Begin(Mode next);
  Mode mode = Mode::Still;
  float elapsed = 0;
  bool hasOrigin = false;
};
