// The storage panel: a scrolling list of product rows and the sell popup over it.
#include <utility>

#include "core/LanguageManager.h"
#include "farm/UIStorageHouse.h"
#include "platform/Template.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "presentation/BaseUI.h"
#include "presentation/SoundClick.h"
#include "presentation/anim/AnimButton.h"
#include "presentation/anim/DetectLongPress.h"
#include "progression/UIMain.h"
#include "scenes/UiFactory.h"
#include "scenes/hud/HudBuild.h"

using platform::Color;
using platform::GameObject;
using platform::Handle;
namespace ui = UiFactory;

namespace {

// Builds the storage panel and the sell popup inside it, both served by one UIStorageHouse
// component on the panel's root. BuildStoragePanel registers the row template, sets up the
// scrolling list and hands the component its content and popup, while BuildSellPopup fills the
// sell fields and routes the count, Max and Sell buttons to it. The HUD's storage button opens the
// panel through ShowStorageOnUI. The component must exist before the sell popup is built, and the
// root is activated last.
constexpr float kRowWidth = 820;
constexpr float kRowHeight = 150;

// Makes a label with no text of its own; the wording is chosen by textId through
// ItemChangeLanguage. The outline flag goes to both the label and the font component so that the
// two agree.
platform::Text* Caption(GameObject* parent, platform::Vector2 anchor, platform::Vector2 position,
                        platform::Vector2 size, int textId, float fontSize, Color color, bool outline) {
  platform::Text* text = ui::Label("Caption", parent, anchor, position, size, "", fontSize, color, true);
  text->outline = outline;
  text->gameObject()->AddComponent<ItemChangeLanguage>(textId);
  text->gameObject()->AddComponent<OnChangeFontTextmesh>(outline);
  return text;
}

// One product row: 0 background, 1 name, 2 icon, 3 stock, 4 sell button.
GameObject* BuildRow(GameObject* parent) {
  // The children must be created in the index order given above: a part inserted between two
  // others shifts the index of each one after it.
  GameObject* row = ui::Node("ItemStorage", parent, {0.5f, 1}, {0, 0}, {kRowWidth, kRowHeight});
  // The background is 12 lower than the row, so with the list's spacing of 6 the gap seen between
  // two rows is 18.
  platform::Image* background = ui::Panel("Background", row, {0.5f, 0.5f}, {0, 0}, {kRowWidth, kRowHeight - 12},
                                          Color::FromHex(0xFFFFFF, 0.9f), 30);
  background->raycastTarget = false;
  // A box 360 wide centred at 330 runs from 150 to 510, between the icon's right edge at 135 and
  // the sell button's left edge at 615. The count below uses the same x and width, so both texts
  // start at the same place.
  platform::Text* name =
      ui::Label("Name", row, {0, 0.5f}, {330, 18}, {360, 60}, "", 44, Color::FromHex(ui::kBrown), true);
  name->alignment = platform::Alignment::MiddleLeft;
  name->gameObject()->AddComponent<OnChangeFontTextmesh>(false);
  platform::Image* icon = ui::Panel("Icon", row, {0, 0.5f}, {85, 0}, {100, 100}, Color(1, 1, 1, 1), 0, "");
  icon->raycastTarget = false;
  icon->preserveAspect = true;
  platform::Text* count =
      ui::Label("Count", row, {0, 0.5f}, {330, -32}, {360, 50}, "0", 38, Color::FromHex(ui::kBrown, 0.8f), false);
  count->alignment = platform::Alignment::MiddleLeft;
  platform::Button* sell =
      ui::Button("BtnSell", row, {1, 0.5f}, {-110, 0}, {190, 96}, Color::FromHex(ui::kGreen), "", "Sell");
  sell->gameObject()->AddComponent<SoundClick>(2);
  // Depends on ui::Button naming its text child "Label"; the result is used without a null check,
  // so a new name there must be followed here.
  GameObject* label = sell->gameObject()->FindChild("Label");
  label->AddComponent<ItemChangeLanguage>(7);
  label->AddComponent<OnChangeFontTextmesh>(true);
  return row;
}

// Common form of the sell popup's minus, plus, Max and Sell buttons, with the click sound added.
// The caller attaches the action.
platform::Button* RoundButton(const std::string& name, GameObject* parent, platform::Vector2 position,
                              platform::Vector2 size, unsigned colour, const std::string& label) {
  platform::Button* button = ui::Button(name, parent, {0.5f, 0.5f}, position, size, Color::FromHex(colour), "", label);
  button->gameObject()->AddComponent<SoundClick>(2);
  return button;
}

// Fills the sell fields of storage, which must already sit on the panel's root, and has to run
// before the caller activates that root. The raw storage pointer is kept by the callbacks, so the
// component has to live as long as these buttons.
void BuildSellPopup(GameObject* root, UIStorageHouse* storage) {
  GameObject* sellRoot = ui::Node("PopupSell", root, {0.5f, 0.5f}, {0, 0}, {0, 0});
  ui::Stretch(sellRoot);
  sellRoot->AddComponent<platform::CanvasGroup>();
  // Stretched over the whole popup, and unlike the decorative panels it keeps its raycast setting,
  // so taps beside the card can land here and not on the rows behind.
  ui::Stretch(ui::Panel("Dim", sellRoot, {0.5f, 0.5f}, {0, 0}, {0, 0}, Color(0, 0, 0, 0.35f), 0)->gameObject());
  GameObject* card =
      ui::Panel("Card", sellRoot, {0.5f, 0.5f}, {0, -40}, {780, 860}, Color::FromHex(ui::kCream), 40)->gameObject();
  ui::Panel("TitleBar", card, {0.5f, 1}, {0, -60}, {780, 120}, Color::FromHex(0xC68642), 40)->raycastTarget = false;
  Caption(card, {0.5f, 1}, {0, -60}, {600, 100}, 43, 58, Color(1, 1, 1, 1), true);

  platform::Image* iconBack =
      ui::Panel("IconBack", card, {0.5f, 1}, {0, -250}, {200, 200}, Color::FromHex(0xFFFFFF, 0.9f), 100);
  iconBack->raycastTarget = false;
  platform::Image* icon = ui::Panel("Icon", card, {0.5f, 1}, {0, -250}, {150, 150}, Color(1, 1, 1, 1), 0, "");
  icon->raycastTarget = false;
  icon->preserveAspect = true;

  platform::Text* count =
      ui::Label("TxtCount", card, {0.5f, 0.5f}, {0, 20}, {220, 110}, "1", 84, Color::FromHex(ui::kBrown), true);
  platform::Button* minus = RoundButton("BtnMinus", card, {-230, 20}, {110, 110}, ui::kOrange, "-");
  platform::Button* plus = RoundButton("BtnPlus", card, {230, 20}, {110, 110}, ui::kOrange, "+");

  // The bar spans -310 to 170 and the Max button starts at 175, so widening either makes them
  // overlap. The fill is 16 narrower and 14 lower than this back, which leaves a rim of 8 at the
  // ends and 7 above and below.
  ui::Panel("BarBack", card, {0.5f, 0.5f}, {-70, -100}, {480, 56}, Color::FromHex(ui::kBrown, 0.85f), 28)
      ->raycastTarget = false;
  platform::Image* fill =
      ui::Panel("BarFill", card, {0.5f, 0.5f}, {-70, -100}, {464, 42}, Color::FromHex(ui::kGreen), 21);
  fill->type = platform::Image::Type::Filled;
  fill->fillMethod = platform::Image::FillMethod::Horizontal;
  fill->raycastTarget = false;
  platform::Text* countFill =
      ui::Label("TxtCountFill", card, {0.5f, 0.5f}, {-70, -100}, {460, 50}, "1/1", 34, Color(1, 1, 1, 1), true);
  countFill->outline = true;
  platform::Button* max = RoundButton("BtnMax", card, {260, -100}, {170, 80}, ui::kOrange, "Max");
  GameObject* maxLabel = max->gameObject()->FindChild("Label");
  maxLabel->AddComponent<ItemChangeLanguage>(215);
  maxLabel->AddComponent<OnChangeFontTextmesh>(true);

  platform::Text* price =
      ui::Label("TxtPrice", card, {0.5f, 0.5f}, {0, -200}, {700, 70}, "", 46, Color::FromHex(ui::kBrown), true);
  price->gameObject()->AddComponent<OnChangeFontTextmesh>(false);
  // The label uses text 43, as the title does, so a change to that text shows in both places.
  platform::Button* sell = RoundButton("BtnSell", card, {0, -320}, {380, 120}, ui::kGreen, "Sell");
  GameObject* sellLabel = sell->gameObject()->FindChild("Label");
  sellLabel->AddComponent<ItemChangeLanguage>(43);
  sellLabel->AddComponent<OnChangeFontTextmesh>(true);
  platform::Button* close =
      ui::Button("BtnClose", card, {1, 1}, {-55, -60}, {90, 90}, Color::FromHex(0xD9534F), "icon_close", "");
  close->gameObject()->AddComponent<SoundClick>(2);

  // Leaves isChangeControl and the two sound flags at BaseUI's defaults, whereas the panel's own
  // popup sets all three.
  auto* popup = sellRoot->AddComponent<BaseUI>();
  popup->PopupShow = Handle<GameObject>(card);
  storage->popupSell = popup;
  storage->icon = icon;
  storage->imgFill = fill;
  storage->txtCount = count;
  storage->txtPrice = price;
  storage->txtCountFill = countFill;
  // Holding plus or minus keeps counting: once at the press, then ten a second from one second on.
  for (auto [button, up] : {std::pair{minus, false}, std::pair{plus, true}}) {
    GameObject* object = button->gameObject();
    // The hold takes the presses; the button only keeps its look.
    button->SetEnabled(false);
    auto* hold = object->AddComponent<DetectLongPress>();
    // May be null, which is why the callback checks it before the punch.
    auto* punch = object->GetComponent<AnimButton>();
    // Captures by value because the pair lasts only for this loop, while the callback stays with
    // the button. For minus, up is false and BtnChangeCount(false) is called; for plus it is true.
    // The punch is played from here, since the disabled button no longer handles the press.
    hold->onPressedOverSeconds.push_back([storage, punch, up] {
      storage->BtnChangeCount(up);
      if (punch) punch->Punch();
    });
  }
  max->onClick.AddListener([storage] { storage->BtnMax(); });
  sell->onClick.AddListener([storage] { storage->Sell(); });
  // Hides the sell popup alone; the storage panel behind it has its own BaseUI and its own close
  // button.
  close->onClick.AddListener([popup] { popup->HidePopup(true); });
}

}  // namespace

void BuildStoragePanel(GameObject* canvas) {
  // Kept as a reference because its address is stored in itemTemplate below; the address of a
  // local copy would dangle once this function returns.
  const platform::Template& rowTemplate = platform::Templates::Register("ItemStorage", BuildRow);

  // Woken only once its parts and settings are in place.
  const ui::PopupFrame frame = ui::Popup("UIStorageHouse", canvas, {0, -40}, {900, 1340}, 0xC68642, "icon_storage");
  GameObject* root = frame.root;
  GameObject* card = frame.card;
  platform::Button* close = frame.close;
  Caption(card, {0.5f, 1}, {20, -70}, {560, 120}, 6, 64, Color(1, 1, 1, 1), true);

  // The list scrolls inside a clipped viewport; the content grows with its visible rows.
  platform::Image* viewport =
      ui::Panel("Viewport", card, {0.5f, 0.5f}, {0, -60}, {kRowWidth + 20, 1140}, Color::FromHex(0xF3E2C3), 30);
  viewport->gameObject()->AddComponent<platform::RectMask2D>();
  GameObject* content = ui::Node("Content", viewport->gameObject(), {0.5f, 1}, {0, 0}, {kRowWidth, 0});
  platform::RectTransform* contentRect = content->rectTransform();
  // With the pivot at the top, the content grows downwards from the viewport's upper edge. A
  // centred pivot would push the first rows up out of view as the list gets longer.
  contentRect->SetPivot({0.5f, 1});
  auto* column = content->AddComponent<platform::VerticalLayoutGroup>();
  // Seven rows need 20 + 7 * 150 + 6 * 6 = 1106 and fit the viewport's 1140; an eighth makes it
  // 1262, and the list has to scroll.
  column->padding = {0, 0, 10, 10};
  column->spacing = 6;
  column->childAlignment = platform::Alignment::UpperCenter;
  // Replaces the height of 0 given to the content above with what the visible rows need, which
  // gives the ScrollRect its range.
  content->AddComponent<platform::ContentSizeFitter>()->verticalFit =
      platform::ContentSizeFitter::FitMode::PreferredSize;
  auto* scroll = viewport->gameObject()->AddComponent<platform::ScrollRect>();
  scroll->content = Handle<platform::RectTransform>(contentRect);

  auto* storage = root->AddComponent<UIStorageHouse>();
  storage->itemTemplate = &rowTemplate;
  storage->tfContent = Handle<GameObject>(content);
  // One row is made here, directly in the content, in addition to the template given for making
  // rows.
  storage->Item = Handle<GameObject>(platform::GameObject::Instantiate(rowTemplate, content));
  BuildSellPopup(root, storage);

  auto* popup = root->AddComponent<BaseUI>();
  popup->isChangeControl = true;
  popup->soundOpen = true;
  popup->soundClose = true;
  popup->PopupShow = Handle<GameObject>(card);
  storage->popup = popup;
  // Opening the panel answers the HUD's storage mark.
  popup->eventShow.push_back({[] {
    // The HUD is looked up at each show and not captured, so a missing UIMain or mark just skips
    // this step and the panel still opens.
    if (UIMain* hud = UIMain::instance) {
      if (GameObject* mark = hud->iconNotiStorage.Get()) mark->SetActive(false);
    }
  }});
  // Two steps in this order: the popup is told to hide first, then the storage component does its
  // own closing work.
  close->onClick.AddListener([storage, popup] {
    popup->HidePopup(true);
    storage->OnCloseUIStorage();
  });

  // The HUD's storage button opens the panel where the player stands.
  if (GameObject* button = canvas->FindChild("UIMain/FarmButtons/BtnStorage")) {
    // If the button or its Button component is missing, the panel is still built but gets no
    // opener here.
    if (auto* open = button->GetComponent<platform::Button>())
      open->onClick.AddListener([storage] { storage->ShowStorageOnUI(); });
  }
  // Activated after the sell popup, the list and the listeners are wired, so UIStorageHouse
  // doesn't wake with empty fields.
  root->SetActive(true);
}
