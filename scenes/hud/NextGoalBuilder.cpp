// The next-goal card: under the top bar on the left, where the mission tracker was during the
// tutorial, inside the farm's buttons so it hides with them while a panel is open.
#include "core/LanguageManager.h"
#include "platform/ui/CanvasGroup.h"
#include "presentation/SoundClick.h"
#include "presentation/anim/AnimButton.h"
#include "progression/UINextGoal.h"
#include "scenes/UiFactory.h"
#include "scenes/hud/HudBuild.h"

using platform::Color;
using platform::GameObject;
using platform::Handle;
namespace ui = UiFactory;

namespace {

// Builds a tappable card and a pointing arrow under FarmButtons and hands both to one UINextGoal
// component on their common root. The root stays off while the parts are added and goes on at the
// end, with the card inactive and the arrow scaled to zero, so neither is visible yet. From then
// on the component works through its handles, and a tap on the card goes to its OnTap.
constexpr platform::Vector2 kCardSize{600, 150};

}  // namespace

void BuildNextGoal(GameObject* canvas) {
  GameObject* buttons = canvas->FindChild("UIMain/FarmButtons");
  if (!buttons) return;
  // The x is that of the card's centre: 40 + 300 = 340, which leaves a margin of 40 to the left
  // edge.
  GameObject* root = ui::Node("UINextGoal", buttons, {0, 1}, {40 + kCardSize.x * 0.5f, -262}, kCardSize);
  root->SetActive(false);

  platform::Button* card =
      ui::Button("Card", root, {0.5f, 0.5f}, {0, 0}, kCardSize, Color::FromHex(ui::kCream, 0.95f), "", "");
  card->gameObject()->AddComponent<SoundClick>(2);
  card->gameObject()->AddComponent<AnimButton>();
  GameObject* body = card->gameObject();
  platform::Image* iconBack = ui::Panel("IconBack", body, {0, 0.5f}, {80, 0}, {120, 120}, Color::FromHex(0xF3E2C3), 60);
  iconBack->raycastTarget = false;
  platform::Image* icon = ui::Panel("Icon", body, {0, 0.5f}, {80, 0}, {96, 96}, Color(1, 1, 1, 1), 0, "icon_order");
  icon->raycastTarget = false;
  icon->preserveAspect = true;
  platform::Text* title =
      ui::Label("TxtTitle", body, {0, 1}, {385, -32}, {410, 44}, "", 28, Color::FromHex(0x3C8D3C), true);
  title->alignment = platform::Alignment::MiddleLeft;
  title->gameObject()->AddComponent<ItemChangeLanguage>(296);
  platform::Text* goal =
      ui::Label("TxtGoal", body, {0, 0}, {385, 56}, {410, 84}, "", 30, Color::FromHex(ui::kBrown), true);
  goal->alignment = platform::Alignment::MiddleLeft;

  // The picture hangs 170 below the top of a node 400 high, so it sits 30 above the centre.
  // Turning the node swings the picture round that centre.
  GameObject* arrow = ui::Node("Arrow", root, {1, 0.5f}, {60, 0}, {120, 400});
  GameObject* picture = ui::Node("Picture", arrow, {0.5f, 1}, {0, -170}, {80, 80});
  ui::Panel("Image", picture, {0.5f, 0.5f}, {0, 0}, {80, 80}, Color(1, 1, 1, 1), 0, "arrow")->raycastTarget = false;
  arrow->transform().localScale = platform::Vector3(0);

  auto* nextGoal = root->AddComponent<UINextGoal>();
  nextGoal->card = Handle<GameObject>(body);
  nextGoal->icon = icon;
  nextGoal->txtGoal = goal;
  nextGoal->arrowRectTrans = Handle<platform::RectTransform>(arrow->rectTransform());
  card->onClick.AddListener([nextGoal] { nextGoal->OnTap(); });
  // Only the card goes off. UINextGoal sits on the root, so it stays active while the card is
  // hidden and can show it through its handle.
  body->SetActive(false);
  root->SetActive(true);
}
