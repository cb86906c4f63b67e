// The mission tracker: a card under the top bar on the left with the mission's picture, its
// text, counter and bar, the completion tick, and the on-screen arrow at its right edge.
#include "core/LanguageManager.h"
#include "platform/ui/CanvasGroup.h"
#include "presentation/BaseUI.h"
#include "progression/UIMission.h"
#include "scenes/UiFactory.h"
#include "scenes/hud/HudBuild.h"

using platform::Color;
using platform::GameObject;
using platform::Handle;
namespace ui = UiFactory;

namespace {

constexpr platform::Vector2 kCardSize{600, 170};

}  // namespace

void BuildMissionTracker(GameObject* canvas) {
  GameObject* root = ui::Node("UIMission", canvas, {0, 1}, {40 + kCardSize.x * 0.5f, -270}, kCardSize);
  // Woken only once its parts and settings are in place.
  root->SetActive(false);
  root->AddComponent<platform::CanvasGroup>();
  platform::Image* card =
      ui::Panel("Card", root, {0.5f, 0.5f}, {0, 0}, kCardSize, Color::FromHex(ui::kCream, 0.95f), 32);
  card->raycastTarget = false;
  GameObject* body = card->gameObject();

  platform::Image* iconBack = ui::Panel("IconBack", body, {0, 0.5f}, {85, 0}, {130, 130}, Color::FromHex(0xF3E2C3), 65);
  iconBack->raycastTarget = false;
  platform::Image* icon = ui::Panel("Icon", body, {0, 0.5f}, {85, 0}, {100, 100}, Color(1, 1, 1, 1), 0, "icon_mission");
  icon->raycastTarget = false;
  icon->preserveAspect = true;
  platform::Image* tick =
      ui::Panel("Complete", body, {0, 0.5f}, {130, -40}, {64, 64}, Color(1, 1, 1, 1), 0, "icon_check");
  tick->raycastTarget = false;
  tick->transform().localScale = platform::Vector3(0);

  platform::Text* description =
      ui::Label("TxtDes", body, {0, 1}, {385, -54}, {410, 90}, "", 30, Color::FromHex(ui::kBrown), true);
  description->alignment = platform::Alignment::MiddleLeft;
  description->gameObject()->AddComponent<OnChangeFontTextmesh>(false);
  ui::Panel("BarBack", body, {0, 0}, {360, 40}, {320, 40}, Color::FromHex(ui::kBrown, 0.85f), 20)->raycastTarget =
      false;
  platform::Image* fill = ui::Panel("BarFill", body, {0, 0}, {360, 40}, {308, 30}, Color::FromHex(ui::kGreen), 15);
  fill->type = platform::Image::Type::Filled;
  fill->fillMethod = platform::Image::FillMethod::Horizontal;
  fill->fillAmount = 0;
  fill->raycastTarget = false;
  platform::Text* counter =
      ui::Label("TxtNumberOf", body, {0, 0}, {360, 40}, {300, 38}, "0/0", 28, Color(1, 1, 1, 1), true);
  counter->outline = true;

  // The arrow turns about a point just off the card's right edge; its picture sits towards the
  // way it points and bobs out and back.
  GameObject* arrow = ui::Node("Arrow", root, {1, 0.5f}, {60, 0}, {120, 400});
  GameObject* picture = ui::Node("Picture", arrow, {0.5f, 1}, {0, -170}, {80, 80});
  ui::Panel("Image", picture, {0.5f, 0.5f}, {0, 0}, {80, 80}, Color(1, 1, 1, 1), 0, "arrow")->raycastTarget = false;
  arrow->transform().localScale = platform::Vector3(0);

  auto* popup = root->AddComponent<BaseUI>();
  auto* tracker = root->AddComponent<UIMission>();
  tracker->popup = popup;
  tracker->icon = icon;
  tracker->imgFill = fill;
  tracker->iconComplete = Handle<GameObject>(tick->gameObject());
  tracker->txtDes = description;
  tracker->txtNumberOf = counter;
  tracker->arrowRectTrans = Handle<platform::RectTransform>(arrow->rectTransform());
  tracker->colorNotComplete = Color::FromHex(ui::kBrown);
  tracker->colorComplete = Color::FromHex(0x3C8D3C);
  popup->eventShow.push_back({[tracker] { tracker->OnOpen(); }});
  root->SetActive(true);
}
