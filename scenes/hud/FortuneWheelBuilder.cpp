// The fortune wheel: its button on the HUD's right edge and its popup, a wheel of coloured
// sectors with their rewards, a pointer at the top, the free-spin time and the two spin buttons.
#include <cmath>

#include "core/LanguageManager.h"
#include "platform/ui/CanvasGroup.h"
#include "presentation/BaseUI.h"
#include "presentation/SoundClick.h"
#include "progression/UIMain.h"
#include "rewards/FortuneWheelManager.h"
#include "scenes/UiFactory.h"
#include "scenes/hud/HudBuild.h"

using platform::Color;
using platform::GameObject;
using platform::Handle;
namespace ui = UiFactory;

namespace {

// The HUD's right-edge slot for the wheel (see the main HUD's column of buttons).
constexpr platform::Vector2 kButtonPosition{-90, -530};
constexpr float kWheelSize = 760;
constexpr float kWheelY = 110;
// Neighbouring sectors never share a colour.
constexpr unsigned kSectorColours[] = {0xF5C542, 0x4FC3F7, 0xE35D6A, 0x5CB85C, 0xF0AD4E, 0x9B59B6,
                                       0x3E7CB1, 0xFF8A65, 0x26A69A, 0xEC407A, 0x8D6E63, 0xAED581};

platform::Text* Caption(GameObject* parent, platform::Vector2 position, platform::Vector2 size, int textId,
                        float fontSize, Color colour, bool outline) {
  platform::Text* text = ui::Label("Caption", parent, {0.5f, 0.5f}, position, size, "", fontSize, colour, true);
  text->outline = outline;
  text->gameObject()->AddComponent<ItemChangeLanguage>(textId);
  text->gameObject()->AddComponent<OnChangeFontTextmesh>(outline);
  return text;
}

// Sector i of n: a pie slice (a radial fill of a disc, from the top clockwise) turned to its
// place, with the reward's picture and amount along its middle, reading outwards.
platform::Text* BuildSector(GameObject* wheel, const WheelSectorData& data, int index, int count) {
  const float width = 360.0f / static_cast<float>(count);
  platform::Image* slice = ui::Panel("Sector" + std::to_string(index), wheel, {0.5f, 0.5f}, {0, 0},
                                     {kWheelSize, kWheelSize}, Color::FromHex(kSectorColours[index % 12]), 0, "circle");
  slice->raycastTarget = false;
  slice->type = platform::Image::Type::Filled;
  slice->fillMethod = platform::Image::FillMethod::Radial360;
  slice->fillOrigin = 2;
  slice->fillAmount = 1.0f / static_cast<float>(count);
  slice->rectTransform()->SetLocalEulerAngles({0, 0, -width * static_cast<float>(index)});
  // The slice's middle, in the slice's own frame (before its turn).
  const float middle = glm::radians(90.0f - width * 0.5f);
  const platform::Vector2 outwards(std::cos(middle), std::sin(middle));
  const float radius = kWheelSize * 0.5f;
  platform::Image* icon = ui::Panel("Icon", slice->gameObject(), {0.5f, 0.5f}, outwards * (radius * 0.76f), {78, 78},
                                    Color(1, 1, 1, 1), 0, data.gold ? "icon_gold" : "icon_gem");
  icon->raycastTarget = false;
  icon->rectTransform()->SetLocalEulerAngles({0, 0, -width * 0.5f});
  platform::Text* amount = ui::Label("Amount", slice->gameObject(), {0.5f, 0.5f}, outwards * (radius * 0.52f),
                                     {170, 70}, "0", 50, Color(1, 1, 1, 1), true);
  amount->outline = true;
  amount->wrap = false;
  amount->rectTransform()->SetLocalEulerAngles({0, 0, -width * 0.5f});
  return amount;
}

platform::Button* SpinButton(GameObject* card, const std::string& name, float x, unsigned colour,
                             const std::string& sprite) {
  platform::Button* button =
      ui::Button(name, card, {0.5f, 0.5f}, {x, -520}, {380, 140}, Color::FromHex(colour), "", "");
  button->gameObject()->AddComponent<SoundClick>(2);
  if (!sprite.empty()) {
    ui::Panel("Icon", button->gameObject(), {0, 0.5f}, {70, 0}, {80, 80}, Color(1, 1, 1, 1), 0, sprite)->raycastTarget =
        false;
  }
  return button;
}

// The wheel's button at its slot on the HUD's right edge, with the HUD's wheel mark on it. It
// shows once the tutorial is over, with the decoration and storage buttons.
void BuildWheelButton(GameObject* canvas, BaseUI* popup) {
  GameObject* hudRoot = canvas->FindChild("UIMain");
  UIMain* hud = hudRoot ? hudRoot->GetComponent<UIMain>() : nullptr;
  GameObject* buttons = hudRoot ? hudRoot->FindChild("FarmButtons") : nullptr;
  if (!hud || !buttons) return;
  platform::Button* button = ui::Button("BtnWheel", buttons, {1, 1}, kButtonPosition, {130, 130},
                                        Color::FromHex(ui::kCream), "icon_wheel", "");
  button->gameObject()->AddComponent<SoundClick>(2);
  button->onClick.AddListener([popup] { popup->ShowPopup(true); });
  if (GameObject* dot = hud->iconNotiSpin.Get()) {
    dot->SetParent(button->gameObject(), false);
    dot->rectTransform()->SetAnchors({1, 1});
    dot->rectTransform()->SetAnchoredPosition({-14, -14});
  }
  hud->AllUITutorial.emplace_back(button->gameObject());
}

}  // namespace

void BuildFortuneWheel(GameObject* canvas, const GameData& data) {
  // The card sits low enough for its close button to clear the settings corner.
  ui::PopupFrame frame = ui::Popup("UIFortuneWheel", canvas, {0, -50}, {940, 1360}, 0xF0AD4E, "icon_wheel");
  GameObject* card = frame.card;
  Caption(card, {0, 610}, {600, 120}, 154, 64, Color(1, 1, 1, 1), true);

  GameObject* wheelRoot = ui::Node("WheelRoot", card, {0.5f, 0.5f}, {0, kWheelY}, {kWheelSize, kWheelSize});
  platform::Image* rim = ui::Panel("Rim", wheelRoot, {0.5f, 0.5f}, {0, 0}, {kWheelSize + 44, kWheelSize + 44},
                                   Color::FromHex(0x8B5A2B), 0, "circle");
  rim->raycastTarget = false;
  GameObject* circle = ui::Node("Circle", wheelRoot, {0.5f, 0.5f}, {0, 0}, {kWheelSize, kWheelSize});

  auto* wheel = frame.root->AddComponent<FortuneWheelManager>();
  const int count = static_cast<int>(data.wheelSectors.size());
  for (int i = 0; i < count; ++i) {
    const WheelSectorData& row = data.wheelSectors[static_cast<size_t>(i)];
    FortuneWheelSector sector;
    sector.typeRewardSpin = row.gold ? TypeRewardSpin::Gold : TypeRewardSpin::Gem;
    sector.RewardValue = row.value;
    sector.Probability = row.probability;
    sector.ValueTextObject = Handle<platform::Text>(BuildSector(circle, row, i, count));
    const float value = row.value;
    sector.RewardCallback.push_back([wheel, value] { wheel->RewardCoins(value); });
    wheel->Sectors.push_back(std::move(sector));
  }
  ui::Panel("Hub", wheelRoot, {0.5f, 0.5f}, {0, 0}, {150, 150}, Color::FromHex(ui::kCream), 0, "circle")
      ->raycastTarget = false;
  ui::Panel("HubRing", wheelRoot, {0.5f, 0.5f}, {0, 0}, {150, 150}, Color::FromHex(0x8B5A2B), 0, "ring")
      ->raycastTarget = false;
  ui::Panel("HubStar", wheelRoot, {0.5f, 0.5f}, {0, 0}, {90, 90}, Color::FromHex(0xF0AD4E), 0, "icon_star")
      ->raycastTarget = false;
  // The pointer at the top: the sector under it is the one that pays.
  platform::Image* pointer = ui::Panel("Pointer", wheelRoot, {0.5f, 0.5f}, {0, kWheelSize * 0.5f + 6}, {110, 110},
                                       Color::FromHex(0xD9534F), 0, "arrow");
  pointer->raycastTarget = false;
  pointer->rectTransform()->SetLocalEulerAngles({0, 0, 180});

  platform::Text* time =
      ui::Label("TxtTime", card, {0.5f, 0.5f}, {0, -345}, {800, 80}, "", 50, Color::FromHex(ui::kBrown), true);
  platform::Button* free = SpinButton(card, "BtnFree", -210, ui::kGreen, "");
  Caption(free->gameObject(), {0, 0}, {340, 110}, 22, 54, Color(1, 1, 1, 1), true);
  platform::Button* paid = SpinButton(card, "BtnAds", 210, ui::kOrange, "icon_video");
  Caption(paid->gameObject(), {40, 0}, {250, 110}, 62, 54, Color(1, 1, 1, 1), true);

  wheel->Circle = Handle<GameObject>(circle);
  wheel->txtTime = time;
  wheel->FreeTurnButton = free;
  wheel->PaidTurnButton = paid;
  wheel->btnClose = frame.close;
  free->onClick.AddListener([wheel] { wheel->TurnWheelButtonClick(); });
  paid->onClick.AddListener([wheel] { wheel->TurnWheelButtonClick(); });

  auto* popup = frame.root->AddComponent<BaseUI>();
  popup->isChangeControl = true;
  popup->soundOpen = true;
  popup->soundClose = true;
  popup->PopupShow = Handle<GameObject>(card);
  popup->eventShow.push_back({[wheel] { wheel->OpenSpin(); }});
  popup->eventHide.push_back({[wheel] { wheel->ClosePopup(); }});
  frame.close->onClick.AddListener([popup] { popup->HidePopup(true); });

  BuildWheelButton(canvas, popup);
  wheel->iconNotiSpin = [canvas] {
    GameObject* hudRoot = canvas->FindChild("UIMain");
    UIMain* hud = hudRoot ? hudRoot->GetComponent<UIMain>() : nullptr;
    return hud ? hud->iconNotiSpin : Handle<GameObject>();
  }();
  frame.root->SetActive(true);
}
