// Services, the settings corner, toasts, the loading screen and the offline cover.
#include "scenes/BootScene.h"

#include "core/DataManager.h"
#include "core/GameStateManager.h"
#include "core/GemSpendGuard.h"
#include "core/LanguageManager.h"
#include "core/OfflineClockKeeper.h"
#include "core/SceneController.h"
#include "core/UIController.h"
#include "monetisation/CheckInternet.h"
#include "monetisation/IAPManager.h"
#include "monetisation/RemoteConfigManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "presentation/AudioManager.h"
#include "presentation/BaseUI.h"
#include "presentation/NotiManager.h"
#include "presentation/SaveProblemToast.h"
#include "presentation/SoundClick.h"
#include "presentation/UILoading.h"
#include "presentation/UISetting.h"
#include "scenes/AdsBuilder.h"
#include "scenes/UiFactory.h"
#include "scenes/deco/DecoBuild.h"
#include "scenes/hud/GemShopBuilder.h"
#include "scenes/hud/HudBuild.h"

using platform::Color;
using platform::GameObject;
using platform::Vector2;
namespace ui = UiFactory;

namespace {

// A switch row of the settings panel: label, button and its off/on marks.
platform::Button* SwitchRow(GameObject* panel, float y, int textId, UISetting::Indicators& marks,
                            const std::string& offText, const std::string& onText) {
  // The caption is created empty and gets its words through the text id on ItemChangeLanguage. It
  // spans x -380 to 40 and the switch 110 to 350, inside a panel 860 wide.
  platform::Text* caption = ui::Label("Caption", panel, {0.5f, 0.5f}, {-170, y}, {420, 90}, "", 48);
  caption->alignment = platform::Alignment::MiddleLeft;
  caption->gameObject()->AddComponent<ItemChangeLanguage>(textId);
  caption->gameObject()->AddComponent<OnChangeFontTextmesh>(false);
  platform::Button* button =
      ui::Button("Switch", panel, {0.5f, 0.5f}, {230, y}, {240, 100}, Color::FromHex(ui::kGreen), "", "");
  button->gameObject()->AddComponent<SoundClick>(2);
  platform::Image* off =
      ui::Panel("Off", button->gameObject(), {0.5f, 0.5f}, {0, 0}, {240, 100}, Color::FromHex(ui::kGrey), 50);
  // Each mark is as large as the button it lies on, so it is kept out of raycasts and the tap
  // reaches the button.
  off->raycastTarget = false;
  ui::Label("Text", off->gameObject(), {0.5f, 0.5f}, {0, 0}, {240, 100}, offText, 40, Color(1, 1, 1, 1), true);
  platform::Image* on =
      ui::Panel("On", button->gameObject(), {0.5f, 0.5f}, {0, 0}, {240, 100}, Color::FromHex(ui::kGreen), 50);
  on->raycastTarget = false;
  ui::Label("Text", on->gameObject(), {0.5f, 0.5f}, {0, 0}, {240, 100}, onText, 40, Color(1, 1, 1, 1), true);
  // Index 0 is the off mark and index 1 the on mark; the confirm row in BuildSettings reads them
  // in that order.
  marks = {platform::Handle<GameObject>(off->gameObject()), platform::Handle<GameObject>(on->gameObject())};
  return button;
}

// The corner button stays visible over every scene; it lies under the popups, so a popup's dim
// covers it like the rest of the HUD.
void BuildSettingsButton(GameObject* canvas) {
  // BuildSettings finds this button by its name to give it a click action, so the name has to
  // match there and this has to run first.
  platform::Button* open = ui::Button("BtnSetting", canvas, {1, 1}, {-90, -230}, {130, 130}, Color::FromHex(ui::kCream),
                                      "icon_settings", "");
  open->gameObject()->AddComponent<SoundClick>(2);
}

void BuildSettings(GameObject* canvas) {
  GameObject* button = canvas->FindChild("BtnSetting");
  platform::Button* open = button ? button->GetComponent<platform::Button>() : nullptr;

  GameObject* root = ui::Node("UISetting", canvas, {0.5f, 0.5f}, {0, 0}, {0, 0});
  ui::Stretch(root);
  root->AddComponent<platform::CanvasGroup>();
  ui::Stretch(ui::Panel("Dim", root, {0.5f, 0.5f}, {0, 0}, {0, 0}, Color(0, 0, 0, 0.45f), 0)->gameObject());
  platform::Image* card = ui::Panel("Popup", root, {0.5f, 0.5f}, {0, 0}, {860, 1300}, Color::FromHex(ui::kCream), 40);
  GameObject* panel = card->gameObject();
  ui::Panel("TitleBar", panel, {0.5f, 1}, {0, -70}, {860, 140}, Color::FromHex(0xC68642), 40)->raycastTarget = false;
  platform::Text* title = ui::Label("Title", panel, {0.5f, 1}, {0, -70}, {700, 120}, "", 64, Color(1, 1, 1, 1), true);
  title->outline = true;
  title->gameObject()->AddComponent<ItemChangeLanguage>(9);

  // Rows are 140 apart from 350 down to -350, and with buttons 100 high that leaves gaps of 40.
  // The title bar takes the card from 510 up and Quit reaches down to -570, so another row means
  // moving the others or enlarging the card.
  auto* settings = root->AddComponent<UISetting>();
  settings->btnMusic = SwitchRow(panel, 350, 10, settings->objMusic, "OFF", "ON");
  settings->btnSound = SwitchRow(panel, 210, 11, settings->objSound, "OFF", "ON");
  settings->btnVibration = SwitchRow(panel, 70, 12, settings->objVibration, "OFF", "ON");
  settings->btnLanguage = SwitchRow(panel, -70, 14, settings->objLanguage, "English", "Tiếng Việt");
  // The question before gems are spent: off unless the player wants it; kept in the save.
  UISetting::Indicators confirmMarks;
  // This row is not a field of UISetting, so its marks and its click are wired here.
  platform::Button* confirmSpend = SwitchRow(panel, -210, 271, confirmMarks, "OFF", "ON");
  // The marks are captured by value because confirmMarks is a local that is gone when a tap comes;
  // a mark destroyed since then yields null and is skipped.
  const auto showConfirm = [confirmMarks] {
    const bool on = GemSpendGuard::Enabled();
    if (GameObject* off = confirmMarks[0].Get()) off->SetActive(!on);
    if (GameObject* onMark = confirmMarks[1].Get()) onMark->SetActive(on);
  };
  showConfirm();
  confirmSpend->onClick.AddListener([showConfirm] {
    // The stored value is read anew on each tap, so the toggle starts from the present setting and
    // not from what the marks show.
    GemSpendGuard::SetEnabled(!GemSpendGuard::Enabled());
    showConfirm();
  });
  settings->btnFrameRate = SwitchRow(panel, -350, 272, settings->objFrameRate, "30", "60");
  settings->btnQuit = ui::Button("BtnQuit", panel, {0.5f, 0.5f}, {0, -510}, {420, 120}, Color::FromHex(0xD9534F), "",
                                 "Quit");
  // ui::Button names its caption child Label; the text id is added to that child, so renaming it
  // in the factory breaks this lookup.
  settings->btnQuit->gameObject()->FindChild("Label")->AddComponent<ItemChangeLanguage>(13);
  settings->btnQuit->gameObject()->AddComponent<SoundClick>(2);
  platform::Button* close =
      ui::Button("BtnClose", panel, {1, 1}, {-60, -70}, {100, 100}, Color::FromHex(0xD9534F), "icon_close", "");

  auto* popup = root->AddComponent<BaseUI>();
  popup->isChangeControl = true;
  popup->soundOpen = true;
  popup->soundClose = true;
  popup->PopupShow = platform::Handle<GameObject>(panel);
  if (open) open->onClick.AddListener([popup] { popup->ShowPopup(true); });
  close->onClick.AddListener([popup] { popup->HidePopup(true); });
}

// The game's logo drawn from shapes: a red barn on a green hill under a blue sky with the sun.
platform::Image* BuildLogo(GameObject* parent) {
  platform::Image* logo =
      ui::Panel("Logo", parent, {0.5f, 0.5f}, {0, 260}, {448, 448}, Color::FromHex(ui::kCream), 102);
  GameObject* card =
      ui::Panel("Sky", logo->gameObject(), {0.5f, 0.5f}, {0, 0}, {420, 420}, Color::FromHex(0xBFE6FF), 90)
          ->gameObject();
  // Siblings are drawn in the order they are made, so the parts go from back to front: sun, hills,
  // roof, wall, then the door and the wheat.
  ui::Panel("Sun", card, {0.5f, 0.5f}, {-115, 115}, {96, 96}, Color::FromHex(0xF5C542), 48);
  ui::Panel("HillBack", card, {0.5f, 0.5f}, {75, -95}, {260, 150}, Color::FromHex(0x5E9E43), 75);
  ui::Panel("Hill", card, {0.5f, 0.5f}, {0, -120}, {420, 180}, Color::FromHex(0x9BD770), 90);
  // The roof is a turned square whose lower half the barn's wall covers.
  platform::Image* roof = ui::Panel("Roof", card, {0.5f, 0.5f}, {0, 30}, {180, 180}, Color::FromHex(0x9E3B36), 14);
  roof->transform().SetLocalEulerAngles({0, 0, 45});
  // The wall's top edge, -45 + 75 = 30, meets the roof's centre. The turned roof reaches 127 to
  // each side there and the wall 105, so the eaves stand out by about 22.
  ui::Panel("Wall", card, {0.5f, 0.5f}, {0, -45}, {210, 150}, Color::FromHex(0xD9534F), 10);
  ui::Panel("Loft", card, {0.5f, 0.5f}, {0, 55}, {54, 54}, Color::FromHex(ui::kCream), 27);
  ui::Panel("Door", card, {0.5f, 0.5f}, {0, -75}, {86, 96}, Color::FromHex(ui::kCream), 8);
  ui::Panel("DoorIn", card, {0.5f, 0.5f}, {0, -75}, {66, 80}, Color::FromHex(0x8B5A2B), 6);
  // Two mirrored beams cross on the door. At 50 degrees a length of 98 spans about 63 across and
  // 75 up, just within the inner door's 66 by 80.
  for (int side : {-1, 1}) {
    platform::Image* beam = ui::Panel("Beam", card, {0.5f, 0.5f}, {0, -75}, {98, 10}, Color::FromHex(ui::kCream), 5);
    beam->transform().SetLocalEulerAngles({0, 0, side * 50.0f});
  }
  for (int i = 0; i < 3; ++i) {
    ui::Panel("Wheat", card, {0.5f, 0.5f}, {-165.0f + i * 22.0f, -140}, {14, 70}, Color::FromHex(0xF2C14E), 7);
  }
  // Comes after the last part, because one added below it would still catch touches.
  for (platform::Image* part : logo->gameObject()->GetComponentsInChildren<platform::Image>(true))
    part->raycastTarget = false;
  return logo;
}

void BuildLoading(GameObject* canvas) {
  GameObject* root = ui::Node("UILoading", canvas, {0.5f, 0.5f}, {0, 0}, {0, 0});
  ui::Stretch(root);
  root->AddComponent<platform::CanvasGroup>();
  ui::Stretch(ui::Panel("Cover", root, {0.5f, 0.5f}, {0, 0}, {0, 0}, Color::FromHex(0x7CC45A), 0)->gameObject());
  platform::Image* logo = BuildLogo(root);
  platform::Text* name = ui::Label("Name", root, {0.5f, 0.5f}, {0, -80}, {1000, 160}, "Plumbrook Farm", 110,
                                   Color::FromHex(ui::kCream), true);
  name->outline = true;
  name->gameObject()->AddComponent<ItemChangeLanguage>(301);
  ui::Panel("BarBack", root, {0.5f, 0.5f}, {0, -300}, {800, 70}, Color::FromHex(ui::kBrown), 35);
  // Smaller than the back by 20 and 18, so a brown rim of 10 and 9 shows around it.
  platform::Image* fill = ui::Panel("BarFill", root, {0.5f, 0.5f}, {0, -300}, {780, 52}, Color::FromHex(0xF0AD4E), 26);
  fill->type = platform::Image::Type::Filled;
  fill->fillMethod = platform::Image::FillMethod::Horizontal;
  // A filled image keeps its full size and reveals a share of it, so progress is set through
  // fillAmount from 0 to 1; it starts at 0 to agree with the 0% label.
  fill->fillAmount = 0;
  platform::Text* percent =
      ui::Label("Percent", root, {0.5f, 0.5f}, {0, -400}, {400, 90}, "0%", 56, Color::FromHex(ui::kCream), true);
  percent->outline = true;

  auto* popup = root->AddComponent<BaseUI>();
  // Keeps the popup's first frame from hiding the screen, the same precaution UIRewardPopup::Show
  // takes.
  popup->isShow = true;  // the first load comes right after start
  auto* loading = root->AddComponent<UILoading>();
  loading->logo = platform::Handle<platform::Transform>(&logo->transform());
  loading->txtProgress = percent;
  loading->imgFill = fill;
}

void BuildToast(GameObject* canvas) {
  GameObject* root = ui::Node("NotiManager", canvas, {0.5f, 1}, {0, -420}, {1000, 120});
  // The end points are children of the canvas, not of the toast, so they stay put when the toast
  // moves. To lies 100 above From, with the toast's own place between them.
  GameObject* from = ui::Node("From", canvas, {0.5f, 1}, {0, -460}, {10, 10});
  GameObject* to = ui::Node("To", canvas, {0.5f, 1}, {0, -360}, {10, 10});
  platform::Text* text = ui::Label("Text", root, {0.5f, 0.5f}, {0, 0}, {1000, 120}, "", 52, Color(1, 1, 1, 0), true);
  text->outline = true;
  auto* toast = root->AddComponent<NotiManager>();
  root->AddComponent<SaveProblemToast>();
  toast->txtDes = text;
  toast->posFrom = platform::Handle<platform::Transform>(&from->transform());
  toast->posTo = platform::Handle<platform::Transform>(&to->transform());
}

void BuildOfflineCover(GameObject* canvas, const BootSettings& settings) {
  // Shown and hidden by scale alone; while shown it blocks every touch.
  GameObject* cover = ui::Node("CheckInternet", canvas, {0.5f, 0.5f}, {0, 0}, {0, 0});
  ui::Stretch(cover);
  // The object stays active at scale 0, so the CheckInternet on it is not switched off along with
  // the picture.
  cover->transform().localScale = platform::Vector3(0);
  // This stretched panel is left a raycast target, unlike the logo's parts, and so takes the
  // touches for the whole screen.
  ui::Stretch(ui::Panel("Dim", cover, {0.5f, 0.5f}, {0, 0}, {0, 0}, Color(0.05f, 0.08f, 0.12f, 0.8f), 0)->gameObject());
  ui::Panel("Card", cover, {0.5f, 0.5f}, {0, 0}, {860, 420}, Color::FromHex(ui::kCream), 40);
  ui::Panel("Icon", cover, {0.5f, 0.5f}, {0, 90}, {140, 140}, Color(1, 1, 1, 1), 0, "icon_offline");
  platform::Text* message = ui::Label("Message", cover, {0.5f, 0.5f}, {0, -70}, {780, 180}, "", 46);
  message->gameObject()->AddComponent<ItemChangeLanguage>(20);
  cover->AddComponent<CheckInternet>(settings.isOnline);
}

}  // namespace

// Builds the start-up objects in two steps: the services, then one canvas whose children are drawn
// in the order of the calls below. Moving a call changes what covers what, and some builders look
// for objects made by earlier ones.
void BuildBootScene(platform::Scene&, const BootSettings& settings) {
  GameObject* services = GameObject::Create("Services");
  services->AddComponent<GameStateManager>();
  services->AddComponent<DataManager>(settings.data);
  services->AddComponent<SceneController>();
  services->AddComponent<LanguageManager>(settings.data.language);
  services->AddComponent<AudioManager>();
  services->AddComponent<RemoteConfigManager>(settings.data.settings.default_Config_Time);
  BuildAnalytics(services);
  services->AddComponent<IAPManager>();
  services->AddComponent<OfflineClockKeeper>();

  GameObject* canvasObject = GameObject::Create("Canvas", nullptr, true);
  // Above the scenes' own canvases: the loading screen and the cover must cover them.
  canvasObject->AddComponent<platform::Canvas>()->sortingOrder = 10;
  auto* wallet = canvasObject->AddComponent<UIController>();
  wallet->canvas = platform::Handle<GameObject>(canvasObject);
  // Back to front: the joystick under everything, then the HUD and the facility panels.
  BuildJoystick(canvasObject);
  BuildMainHud(canvasObject, settings.data);
  BuildSettingsButton(canvasObject);
  // Needs the HUD above: BuildAds looks up UIMain on the canvas and copies its objTimeReady once,
  // so run earlier it would leave the manager without a badge.
  BuildAds(services, canvasObject);
  BuildMissionTracker(canvasObject);
  BuildDecoPanel(canvasObject, settings.data);
  BuildRoundBoosters(canvasObject);
  BuildNextGoal(canvasObject);
  BuildActionPanel(canvasObject);
  BuildTreePanel(canvasObject);
  BuildMachinePanel(canvasObject);
  BuildOrderBoard(canvasObject);
  BuildStoragePanel(canvasObject);
  BuildBuyMorePanel(canvasObject);
  BuildCustomerPopup(canvasObject);
  BuildLevelUpPopup(canvasObject);
  BuildRewardPopups(canvasObject);
  BuildFortuneWheel(canvasObject, settings.data);
  BuildWelcomeBack(canvasObject);
  BuildGemShop(canvasObject);
  BuildConfirmSpend(canvasObject);
  BuildMiniMap(canvasObject);
  // Flying pictures and reward cards, over the panels and under the settings and loading screen.
  BuildEffects(canvasObject);
  // The button made by BuildSettingsButton lies under the popups and this panel over them, hence
  // two separate calls. The button is found by name, so it must exist by now.
  BuildSettings(canvasObject);
  // Over the settings panel, so a toast raised while it is open can still be seen.
  BuildToast(canvasObject);
  // Drawn last: the loading screen and the offline cover go over everything.
  BuildLoading(canvasObject);
  // After the loading screen, so that the offline message shows even while loading.
  BuildOfflineCover(canvasObject, settings);
}
