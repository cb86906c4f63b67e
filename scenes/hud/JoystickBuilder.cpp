// Builder of the on-screen joystick, the back-most layer of the HUD.
#include "core/LanguageManager.h"
#include "farm/Joystick.h"
#include "platform/ui/Canvas.h"
#include "presentation/CanvasReferenceScaler.h"
#include "presentation/UIDragHint.h"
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

  // A new game's hint: a hand dragging over the lower left, where a thumb would hold the stick.
  GameObject* hintRoot = ui::Node("DragHint", area, {0, 0}, {0, 0}, {0, 0});
  ui::Stretch(hintRoot);
  GameObject* hand = ui::Node("Hand", hintRoot, {0, 0}, {260, 620}, {200, 200});
  platform::Image* trail = ui::Panel("Trail", hand, {0.5f, 0.5f}, {0, 0}, {230, 230}, Color(1, 1, 1, 0.35f), 0, "ring");
  trail->raycastTarget = false;
  platform::Image* finger =
      ui::Panel("Finger", hand, {0.5f, 0.5f}, {10, -20}, {130, 130}, Color(1, 1, 1, 1), 0, "hand");
  finger->raycastTarget = false;
  platform::Text* caption =
      ui::Label("Caption", hand, {0.5f, 0.5f}, {0, -150}, {420, 70}, "", 46, Color(1, 1, 1, 1), true);
  caption->outline = true;
  caption->gameObject()->AddComponent<ItemChangeLanguage>(300);
  hand->SetActive(false);
  auto* hint = hintRoot->AddComponent<UIDragHint>();
  hint->hand = platform::Handle<platform::RectTransform>(hand->rectTransform());
}
