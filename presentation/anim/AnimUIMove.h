// The slide-in of a UI object.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Ease.h"
#include "platform/Math.h"
#include "platform/RectTransform.h"

// On every activation jumps to posFrom and slides to posTo (anchored positions).
class AnimUIMove : public platform::Behaviour {
 public:
  platform::Vector2 posFrom{0, 0};
  platform::Vector2 posTo{0, 0};
  float timeMove = 0.3f;
  platform::Ease ease = platform::Ease::OutQuad;
  platform::RectTransform* rect = nullptr;

  // Creation: finds the object's UI rectangle.
  void Awake() override;
  // Every activation plays the slide.
  void OnEnable() override;
  // A slide cut short ends with the object.
  void OnDisable() override;
};
