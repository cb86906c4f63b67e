// A button's own click sound, played when the pointer is released over it.
#pragma once

#include "platform/Behaviour.h"
#include "platform/ui/PointerEvents.h"

class SoundClick : public platform::Behaviour, public platform::IPointerUpHandler {
 public:
  explicit SoundClick(int idSound = 2) : idSound(idSound) {}
  int idSound = 2;
  void OnPointerUp(const platform::PointerEventData& event) override;
};
