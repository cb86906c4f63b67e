// The buy-more popup: the missing product, the amount offered, and a gem and a video button.
#include "core/LanguageManager.h"
#include "farm/UIBuyMoreProduct.h"
#include "platform/ui/CanvasGroup.h"
#include "presentation/BaseUI.h"
#include "presentation/anim/AnimScaleLoop.h"
#include "scenes/UiFactory.h"
#include "scenes/hud/HudBuild.h"

using platform::Color;
using platform::GameObject;
namespace ui = UiFactory;

namespace {

// The label starts with an empty string and its text id goes to ItemChangeLanguage, so wording is
// changed through the id, not here. Use it for fixed captions; values that vary, such as the
// amount and the price, use a plain label.
platform::Text* FixedText(GameObject* parent, const std::string& name, int textId, platform::Vector2 position,
                          platform::Vector2 size, float fontSize, Color colour) {
  platform::Text* text = ui::Label(name, parent, {0.5f, 0.5f}, position, size, "", fontSize, colour, true);
  text->gameObject()->AddComponent<ItemChangeLanguage>(textId);
  text->gameObject()->AddComponent<OnChangeFontTextmesh>(false);
  return text;
}

}  // namespace

void BuildBuyMorePanel(GameObject* canvas) {
  GameObject* root = ui::Node("UIBuyMoreProduct", canvas, {0.5f, 0.5f}, {0, 0}, {0, 0});
  // Built inactive so that the behaviours wake up with every field in place.
  root->SetActive(false);
  ui::Stretch(root);
  root->AddComponent<platform::CanvasGroup>();
  ui::Stretch(ui::Panel("Dim", root, {0.5f, 0.5f}, {0, 0}, {0, 0}, Color(0, 0, 0, 0.5f), 0)->gameObject());

  // Positions on the card are measured from its centre: it is 860 high, so its top edge is at y
  // 430. The title bar hangs from that edge, 140 high and centred 70 below it, which puts its
  // middle at 360, where the title is placed.
  platform::Image* card = ui::Panel("Popup", root, {0.5f, 0.5f}, {0, 80}, {820, 860}, Color::FromHex(ui::kCream), 40);
  GameObject* panel = card->gameObject();
  ui::Panel("TitleBar", panel, {0.5f, 1}, {0, -70}, {820, 140}, Color::FromHex(0xC68642), 40)->raycastTarget = false;
  platform::Text* title = FixedText(panel, "Title", 175, {0, 360}, {700, 120}, 62, Color(1, 1, 1, 1));
  title->outline = true;
  FixedText(panel, "Hint", 41, {0, 240}, {720, 70}, 40, Color::FromHex(ui::kBrown));

  // The corner radius of 130 is half the 260 side, which rounds the square into a disc.
  ui::Panel("IconBack", panel, {0.5f, 0.5f}, {0, 60}, {260, 260}, Color::FromHex(0xF3E3C3), 130)->raycastTarget = false;
  platform::Image* icon = ui::Panel("Icon", panel, {0.5f, 0.5f}, {0, 60}, {100, 100}, Color(1, 1, 1, 1), 0);
  icon->raycastTarget = false;
  // The picture is shown at its own size, scaled up for the card.
  icon->transform().localScale = platform::Vector3(1.8f, 1.8f, 1);
  platform::Text* amount =
      ui::Label("Count", panel, {0.5f, 0.5f}, {0, -125}, {400, 90}, "", 70, Color::FromHex(ui::kGreen), true);
  amount->outline = true;

  // Gems: the price beside a gem; video: the video mark and "Watch video".
  platform::Button* gem =
      ui::Button("BtnGem", panel, {0.5f, 0.5f}, {-185, -300}, {330, 140}, Color::FromHex(ui::kOrange), "", "");
  ui::Panel("Gem", gem->gameObject(), {0.5f, 0.5f}, {-80, 0}, {70, 70}, Color(1, 1, 1, 1), 0, "icon_gem")
      ->raycastTarget = false;
  platform::Text* price =
      ui::Label("Price", gem->gameObject(), {0.5f, 0.5f}, {35, 0}, {180, 90}, "", 58, Color(1, 1, 1, 1), true);
  price->outline = true;
  // The two buttons mirror each other: 330 wide and centred at -185 and 185, they cover -350 to
  // -20 and 20 to 350, leaving a gap of 40.
  platform::Button* ads =
      ui::Button("BtnAds", panel, {0.5f, 0.5f}, {185, -300}, {330, 140}, Color::FromHex(ui::kGreen), "", "");
  platform::Image* video =
      ui::Panel("Video", ads->gameObject(), {0.5f, 0.5f}, {-105, 0}, {70, 70}, Color(1, 1, 1, 1), 0, "icon_video");
  video->raycastTarget = false;
  video->gameObject()->AddComponent<AnimScaleLoop>();
  platform::Text* watch = FixedText(ads->gameObject(), "Label", 23, {35, 0}, {220, 100}, 38, Color(1, 1, 1, 1));
  watch->outline = true;

  auto* popup = root->AddComponent<BaseUI>();
  popup->isChangeControl = true;
  popup->soundOpen = true;
  popup->PopupShow = platform::Handle<GameObject>(panel);

  // No click listener is added in this builder; the buttons are only handed over as fields. The
  // picture, amount and price are blank until something writes them through these pointers, so a
  // control that is replaced above must be reassigned here too.
  auto* buyMore = root->AddComponent<UIBuyMoreProduct>();
  buyMore->icon = icon;
  buyMore->txtCountProduct = amount;
  buyMore->txtCountGem = price;
  buyMore->btnGem = gem;
  buyMore->btnAds = ads;
  root->SetActive(true);
}
