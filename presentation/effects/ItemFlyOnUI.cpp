// The flight of a UI picture.
#include "presentation/effects/ItemFlyOnUI.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/RectTransform.h"
#include "platform/Transform.h"
#include "platform/ui/Image.h"
#include "presentation/CanvasPositioningExtensions.h"
#include "presentation/anim/IconScale.h"

// Moves a picture along a straight line to a widget, then punches the widget and deactivates
// itself. Activation only clears the state; Fly must follow once the picture has been placed,
// because it fixes both ends of the line there. Update then needs only the clock.
platform::Image* ItemFlyOnUI::Picture() const {
  if (auto* own = GetComponent<platform::Image>()) return own;
  platform::GameObject* child = gameObject()->childCount() > 0 ? gameObject()->GetChild(0) : nullptr;
  return child ? child->GetComponent<platform::Image>() : nullptr;
}

void ItemFlyOnUI::OnEnable() {
  flying = false;
  elapsed = 0;
}

void ItemFlyOnUI::Fly(platform::GameObject& targetFly) {
  platform::RectTransform* rect = gameObject()->rectTransform();
  const platform::RectTransform* goal = targetFly.rectTransform();
  if (!rect || !goal) {
    // Without a rect on both sides there is no line to fly, so the picture is released at once.
    gameObject()->SetActive(false);
    return;
  }
  // Positions are kept as anchored positions of this picture: the target's place on the canvas
  // less the offset between the two measures.
  const platform::Vector2 here(CanvasPositioningExtensions::WidgetToCanvasPosition(*rect));
  const platform::Vector2 there(CanvasPositioningExtensions::WidgetToCanvasPosition(*goal));
  start = rect->anchoredPosition;
  end = start + (there - here);
  // Kept only for the punch on arrival; a widget that moves during the flight does not change the
  // end point.
  target = platform::Handle<platform::GameObject>(&targetFly);
  elapsed = 0;
  flying = true;
}

void ItemFlyOnUI::Update() {
  if (!flying) return;
  elapsed += static_cast<float>(platform::Engine::Current().time.deltaTime);
  if (elapsed > kFlight) {
    flying = false;
    if (platform::GameObject* goal = target.Get()) {
      if (auto* punch = goal->GetComponent<IconScale>()) punch->Scale();
    }
    gameObject()->SetActive(false);
    return;
  }
  if (platform::RectTransform* rect = gameObject()->rectTransform()) {
    // Worked out from the start each time, so no error builds up: at 0.3 s of 0.6 s the picture is
    // exactly halfway.
    rect->SetAnchoredPosition(start + (end - start) * std::min(1.0f, elapsed / kFlight));
  }
}
