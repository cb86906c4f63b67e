// A crop plot's life: the young crop grows through its stages while the field counts down, and
// the ripe crop sways in the wind.
#pragma once

#include <vector>

#include "platform/Behaviour.h"
#include "platform/Object.h"
#include "platform/Transform.h"

class ItemOnField;

class CropSway : public platform::Behaviour {
 public:
  static constexpr int kStages = 3;
  ItemOnField* plot = nullptr;
  platform::Handle<platform::Transform> sprout;               // the young look
  std::vector<platform::Handle<platform::Transform>> plants;  // the ripe look's plants, each on its root

  // Creation: a phase of its own, so neighbouring plots do not sway in step.
  void Start() override;
  // Every frame: growth towards the current stage's size, and the sway.
  void LateUpdate() override;

  // 0, 1 or 2 while the field grows; the last stage once it is ripe.
  int Stage() const;
  float SproutHeight() const { return sproutHeight; }

 private:
  float phase = 0;
  float sproutHeight = 0.5f;
};
