// Push button: click listeners, interactable flag and a colour tint per state.
#pragma once

#include "platform/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiEvent.h"

namespace platform {

// Clicks when a press goes down and comes up over it while it is interactable (its own flag
// and every canvas group above). The tint factor of its state multiplies the colour of its
// target graphic when drawn.
class Button : public Behaviour, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
 public:
  static constexpr uint32_t kComponentKind = kKindButton;
  Button() { AddKind(kKindButton); }
  UiEvent onClick;
  bool interactable = true;
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.8f, 0.8f, 0.8f, 1};
  Color disabledColor{0.6f, 0.6f, 0.6f, 1};
  // The graphic the tint applies to; empty: the Graphic on the button's own object. It must be
  // on the button's object or below it.
  Handle<Graphic> targetGraphic;

  bool IsInteractable() const;
  // Held down by a press that began on it.
  bool IsPressed() const { return pressed; }
  // Colour factor of the current state: disabled, pressed or normal.
  Color Tint() const;
  Graphic* TargetGraphic() const;

  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;
  void OnPointerClick(const PointerEventData& event) override;
  void OnDisable() override { pressed = false; }

 private:
  bool pressed = false;
};

}  // namespace platform
