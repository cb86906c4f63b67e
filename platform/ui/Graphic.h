// Base of every drawn UI element: colour and whether it catches the pointer.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace platform {

class RectTransform;

// Something the UI renderer draws inside its object's RectTransform. Hit testing only looks at
// graphics with raycastTarget set; images start with it on, texts with it off.
class Graphic : public Behaviour {
 public:
  static constexpr uint32_t kComponentKind = kKindGraphic;
  Graphic() { AddKind(kKindGraphic); }
  // Tint multiplied into the sprite or glyphs; alpha is multiplied by the groups above.
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
};

}  // namespace platform
