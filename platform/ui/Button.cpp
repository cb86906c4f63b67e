// Push button: click dispatch and state tint.
#include "platform/ui/Button.h"

#include "platform/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace platform {

// Turns pointer events into clicks and a state colour. Whether the button reacts is worked out
// afresh at each call from its own flag, its enabled state and the canvas groups, so a button
// switched off during a press takes the disabled colour and drops the click.
bool Button::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::EffectiveInteractable(*gameObject());
}

Color Button::Tint() const {
  if (!IsInteractable()) return disabledColor;
  return pressed ? pressedColor : normalColor;
}

Graphic* Button::TargetGraphic() const {
  if (Graphic* chosen = targetGraphic.Get()) return chosen;
  return gameObject() ? gameObject()->GetComponent<Graphic>() : nullptr;
}

void Button::OnPointerDown(const PointerEventData&) { pressed = IsInteractable(); }

void Button::OnPointerUp(const PointerEventData&) { pressed = false; }

void Button::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace platform
