// The main HUD: the top bar (level, experience, gold, gems), the farm's right-edge buttons,
// notification dots and the interstitial countdown badge.
#include "core/LanguageManager.h"
#include "platform/ui/CanvasGroup.h"
#include "presentation/BaseUI.h"
#include "presentation/SoundClick.h"
#include "presentation/anim/AnimNoti.h"
#include "progression/UIMain.h"
#include "scenes/UiFactory.h"
#include "scenes/hud/HudBuild.h"

using platform::Color;
using platform::GameObject;
using platform::Handle;
namespace ui = UiFactory;

namespace {

// Right-edge buttons: centred 90 from the edge, 150 apart below the settings button at -230.
constexpr float kEdgeX = -90;
constexpr float kZoomY = -380;
constexpr float kWheelY = -530;  // the fortune wheel's button goes here
constexpr float kDecoY = -680;
constexpr float kStorageY = -830;
constexpr float kOrderMarkY = -980;
constexpr float kButtonSize = 130;

// A group node over the whole canvas, so its children anchor to the screen's corners.
GameObject* Group(const std::string& name, GameObject* parent) {
  GameObject* group = ui::Node(name, parent, {0.5f, 0.5f}, {0, 0}, {0, 0});
  ui::Stretch(group);
  return group;
}

// A red dot on the upper right of an icon; hidden until the game sets it.
GameObject* Dot(const std::string& name, GameObject* parent, platform::Vector2 anchor, platform::Vector2 position) {
  platform::Image* dot = ui::Panel(name, parent, anchor, position, {44, 44}, Color(1, 1, 1, 1), 22, "dot");
  dot->raycastTarget = false;
  ui::Label("Mark", dot->gameObject(), {0.5f, 0.5f}, {0, 0}, {44, 44}, "!", 32, Color(1, 1, 1, 1), true);
  dot->gameObject()->AddComponent<AnimNoti>();
  dot->gameObject()->SetActive(false);
  return dot->gameObject();
}

platform::Button* EdgeButton(const std::string& name, GameObject* parent, float y, unsigned colour,
                             const std::string& sprite) {
  platform::Button* button =
      ui::Button(name, parent, {1, 1}, {kEdgeX, y}, {kButtonSize, kButtonSize}, Color::FromHex(colour), sprite, "");
  button->gameObject()->AddComponent<SoundClick>(2);
  return button;
}

void BuildTopBar(GameObject* bar, UIMain* hud) {
  // Level badge with the experience bar beside it.
  platform::Image* back =
      ui::Panel("ExpBack", bar, {0, 1}, {300, -95}, {380, 58}, Color::FromHex(ui::kBrown, 0.85f), 29);
  back->raycastTarget = false;
  platform::Image* fill = ui::Panel("ExpFill", bar, {0, 1}, {300, -95}, {364, 44}, Color::FromHex(ui::kGreen), 22);
  fill->type = platform::Image::Type::Filled;
  fill->fillMethod = platform::Image::FillMethod::Horizontal;
  fill->fillAmount = 0;
  fill->raycastTarget = false;
  platform::Text* exp = ui::Label("TxtExp", bar, {0, 1}, {310, -95}, {360, 50}, "0/0", 34, Color(1, 1, 1, 1), true);
  exp->outline = true;

  platform::Image* badge = ui::Panel("LevelBadge", bar, {0, 1}, {100, -95}, {140, 140}, Color::FromHex(0x3E7CB1), 70);
  badge->raycastTarget = false;
  platform::Image* star =
      ui::Panel("Star", badge->gameObject(), {0.5f, 0.5f}, {0, 0}, {150, 150}, Color(1, 1, 1, 0.35f), 0, "icon_star");
  star->raycastTarget = false;
  platform::Text* level =
      ui::Label("TxtLevel", badge->gameObject(), {0.5f, 0.5f}, {0, 0}, {130, 100}, "1", 62, Color(1, 1, 1, 1), true);
  level->outline = true;

  // Gold and gems on the right; the gem counter is also the way into the gem shop.
  platform::Image* goldBox =
      ui::Panel("GoldBox", bar, {1, 1}, {-440, -95}, {270, 84}, Color::FromHex(ui::kCream, 0.95f), 42);
  goldBox->raycastTarget = false;
  platform::Image* goldIcon =
      ui::Panel("IconGold", goldBox->gameObject(), {0, 0.5f}, {30, 0}, {84, 84}, Color(1, 1, 1, 1), 0, "icon_gold");
  goldIcon->raycastTarget = false;
  platform::Text* gold = ui::Label("TxtGold", goldBox->gameObject(), {0.5f, 0.5f}, {25, 0}, {190, 70}, "0", 44,
                                   Color::FromHex(ui::kBrown), true);

  platform::Button* gemBox =
      ui::Button("BtnGemShop", bar, {1, 1}, {-150, -95}, {250, 84}, Color::FromHex(ui::kCream, 0.95f), "", "");
  gemBox->gameObject()->AddComponent<SoundClick>(2);
  platform::Image* gemIcon =
      ui::Panel("IconGem", gemBox->gameObject(), {0, 0.5f}, {30, 0}, {80, 80}, Color(1, 1, 1, 1), 0, "icon_gem");
  gemIcon->raycastTarget = false;
  platform::Text* gem = ui::Label("TxtGem", gemBox->gameObject(), {0.5f, 0.5f}, {20, 0}, {170, 70}, "0", 44,
                                  Color::FromHex(ui::kBrown), true);
  platform::Image* plus =
      ui::Panel("Plus", gemBox->gameObject(), {1, 0.5f}, {-4, 0}, {50, 50}, Color::FromHex(ui::kGreen), 25);
  plus->raycastTarget = false;
  ui::Label("Text", plus->gameObject(), {0.5f, 0.5f}, {0, 2}, {50, 50}, "+", 42, Color(1, 1, 1, 1), true);

  hud->txtLevel = level;
  hud->txtExpLevel = exp;
  hud->imgFillLevel = fill;
  hud->txtGold = gold;
  hud->txtGem = gem;
  hud->iconExp = Handle<GameObject>(badge->gameObject());
  hud->iconGold = Handle<GameObject>(goldIcon->gameObject());
  hud->iconGem = Handle<GameObject>(gemIcon->gameObject());
}

void BuildFarmButtons(GameObject* buttons, UIMain* hud) {
  platform::Button* zoom = EdgeButton("BtnZoom", buttons, kZoomY, ui::kCream, "icon_zoom");
  zoom->onClick.AddListener([hud] { hud->BtnZoom(); });

  // The fortune wheel's dot: the wheel's button is placed at this slot by its own builder.
  hud->iconNotiSpin = Handle<GameObject>(Dot("NotiSpin", buttons, {1, 1}, {kEdgeX + 48, kWheelY + 48}));

  platform::Button* deco = EdgeButton("BtnDeco", buttons, kDecoY, ui::kCream, "icon_deco");
  deco->onClick.AddListener([hud] { hud->btnDeco(); });
  hud->iconNotiDeco = Handle<GameObject>(Dot("NotiDeco", deco->gameObject(), {1, 1}, {-14, -14}));

  // The storage button pops (its BaseUI shows at once, its icon scales in) when products fly in.
  platform::Button* storage = EdgeButton("BtnStorage", buttons, kStorageY, ui::kCream, "icon_storage");
  GameObject* storageIcon = storage->gameObject()->FindChild("Icon");
  auto* pop = storage->gameObject()->AddComponent<BaseUI>();
  pop->isShow = true;
  pop->PopupShow = Handle<GameObject>(storageIcon);
  hud->storeHouse = Handle<GameObject>(storage->gameObject());
  hud->iconNotiStorage = Handle<GameObject>(Dot("NotiStorage", storage->gameObject(), {1, 1}, {-14, -14}));

  // Not a button: a mark that tells an order on the board can be delivered.
  platform::Image* order =
      ui::Panel("NotiOder", buttons, {1, 1}, {kEdgeX, kOrderMarkY}, {110, 110}, Color::FromHex(ui::kCream), 55, "");
  order->raycastTarget = false;
  ui::Panel("Icon", order->gameObject(), {0.5f, 0.5f}, {0, 0}, {70, 70}, Color(1, 1, 1, 1), 0, "icon_order")
      ->raycastTarget = false;
  Dot("Dot", order->gameObject(), {1, 1}, {-12, -12})->SetActive(true);
  order->gameObject()->SetActive(false);
  hud->markNotiOder = Handle<GameObject>(order->gameObject());

  hud->AllUITutorial = {Handle<GameObject>(deco->gameObject()), Handle<GameObject>(storage->gameObject())};
}

void BuildTimeReady(GameObject* root, UIMain* hud) {
  platform::Image* badge =
      ui::Panel("TimeReady", root, {0.5f, 1}, {0, -330}, {180, 180}, Color::FromHex(ui::kCream, 0.95f), 90);
  badge->raycastTarget = false;
  ui::Label("Count", badge->gameObject(), {0.5f, 0.5f}, {0, 0}, {160, 120}, "5", 80, Color::FromHex(ui::kBrown), true);
  platform::Image* ring =
      ui::Panel("Fill", badge->gameObject(), {0.5f, 0.5f}, {0, 0}, {170, 170}, Color::FromHex(ui::kOrange), 0, "ring");
  ring->type = platform::Image::Type::Filled;
  ring->fillMethod = platform::Image::FillMethod::Radial360;
  ring->fillOrigin = 2;
  ring->fillAmount = 1;
  ring->raycastTarget = false;
  badge->gameObject()->SetActive(false);
  hud->objTimeReady = Handle<GameObject>(badge->gameObject());
}

}  // namespace

void BuildMainHud(GameObject* canvas, const GameData&) {
  GameObject* root = Group("UIMain", canvas);
  // Woken only once its parts and settings are in place.
  root->SetActive(false);
  root->AddComponent<platform::CanvasGroup>();
  auto* popup = root->AddComponent<BaseUI>();
  popup->isShow = true;
  auto* hud = root->AddComponent<UIMain>();

  GameObject* bar = Group("TopBar", root);
  BuildTopBar(bar, hud);
  GameObject* buttons = Group("FarmButtons", root);
  BuildFarmButtons(buttons, hud);
  BuildTimeReady(root, hud);

  // Both groups wait for the end of the first load.
  bar->SetActive(false);
  buttons->SetActive(false);
  const Handle<GameObject> barHandle(bar), buttonsHandle(buttons);
  hud->AllButtonUI = {barHandle, buttonsHandle};
  hud->UIFarm = {barHandle, buttonsHandle};
  hud->UIDecor = {barHandle};
  hud->OffUIMachine = {buttonsHandle};
  root->SetActive(true);
}
