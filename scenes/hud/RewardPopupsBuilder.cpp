// The three reward popups: gold when a plot cannot be paid for, gems from the map chest, and the
// rain offer; each a card with its reward, a pulsing ad button and a close button.
#include "core/LanguageManager.h"
#include "presentation/BaseUI.h"
#include "presentation/SoundClick.h"
#include "rewards/UIRewardGem.h"
#include "rewards/UIRewardGold.h"
#include "rewards/UIRewardRain.h"
#include "scenes/UiFactory.h"
#include "scenes/hud/HudBuild.h"

using platform::Color;
using platform::GameObject;
using platform::Handle;
namespace ui = UiFactory;

namespace {

// Text ids of the popups' own lines.
constexpr int kTextGoldOffer = 241;
constexpr int kTextChestOffer = 242;
constexpr int kTextRainOffer = 243;
constexpr int kTextGoldTitle = 244;
constexpr int kTextRainTitle = 245;

platform::Text* Caption(GameObject* parent, platform::Vector2 position, platform::Vector2 size, int textId,
                        float fontSize, Color colour, bool outline) {
  platform::Text* text = ui::Label("Caption", parent, {0.5f, 0.5f}, position, size, "", fontSize, colour, true);
  text->outline = outline;
  text->gameObject()->AddComponent<ItemChangeLanguage>(textId);
  text->gameObject()->AddComponent<OnChangeFontTextmesh>(outline);
  return text;
}

struct RewardCard {
  ui::PopupFrame frame;
  GameObject* ads = nullptr;
  platform::Text* amount = nullptr;
};

// A card: title, a big picture in a soft disc, the amount beside a small icon (when there is
// one), the offer line and the "Watch video" button. Above the HUD, under the settings.
RewardCard Card(GameObject* canvas, const std::string& name, int titleId, unsigned titleColour,
                const std::string& titleIcon, const std::string& picture, const std::string& amountIcon, int offerId) {
  RewardCard card;
  card.frame = ui::Popup(name, canvas, {0, 0}, {860, 1000}, titleColour, titleIcon);
  GameObject* panel = card.frame.card;
  Caption(panel, {0, 430}, {560, 120}, titleId, 60, Color(1, 1, 1, 1), true);
  ui::Panel("Glow", panel, {0.5f, 0.5f}, {0, 180}, {320, 320}, Color::FromHex(0xFFE9B0), 0, "circle")->raycastTarget =
      false;
  ui::Panel("Picture", panel, {0.5f, 0.5f}, {0, 180}, {220, 220}, Color(1, 1, 1, 1), 0, picture)->raycastTarget = false;
  if (!amountIcon.empty()) {
    ui::Panel("AmountIcon", panel, {0.5f, 0.5f}, {-120, -40}, {80, 80}, Color(1, 1, 1, 1), 0, amountIcon)
        ->raycastTarget = false;
    card.amount =
        ui::Label("Amount", panel, {0.5f, 0.5f}, {40, -40}, {260, 100}, "0", 80, Color::FromHex(ui::kBrown), true);
    card.amount->alignment = platform::Alignment::MiddleLeft;
  }
  // Without an amount the offer line moves up into its place.
  const float offerY = amountIcon.empty() ? -75 : -165;
  platform::Text* offer = Caption(panel, {0, offerY}, {760, 120}, offerId, 42, Color::FromHex(ui::kBrown), false);
  offer->wrap = true;
  platform::Button* ads =
      ui::Button("BtnAds", panel, {0.5f, 0.5f}, {0, -345}, {520, 140}, Color::FromHex(ui::kOrange), "", "");
  ads->gameObject()->AddComponent<SoundClick>(2);
  ui::Panel("Icon", ads->gameObject(), {0, 0.5f}, {80, 0}, {84, 84}, Color(1, 1, 1, 1), 0, "icon_video")
      ->raycastTarget = false;
  Caption(ads->gameObject(), {45, 0}, {380, 110}, 23, 52, Color(1, 1, 1, 1), true);
  card.ads = ads->gameObject();
  return card;
}

template <class Reward>
Reward* Wire(RewardCard& card) {
  GameObject* root = card.frame.root;
  auto* popup = root->AddComponent<BaseUI>();
  popup->isChangeControl = true;
  popup->soundOpen = true;
  popup->soundClose = true;
  popup->PopupShow = Handle<GameObject>(card.frame.card);
  auto* reward = root->AddComponent<Reward>();
  reward->btnAds = Handle<GameObject>(card.ads);
  popup->eventShow.push_back({[reward] { reward->OnOpenPopup(); }});
  popup->eventHide.push_back({[reward] { reward->OnClosePopup(); }});
  card.frame.close->onClick.AddListener([popup] { popup->HidePopup(true); });
  card.ads->GetComponent<platform::Button>()->onClick.AddListener([reward] { reward->ButtonAds(); });
  return reward;
}

}  // namespace

void BuildRewardPopups(GameObject* canvas) {
  RewardCard gold =
      Card(canvas, "UIRewardGold", kTextGoldTitle, 0xE59A2F, "icon_gold", "icon_gold", "icon_gold", kTextGoldOffer);
  Wire<UIRewardGold>(gold)->txtGold = gold.amount;
  gold.frame.root->SetActive(true);

  RewardCard gem = Card(canvas, "UIRewardGem", 74, 0x4FC3F7, "icon_gem", "icon_chest", "icon_gem", kTextChestOffer);
  Wire<UIRewardGem>(gem)->txtGem = gem.amount;
  gem.frame.root->SetActive(true);

  RewardCard rain =
      Card(canvas, "UIRewardRain", kTextRainTitle, 0x3E7CB1, "icon_rain", "icon_rain", "", kTextRainOffer);
  Wire<UIRewardRain>(rain);
  rain.frame.root->SetActive(true);
}
