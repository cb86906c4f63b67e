// Builder of the on-screen joystick, the back-most layer of the HUD.
#include "farm/Joystick.h"
#include "platform/ui/Canvas.h"
#include "presentation/CanvasReferenceScaler.h"
#include "scenes/UiFactory.h"
#include "scenes/hud/HudBuild.h"

using platform::Color;
using platform::GameObject;
namespace ui = UiFactory;

void BuildJoystick(GameObject* canvas) {
  // The joystick is the first thing on the canvas, so the canvas's screen fit goes with it.
  if (!canvas->GetComponent<CanvasReferenceScaler>()) canvas->AddComponent<CanvasReferenceScaler>();

  // No image of its own: the area never blocks a touch meant for the HUD or the world.
  GameObject* area = ui::Node("Joystick", canvas, {0.5f, 0.5f}, {0, 0}, {0, 0});
  ui::Stretch(area);
  platform::Image* base = ui::Panel("Base", area, {0, 0}, {0, 0}, {260, 260}, Color(1, 1, 1, 0.55f), 0, "joystick");
  base->raycastTarget = false;
  platform::Image* knob = ui::Panel("Knob", area, {0, 0}, {0, 0}, {120, 120}, Color(1, 1, 1, 0.85f), 0, "knob");
  knob->raycastTarget = false;

  auto* joystick = area->AddComponent<Joystick>();
  joystick->center = base->gameObject()->rectTransform();
  joystick->knob = knob->gameObject()->rectTransform();
  joystick->range = 0.5f;
  joystick->fixedJoystick = false;
  joystick->pressAreaWidth = 2.0f / 3.0f;
}
