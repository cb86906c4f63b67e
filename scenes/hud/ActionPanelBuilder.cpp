// Builder of the action panel: eleven round buttons in a row at the bottom right.
#include <string>

#include "core/LanguageManager.h"
#include "farm/UIAction.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "presentation/BaseUI.h"
#include "presentation/SoundClick.h"
#include "presentation/anim/AnimButton.h"
#include "presentation/anim/AnimScaleLoop.h"
#include "presentation/anim/AnimUIMove.h"
#include "scenes/UiFactory.h"
#include "scenes/hud/HudBuild.h"

using platform::Color;
using platform::GameObject;
namespace ui = UiFactory;

namespace {

constexpr float kButtonSize = 170;

// The artwork of one button. numberChild: the child (1 or 2) the panel writes a number into,
// 0 for none; the caption goes into the other label.
struct ButtonArt {
  const char* name;
  unsigned colour;
  const char* icon;  // shown until a message brings the facility's own icon
  int captionText;
  int numberChild;
};

// In the panel's button order: seed, water, harvest, feed, collect, finish with gems (pen),
// shake, finish with a video (field, pen), finish with gems (tree), finish with a video (tree).
constexpr ButtonArt kArt[11] = {
    {"BtnSeed", ui::kGreen, "crop", 0, 0},
    {"BtnWater", ui::kOrange, "gem", 2, 2},
    {"BtnHarvest", ui::kGreen, "hand", 1, 0},
    {"BtnAnimalEat", ui::kGreen, "product", 3, 1},
    {"BtnAnimalHarvest", ui::kGreen, "product", 4, 0},
    {"BtnReduceTimeAnimalGem", ui::kOrange, "gem", 182, 2},
    {"BtnHarvestTree", ui::kGreen, "fruit", 183, 0},
    {"BtnHarvestAds", ui::kOrange, "video", 182, 0},
    {"BtnReduceTimeAnimalAds", ui::kOrange, "video", 182, 0},
    {"BtnReduceTimeFruitGem", ui::kOrange, "gem", 182, 2},
    {"BtnReduceTimeFruitAds", ui::kOrange, "video", 182, 0},
};

platform::Text* ButtonLabel(GameObject* button, const std::string& name, platform::Vector2 position, float height,
                            float fontSize) {
  platform::Text* label =
      ui::Label(name, button, {0.5f, 0.5f}, position, {kButtonSize, height}, "", fontSize, Color(1, 1, 1, 1), true);
  label->outline = true;
  label->wrap = false;
  return label;
}

platform::Button* ActionButton(GameObject* row, const ButtonArt& art) {
  platform::Image* background = ui::Panel(art.name, row, {0.5f, 0.5f}, {0, 0}, {kButtonSize, kButtonSize},
                                          Color::FromHex(art.colour), kButtonSize / 2);
  GameObject* object = background->gameObject();
  auto* button = object->AddComponent<platform::Button>();
  object->AddComponent<AnimButton>();
  object->AddComponent<SoundClick>(2);

  // Children by position: 0 the icon, 1 and 2 the labels.
  const bool number = art.numberChild != 0;
  platform::Image* icon =
      ui::Panel("Icon", object, {0.5f, 0.5f}, {0, number ? 34.0f : 22.0f},
                number ? platform::Vector2(70, 70) : platform::Vector2(86, 86), Color(1, 1, 1, 1), 0, art.icon);
  icon->raycastTarget = false;
  icon->preserveAspect = true;
  // The icon slides up into its button whenever the button is offered.
  auto* slide = icon->gameObject()->AddComponent<AnimUIMove>();
  slide->posTo = icon->rectTransform()->anchoredPosition;
  slide->posFrom = slide->posTo - platform::Vector2(0, 60);
  slide->timeMove = 0.25f;
  slide->ease = platform::Ease::OutBack;
  // Offers of a video pulse now and then.
  if (std::string(art.icon) == "video") icon->gameObject()->AddComponent<AnimScaleLoop>();
  const platform::Vector2 numberAt(0, -14);
  const platform::Vector2 captionAt(0, number ? -54.0f : -50.0f);
  platform::Text* first = ButtonLabel(object, "Text1", art.numberChild == 1 ? numberAt : captionAt, 44,
                                      art.numberChild == 1 ? 40.0f : 28.0f);
  platform::Text* second = ButtonLabel(object, "Text2", art.numberChild == 2 ? numberAt : captionAt, 44,
                                       art.numberChild == 2 ? 40.0f : 28.0f);
  platform::Text* caption = art.numberChild == 1 ? second : first;
  caption->gameObject()->AddComponent<ItemChangeLanguage>(art.captionText);
  caption->gameObject()->AddComponent<OnChangeFontTextmesh>(true);
  object->SetActive(false);
  return button;
}

}  // namespace

void BuildActionPanel(GameObject* canvas) {
  // Bottom right, above the banner strip; the row grows to the left as buttons are shown.
  GameObject* root = ui::Node("UIAction", canvas, {1, 0}, {-300, 330}, {580, kButtonSize});
  root->AddComponent<platform::CanvasGroup>();
  auto* row = root->AddComponent<platform::HorizontalLayoutGroup>();
  row->childAlignment = platform::Alignment::MiddleRight;
  row->spacing = 22;

  root->AddComponent<BaseUI>();
  auto* panel = root->AddComponent<UIAction>();
  for (const ButtonArt& art : kArt) panel->listBtnAction.push_back(ActionButton(root, art));
}
