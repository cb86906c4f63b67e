// The decoration panel on the start-up canvas: a list that slides up from the bottom with the
// room tabs and the cards, a group above it with the idle gauge and the open/close arrow, and
// the back button on the right edge under the settings.
#include "core/LanguageManager.h"
#include "decohouse/ItemUIDeco.h"
#include "decohouse/UIDecoController.h"
#include "platform/Template.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "presentation/SoundClick.h"
#include "progression/UIMain.h"
#include "scenes/UiFactory.h"
#include "scenes/deco/DecoBuild.h"

using platform::Color;
using platform::GameObject;
using platform::Handle;
using Tillwick::DecoHouse::ItemUIDeco;
using Tillwick::DecoHouse::UIDecoController;
namespace ui = UiFactory;

namespace {

// With the row's spacing of 6, a card takes 296, so the 1040 wide strip shows about three and a
// half cards and the cut one hints at scrolling.
constexpr float kCardWidth = 290;
constexpr float kCardHeight = 420;
constexpr float kListHeight = 800;  // the list panel, from the bottom of the screen when open
constexpr float kGroupHeight = 300;
// Text ids passed to ItemChangeLanguage. Their labels are created empty, so a wrong id shows up as
// missing or wrong wording, not as a build error.
constexpr int kTextChoose = 262;
constexpr int kTextInUse = 263;
constexpr int kTextClaim = 264;
constexpr int kTextIdleTitle = 266;

// Attaches the language and font components to an existing label and returns that label. The
// outline flag should agree with the label's own outline setting: true for the white button texts,
// false for the gauge heading.
platform::Text* Translated(platform::Text* text, int id, bool outline) {
  text->gameObject()->AddComponent<ItemChangeLanguage>(id);
  text->gameObject()->AddComponent<OnChangeFontTextmesh>(outline);
  return text;
}

// A card button: coloured, with a small icon on the left and its text.
platform::Button* CardButton(const std::string& name, GameObject* parent, unsigned colour, const std::string& sprite,
                             platform::Text** text) {
  // The position is fixed, so all buttons made here land on the same spot at the bottom of the
  // card, and the lock uses that rectangle too. They are alternatives: whoever shows one has to
  // hide the others. The factory's own text stays empty because the label is added separately
  // below.
  platform::Button* button = ui::Button(name, parent, {0.5f, 0}, {0, 62}, {250, 92}, Color::FromHex(colour), "", "");
  GameObject* object = button->gameObject();
  // An icon moves the text 28 to the right. The icon covers 15 to 73 of the 250 width; a centred
  // label would start at 35 and run well under it, while the moved one spans 63 to 243 and stays
  // inside the button.
  float textX = 0;
  if (!sprite.empty()) {
    ui::Panel("Icon", object, {0, 0.5f}, {44, 0}, {58, 58}, Color(1, 1, 1, 1), 0, sprite)->raycastTarget = false;
    textX = 28;
  }
  platform::Text* label =
      ui::Label("Text", object, {0.5f, 0.5f}, {textX, 0}, {180, 80}, "", 42, Color(1, 1, 1, 1), true);
  label->outline = true;
  // Pictures and texts on top of a button ignore the pointer, so a press anywhere reaches the
  // button itself.
  label->raycastTarget = false;
  // The label is handed back for callers that fill or translate it later; null is accepted and
  // simply skips this.
  if (text) *text = label;
  return button;
}

// One card: 0 background, icon, income pill, the unlocked look with its four buttons, the lock.
GameObject* BuildCard(GameObject* parent) {
  GameObject* card = ui::Node("ItemDeco", parent, {0, 0.5f}, {0, 0}, {kCardWidth, kCardHeight});
  ui::Panel("Background", card, {0.5f, 0.5f}, {0, 0}, {kCardWidth - 14, kCardHeight}, Color::FromHex(0xFFFFFF, 0.95f),
            32)
      ->raycastTarget = false;
  ui::Panel("IconBack", card, {0.5f, 1}, {0, -112}, {190, 190}, Color::FromHex(0xF3E2C3), 95)->raycastTarget = false;
  platform::Image* icon = ui::Panel("Icon", card, {0.5f, 1}, {0, -112}, {160, 160}, Color(1, 1, 1, 1), 0, "");
  icon->raycastTarget = false;
  icon->preserveAspect = true;

  platform::Image* pill =
      ui::Panel("Income", card, {0.5f, 1}, {0, -238}, {220, 52}, Color::FromHex(0x5CB85C, 0.18f), 26);
  pill->raycastTarget = false;
  ui::Panel("Gem", pill->gameObject(), {0, 0.5f}, {30, 0}, {40, 40}, Color(1, 1, 1, 1), 0, "icon_gem")->raycastTarget =
      false;
  platform::Text* income = ui::Label("TxtIncome", pill->gameObject(), {0.5f, 0.5f}, {-12, 0}, {130, 48}, "+0", 32,
                                     Color::FromHex(0x2E7D32), true);
  income->alignment = platform::Alignment::MiddleRight;
  ui::Label("PerMinute", pill->gameObject(), {1, 0.5f}, {-36, 0}, {64, 40}, "/min", 26, Color::FromHex(0x2E7D32),
            false);

  // This node has the card's full size, so a button placed from its bottom edge lines up with the
  // lock, which hangs on the card directly. Hiding the node hides all four buttons at once.
  GameObject* unlock = ui::Node("Unlock", card, {0.5f, 0.5f}, {0, 0}, {kCardWidth, kCardHeight});
  // The component has to exist before the buttons, because the next two calls write their labels
  // straight into its txtPrice and txtAds fields.
  auto* item = card->AddComponent<ItemUIDeco>();
  platform::Button* buy = CardButton("BtnBuy", unlock, ui::kOrange, "icon_gem", &item->txtPrice);
  platform::Button* ads = CardButton("BtnBuybyAds", unlock, ui::kOrange, "icon_video", &item->txtAds);
  platform::Text* chooseText = nullptr;
  platform::Button* select = CardButton("BtnSelect", unlock, ui::kGreen, "", &chooseText);
  Translated(chooseText, kTextChoose, true);
  platform::Text* usingText = nullptr;
  platform::Button* inUse = CardButton("BtnUsing", unlock, 0x3E7CB1, "icon_check", &usingText);
  // This one marks the piece in use: it gets no click handler and cannot be pressed.
  inUse->interactable = false;
  Translated(usingText, kTextInUse, true);

  platform::Image* lock = ui::Panel("Lock", card, {0.5f, 0}, {0, 62}, {250, 92}, Color::FromHex(ui::kGrey), 46);
  ui::Panel("Icon", lock->gameObject(), {0, 0.5f}, {40, 0}, {50, 50}, Color(1, 1, 1, 1), 0, "icon_lock")
      ->raycastTarget = false;
  platform::Text* unlockText =
      ui::Label("TxtUnlock", lock->gameObject(), {0.5f, 0.5f}, {26, 0}, {190, 84}, "", 28, Color(1, 1, 1, 1), true);
  unlockText->outline = true;

  // Hands the finished parts to the card's component. A part added to the card that must be shown,
  // hidden or filled later needs its reference set here as well.
  item->objLock = Handle<GameObject>(lock->gameObject());
  item->objUnlock = Handle<GameObject>(unlock);
  item->btnBuy = Handle<GameObject>(buy->gameObject());
  item->btnBuybyAds = Handle<GameObject>(ads->gameObject());
  item->btnSelect = Handle<GameObject>(select->gameObject());
  item->btnUsing = Handle<GameObject>(inUse->gameObject());
  item->icon = icon;
  item->txtUnlock = unlockText;
  item->txtIncome = income;
  // Both buying buttons call the same method without saying which was pressed, so btnBuyItem has
  // to work out the kind of payment from the item itself. The captured pointer belongs to the same
  // card as the buttons.
  buy->onClick.AddListener([item] { item->btnBuyItem(); });
  ads->onClick.AddListener([item] { item->btnBuyItem(); });
  select->onClick.AddListener([item] { item->SelectItem(); });
  return card;
}

// Makes a fixed kRoomTabs tabs whatever the data holds. With fewer rooms the spare tabs have no
// name but still report their index when pressed; rooms beyond that number get no tab.
void BuildTabs(GameObject* list, UIDecoController* panel, const GameData& data) {
  const auto& rooms = data.DataDeco.listItemDeco;
  for (int i = 0; i < Tillwick::DecoHouse::kRoomTabs; ++i) {
    const std::string name = i < static_cast<int>(rooms.size()) ? rooms[static_cast<size_t>(i)].name : "";
    // Tabs are 200 wide and 210 apart, starting at -420. Five of them end at 420 and fill the 1080
    // wide panel symmetrically; another count needs a new start and step. The button's own colour
    // is fully transparent, as the two panels below supply its look.
    platform::Button* tab = ui::Button("Tab" + std::to_string(i), list, {0.5f, 1}, {-420.0f + 210.0f * i, -62},
                                       {200, 100}, Color(1, 1, 1, 0), "", "");
    // The unselected and selected looks lie on top of each other, each with its own copy of the
    // name. Both are created active, and the panel receives handles to them so it can show the
    // right one.
    GameObject* off =
        ui::Panel("UnSelect", tab->gameObject(), {0.5f, 0.5f}, {0, 0}, {196, 96}, Color::FromHex(0xE8D5B5), 30)
            ->gameObject();
    off->GetComponent<platform::Image>()->raycastTarget = false;
    ui::Label("Text", off, {0.5f, 0.5f}, {0, 0}, {186, 90}, name, 28, Color::FromHex(ui::kBrown), true)->raycastTarget =
        false;
    GameObject* on =
        ui::Panel("Select", tab->gameObject(), {0.5f, 0.5f}, {0, 0}, {196, 96}, Color::FromHex(ui::kGreen), 30)
            ->gameObject();
    on->GetComponent<platform::Image>()->raycastTarget = false;
    ui::Label("Text", on, {0.5f, 0.5f}, {0, 0}, {186, 90}, name, 28, Color(1, 1, 1, 1), true)->raycastTarget = false;
    panel->btnSelect[static_cast<size_t>(i)] = Handle<GameObject>(on);
    panel->btnUnSelect[static_cast<size_t>(i)] = Handle<GameObject>(off);
    // The index is captured by value, so a tab keeps its own number after the loop has moved on.
    tab->onClick.AddListener([panel, i] { panel->BtnSelectDeco(i); });
  }
}

void BuildList(GameObject* root, UIDecoController* panel, const GameData& data, const platform::Template& card) {
  // The panel is centred 600 below the screen's bottom edge and is 800 high, so its top is at -200
  // and it starts fully out of sight. Opening it means moving it up.
  platform::Image* list =
      ui::Panel("PopupDeco", root, {0.5f, 0}, {0, -600}, {1080, kListHeight}, Color::FromHex(ui::kCream), 40);
  GameObject* object = list->gameObject();
  BuildTabs(object, panel, data);
  platform::Text* title =
      ui::Label("TxtTitle", object, {0.5f, 1}, {0, -160}, {900, 70}, "", 50, Color::FromHex(ui::kBrown), true);
  // The title gets the font component but no text id, since its wording is not one fixed entry.
  title->gameObject()->AddComponent<OnChangeFontTextmesh>(false);

  // The cards scroll sideways in a clipped strip above the banner.
  platform::Image* viewport =
      ui::Panel("Viewport", object, {0.5f, 0}, {0, 390}, {1040, kCardHeight + 20}, Color::FromHex(0xF3E2C3), 30);
  viewport->gameObject()->AddComponent<platform::RectMask2D>();
  GameObject* content = ui::Node("Content", viewport->gameObject(), {0, 0.5f}, {0, 0}, {0, kCardHeight});
  platform::RectTransform* contentRect = content->rectTransform();
  // The content starts with zero width and is widened by the fitter below. Pivoting on its left
  // edge makes it grow to the right; with a central pivot half the row would spread out to the
  // left of the strip.
  contentRect->SetPivot({0, 0.5f});
  auto* row = content->AddComponent<platform::HorizontalLayoutGroup>();
  row->padding = {12, 12, 0, 0};
  row->spacing = 6;
  row->childAlignment = platform::Alignment::MiddleLeft;
  // The scroll range comes from this width. Four cards already need 4 × 290 + 3 × 6 = 1178, more
  // than the strip's 1040; without the fitter the content would stay at zero width and there would
  // be nothing to scroll.
  content->AddComponent<platform::ContentSizeFitter>()->horizontalFit =
      platform::ContentSizeFitter::FitMode::PreferredSize;
  auto* scroll = viewport->gameObject()->AddComponent<platform::ScrollRect>();
  scroll->vertical = false;
  scroll->horizontal = true;
  scroll->content = Handle<platform::RectTransform>(contentRect);

  panel->tfPopupDeco = Handle<GameObject>(object);
  panel->tfContent = Handle<GameObject>(content);
  panel->txtTitle = title;
  // Stores the template's address, not a copy, so the registered template has to outlive the
  // panel.
  panel->ItemDeco = &card;
}

void BuildGauge(GameObject* root, UIDecoController* panel) {
  GameObject* group = ui::Node("GroupButtonDeco", root, {0.5f, 0}, {0, 600}, {1080, kGroupHeight});
  // With the pivot on the top edge, the y of 600 is where the group's top sits, and its 300 height
  // hangs below that. Code that moves the group has to reckon with the top edge.
  group->rectTransform()->SetPivot({0.5f, 1});

  platform::Image* card =
      ui::Panel("Idle", group, {0, 0}, {380, 140}, {720, 240}, Color::FromHex(ui::kCream, 0.96f), 36);
  platform::Text* heading = ui::Label("Title", card->gameObject(), {0.5f, 1}, {-90, -38}, {500, 56}, "", 36,
                                      Color::FromHex(ui::kBrown), true);
  Translated(heading, kTextIdleTitle, false);
  ui::Panel("BarBack", card->gameObject(), {0, 0.5f}, {250, 10}, {460, 48}, Color::FromHex(ui::kBrown, 0.85f), 24)
      ->raycastTarget = false;
  platform::Image* fill =
      ui::Panel("BarFill", card->gameObject(), {0, 0.5f}, {250, 10}, {446, 36}, Color::FromHex(0x4FC3F7), 18);
  // The fill amount has an effect only on an image of the Filled type. The bar starts empty, and
  // at 446 by 36 inside 460 by 48 it leaves a dark rim of 7 at the ends and 6 above and below.
  fill->type = platform::Image::Type::Filled;
  fill->fillMethod = platform::Image::FillMethod::Horizontal;
  fill->fillAmount = 0;
  fill->raycastTarget = false;
  // Created after the bar's two images, so the time is drawn over them.
  platform::Text* time =
      ui::Label("TxtTimeIdle", card->gameObject(), {0, 0.5f}, {250, 10}, {440, 44}, "", 30, Color(1, 1, 1, 1), true);
  time->outline = true;
  ui::Panel("Gem", card->gameObject(), {0, 0}, {50, 58}, {56, 56}, Color(1, 1, 1, 1), 0, "icon_gem")->raycastTarget =
      false;
  platform::Text* reward = ui::Label("TxtRewardGem", card->gameObject(), {0, 0}, {205, 58}, {300, 56}, "", 36,
                                     Color::FromHex(ui::kBrown), true);
  reward->alignment = platform::Alignment::MiddleLeft;
  platform::Text* income =
      ui::Label("TxtIncome", card->gameObject(), {0, 0}, {420, 58}, {200, 50}, "", 30, Color::FromHex(0x2E7D32), false);
  income->alignment = platform::Alignment::MiddleLeft;
  platform::Button* claim = ui::Button("BtnClaim", card->gameObject(), {1, 0.5f}, {-110, -20}, {180, 120},
                                       Color::FromHex(ui::kGreen), "", "");
  platform::Text* claimText =
      ui::Label("Text", claim->gameObject(), {0.5f, 0.5f}, {0, 0}, {170, 100}, "", 40, Color(1, 1, 1, 1), true);
  claimText->outline = true;
  claimText->raycastTarget = false;
  Translated(claimText, kTextClaim, true);
  claim->onClick.AddListener([panel] { panel->ClaimRewardIdle(); });

  platform::Button* toggle =
      ui::Button("BtnOpen", group, {1, 0}, {-110, 140}, {150, 150}, Color::FromHex(ui::kCream), "", "");
  platform::Image* arrow =
      ui::Panel("IconOpen", toggle->gameObject(), {0.5f, 0.5f}, {0, 0}, {90, 90}, Color(1, 1, 1, 1), 0, "icon_arrow");
  arrow->raycastTarget = false;
  // This is the button's one handler, so the same call has to serve both for opening and for
  // closing. The arrow's handle is passed on below so its look can follow.
  toggle->onClick.AddListener([panel] { panel->OpenPopup(); });

  panel->tfGroupButtonDeco = Handle<GameObject>(group);
  panel->iconOpen = Handle<GameObject>(arrow->gameObject());
  panel->imgFillIdle = fill;
  panel->txtTimeIdle = time;
  panel->txtRewardGem = reward;
  panel->txtIncome = income;
}

}  // namespace

void BuildDecoPanel(GameObject* canvas, const GameData& data) {
  // The card template is registered first because BuildList stores a reference to it. Cards
  // themselves are not made here; BuildCard runs when the template is used.
  const platform::Template& card = platform::Templates::Register("ItemDeco", BuildCard);
  GameObject* root = ui::Node("UIDecoController", canvas, {0.5f, 0.5f}, {0, 0}, {0, 0});
  ui::Stretch(root);
  // Woken only once its parts are wired.
  root->SetActive(false);
  auto* group = root->AddComponent<platform::CanvasGroup>();
  // Zero alpha hides the whole panel while its objects stay active. Switching off interaction and
  // raycasts as well matters: an invisible panel stretched over the canvas would otherwise swallow
  // presses meant for the HUD.
  group->alpha = 0;
  group->interactable = false;
  group->blocksRaycasts = false;
  auto* panel = root->AddComponent<UIDecoController>();
  panel->panelGroup = group;
  BuildList(root, panel, data, card);
  BuildGauge(root, panel);

  // On the right edge, where the farm's zoom button stands, under the settings button.
  platform::Button* back =
      ui::Button("BtnBack", root, {1, 1}, {-90, -380}, {130, 130}, Color::FromHex(ui::kCream), "icon_back", "");
  back->onClick.AddListener([panel] { panel->BackToFarm(); });

  // The HUD is looked up by its object name. If it is not on the canvas yet, the notification icon
  // is silently left unset, which is why this has to run after the HUD is built.
  if (GameObject* hud = canvas->FindChild("UIMain")) {
    if (const UIMain* main = hud->GetComponent<UIMain>()) panel->iconNotiDeco = main->iconNotiDeco;
  }
  // Keep this last: activation wakes the controller, which by then has its list, gauge and icon
  // references. The panel still cannot be seen, because its group's alpha is zero.
  root->SetActive(true);
}
