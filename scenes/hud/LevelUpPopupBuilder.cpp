// The level-up popup: the new level in a badge, the reward rows and a row of novelty cards.
#include "core/LanguageManager.h"
#include "platform/Template.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "presentation/BaseUI.h"
#include "presentation/SoundClick.h"
#include "progression/UILevelUp.h"
#include "scenes/UiFactory.h"
#include "scenes/hud/HudBuild.h"

using platform::Color;
using platform::GameObject;
using platform::Handle;
namespace ui = UiFactory;

namespace {

// Novelty cards: five to a row, two rows before they run into the claim button.
constexpr platform::Vector2 kCardSize{160, 200};

// Makes a caption whose wording comes from a text id: the label starts empty and the id goes to
// its ItemChangeLanguage. The outline flag is given both to the text and to the font component, so
// the two agree.
platform::Text* Caption(GameObject* parent, platform::Vector2 position, platform::Vector2 size, int textId,
                        float fontSize, Color color, bool outline) {
  platform::Text* text = ui::Label("Caption", parent, {0.5f, 0.5f}, position, size, "", fontSize, color, true);
  text->outline = outline;
  text->gameObject()->AddComponent<ItemChangeLanguage>(textId);
  text->gameObject()->AddComponent<OnChangeFontTextmesh>(outline);
  return text;
}

// A novelty card: 0 picture, 1 the "New!" ribbon, 2 caption.
GameObject* BuildNewCard(GameObject* parent) {
  // The zero position is only a start, because the grid that holds the cards places them.
  platform::Image* card =
      ui::Panel("ItemNew", parent, {0.5f, 0.5f}, {0, 0}, {kCardSize.x, kCardSize.y}, Color(1, 1, 1, 0.92f), 26);
  card->raycastTarget = false;
  GameObject* root = card->gameObject();
  platform::Image* picture = ui::Panel("Picture", root, {0.5f, 0.5f}, {0, 22}, {100, 100}, Color(1, 1, 1, 1), 0, "");
  picture->raycastTarget = false;
  picture->preserveAspect = true;
  platform::Image* ribbon = ui::Panel("Ribbon", root, {0.5f, 1}, {0, -4}, {120, 40}, Color::FromHex(0xD9534F), 20);
  ribbon->raycastTarget = false;
  // The ribbon's wording hangs under the ribbon, not under the card. Added to the card itself it
  // would become child 2 and push the card's own caption to 3.
  Caption(ribbon->gameObject(), {0, 0}, {120, 40}, 50, 26, Color(1, 1, 1, 1), true);
  // Unlike the ribbon's text this one gets no text id, since its wording differs from card to
  // card.
  platform::Text* caption =
      ui::Label("Caption", root, {0.5f, 0}, {0, 38}, {kCardSize.x - 10, 66}, "", 26, Color::FromHex(ui::kBrown), true);
  caption->gameObject()->AddComponent<OnChangeFontTextmesh>(false);
  return root;
}

// A reward row: 0 icon, 1 amount.
GameObject* RewardRow(const std::string& name, GameObject* parent, platform::Vector2 position,
                      const std::string& sprite) {
  // A corner radius of 55 is half the height of 110, which gives the row fully round ends.
  platform::Image* row = ui::Panel(name, parent, {0.5f, 0.5f}, position, {300, 110}, Color(1, 1, 1, 0.92f), 55);
  row->raycastTarget = false;
  ui::Panel("Icon", row->gameObject(), {0, 0.5f}, {60, 0}, {90, 90}, Color(1, 1, 1, 1), 0, sprite)->raycastTarget =
      false;
  ui::Label("Amount", row->gameObject(), {0.5f, 0.5f}, {40, 0}, {190, 90}, "0", 54, Color::FromHex(ui::kBrown), true);
  return row->gameObject();
}

}  // namespace

void BuildLevelUpPopup(GameObject* canvas) {
  // The popup keeps this template's address after the builder returns, so the reference has to
  // name the registry's own entry and not a local copy.
  const platform::Template& cardTemplate = platform::Templates::Register("ItemNewLevel", BuildNewCard);

  GameObject* root = ui::Node("UILevelUp", canvas, {0.5f, 0.5f}, {0, 0}, {0, 0});
  // Woken only once its parts and settings are in place.
  root->SetActive(false);
  ui::Stretch(root);
  root->AddComponent<platform::CanvasGroup>();
  ui::Stretch(ui::Panel("Dim", root, {0.5f, 0.5f}, {0, 0}, {0, 0}, Color(0, 0, 0, 0.55f), 0)->gameObject());
  GameObject* card =
      ui::Panel("Popup", root, {0.5f, 0.5f}, {0, 0}, {900, 1300}, Color::FromHex(ui::kCream), 40)->gameObject();
  ui::Panel("TitleBar", card, {0.5f, 1}, {0, -70}, {900, 140}, Color::FromHex(ui::kGreen), 40)->raycastTarget = false;
  Caption(card, {0, 580}, {700, 120}, 17, 70, Color(1, 1, 1, 1), true);

  platform::Image* badge = ui::Panel("Badge", card, {0.5f, 0.5f}, {0, 375}, {230, 230}, Color::FromHex(0x3E7CB1), 115);
  badge->raycastTarget = false;
  // At 250 the star is wider than the 230 badge and reaches 10 past it on each side. It is added
  // before the texts so that they draw over it.
  ui::Panel("Star", badge->gameObject(), {0.5f, 0.5f}, {0, 0}, {250, 250}, Color(1, 1, 1, 0.3f), 0, "icon_star")
      ->raycastTarget = false;
  Caption(badge->gameObject(), {0, 70}, {200, 50}, 31, 36, Color(1, 1, 1, 1), true);
  platform::Text* level =
      ui::Label("TxtLevel", badge->gameObject(), {0.5f, 0.5f}, {0, -15}, {200, 130}, "2", 110, Color(1, 1, 1, 1), true);
  level->outline = true;

  Caption(card, {0, 205}, {700, 60}, 177, 42, Color::FromHex(ui::kBrown), false);
  // The rows that are shown stay centred together.
  GameObject* rewards = ui::Node("Rewards", card, {0.5f, 0.5f}, {0, 115}, {860, 120});
  // The group places both rows, which is why they are created at zero. Together they need 300 + 40
  // + 300 = 640 of the 860 available.
  auto* rewardRow = rewards->AddComponent<platform::HorizontalLayoutGroup>();
  rewardRow->spacing = 40;
  rewardRow->childAlignment = platform::Alignment::MiddleCenter;
  GameObject* goldRow = RewardRow("RewardGold", rewards, {0, 0}, "icon_gold");
  GameObject* gemRow = RewardRow("RewardGem", rewards, {0, 0}, "icon_gem");

  Caption(card, {0, 35}, {700, 60}, 178, 42, Color::FromHex(ui::kBrown), false);
  // Sized for exactly two rows of five: 5 * 160 + 4 * 12 = 848 of 860 across, and 2 * 200 + 10 =
  // 410 down. A third row would end 210 lower, at -635, over the claim button whose top is at
  // -495.
  GameObject* content = ui::Node("Content", card, {0.5f, 0.5f}, {0, -220}, {860, 410});
  auto* grid = content->AddComponent<platform::GridLayoutGroup>();
  grid->cellSize = kCardSize;
  grid->spacing = {12, 10};
  grid->childAlignment = platform::Alignment::UpperCenter;
  GameObject* prototype = platform::GameObject::Instantiate(cardTemplate, content);
  // Inactive, the prototype takes no cell in the grid, so the cards shown start from the first
  // place.
  prototype->SetActive(false);

  platform::Button* claim =
      ui::Button("BtnClaim", card, {0.5f, 0}, {0, 90}, {420, 130}, Color::FromHex(ui::kGreen), "", "Claim");
  claim->gameObject()->AddComponent<SoundClick>(2);
  // The label is made by ui::Button and used here without a test, so the button has to own a child
  // with this name.
  GameObject* claimLabel = claim->gameObject()->FindChild("Label");
  claimLabel->AddComponent<ItemChangeLanguage>(21);
  claimLabel->AddComponent<OnChangeFontTextmesh>(true);

  auto* popup = root->AddComponent<BaseUI>();
  popup->isChangeControl = true;
  popup->soundClose = true;
  popup->PopupShow = Handle<GameObject>(card);
  auto* levelUp = root->AddComponent<UILevelUp>();
  levelUp->txtLevel = level;
  // The order counts: gold row first, gem row second, card prototype last.
  levelUp->listItemNew = {Handle<GameObject>(goldRow), Handle<GameObject>(gemRow), Handle<GameObject>(prototype)};
  levelUp->itemNewTemplate = &cardTemplate;
  levelUp->content = Handle<GameObject>(content);
  // The claim button only hides the BaseUI, and this hook passes the hide on to UILevelUp. A hide
  // that comes from elsewhere therefore reaches it as well. The raw pointers in both lambdas hold
  // because the two components sit on the same root, above the button.
  popup->eventHide.push_back({[levelUp] { levelUp->HidePopup(); }});
  claim->onClick.AddListener([popup] { popup->HidePopup(true); });
  root->SetActive(true);
}
