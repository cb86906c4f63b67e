// The tree panel: a see-through cover over the whole screen while a tree's tapping game runs, with
// a hint card at the bottom. It takes the touches (and pauses the joystick) so that every tap
// shakes the tree instead of walking the farmer away.
#include "core/LanguageManager.h"
#include "farm/UITree.h"
#include "platform/ui/CanvasGroup.h"
#include "presentation/BaseUI.h"
#include "scenes/UiFactory.h"
#include "scenes/hud/HudBuild.h"

using platform::Color;
using platform::GameObject;
namespace ui = UiFactory;

void BuildTreePanel(GameObject* canvas) {
  GameObject* root = ui::Node("UITree", canvas, {0.5f, 0.5f}, {0, 0}, {0, 0});
  ui::Stretch(root);
  root->AddComponent<platform::CanvasGroup>();
  ui::Stretch(ui::Panel("TapArea", root, {0.5f, 0.5f}, {0, 0}, {0, 0}, Color(0, 0, 0, 0.12f), 0)->gameObject());

  platform::Image* card = ui::Panel("Hint", root, {0.5f, 0}, {0, 430}, {920, 250}, Color::FromHex(ui::kCream), 40);
  GameObject* hint = card->gameObject();
  card->raycastTarget = false;
  ui::Panel("Hand", hint, {0, 0.5f}, {120, 0}, {150, 150}, Color(1, 1, 1, 1), 0, "icon_hand")->raycastTarget = false;
  platform::Text* title =
      ui::Label("Title", hint, {0.5f, 0.5f}, {70, 45}, {700, 90}, "", 50, Color::FromHex(ui::kBrown), true);
  title->gameObject()->AddComponent<ItemChangeLanguage>(190);
  title->gameObject()->AddComponent<OnChangeFontTextmesh>(false);
  platform::Text* detail =
      ui::Label("Detail", hint, {0.5f, 0.5f}, {70, -50}, {700, 90}, "", 36, Color::FromHex(ui::kBrown), false);
  detail->gameObject()->AddComponent<ItemChangeLanguage>(191);
  detail->gameObject()->AddComponent<OnChangeFontTextmesh>(false);

  auto* popup = root->AddComponent<BaseUI>();
  popup->isChangeControl = true;
  popup->PopupShow = platform::Handle<GameObject>(hint);
  root->AddComponent<UITree>();
}
