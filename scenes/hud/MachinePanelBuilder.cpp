// The machine panel: a card with the machine's name, a close control and one row per product line.
#include <string>

#include "core/GameServices.h"
#include "core/LanguageManager.h"
#include "farm/ItemUIMachine.h"
#include "farm/UIMachine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "presentation/BaseUI.h"
#include "presentation/anim/AnimButton.h"
#include "scenes/UiFactory.h"
#include "scenes/hud/HudBuild.h"

using platform::Color;
using platform::GameObject;
namespace ui = UiFactory;

namespace {

// At least as many rows as the largest machine has lines.
constexpr int kRows = 5;
// The width between the icon and the buttons has room for just this many material slots; see the
// loop in BuildRow.
constexpr int kSlots = 4;
// Also sets the card's starting height: 190 + 196 * 5 = 1170, before the size fitter takes over.
constexpr float kRowHeight = 196;  // a row and the gap under it
constexpr float kCardWidth = 980;

// For wording that stays the same and follows the language by id. Texts that carry values, such as
// names, counts and prices, are plain labels instead.
platform::Text* FixedText(GameObject* parent, const std::string& name, int textId, float size, Color colour,
                          platform::Vector2 position, platform::Vector2 box) {
  platform::Text* text = ui::Label(name, parent, {0.5f, 0.5f}, position, box, "", size, colour, true);
  text->gameObject()->AddComponent<ItemChangeLanguage>(textId);
  text->gameObject()->AddComponent<OnChangeFontTextmesh>(false);
  return text;
}

// A rounded button whose children the row addresses by index.
platform::Button* RowButton(const std::string& name, GameObject* parent, platform::Vector2 position,
                            platform::Vector2 size, unsigned colour) {
  // Half the height as radius gives round ends. No child is added here, so the first one the
  // caller adds gets index 0.
  platform::Image* back = ui::Panel(name, parent, {0.5f, 0.5f}, position, size, Color::FromHex(colour), size.y * 0.5f);
  auto* button = back->gameObject()->AddComponent<platform::Button>();
  back->gameObject()->AddComponent<AnimButton>();
  return button;
}

// One size for the produce, wait and harvest buttons, so they can replace each other in the same
// place.
platform::Button* LabelledButton(const std::string& name, GameObject* parent, platform::Vector2 position,
                                 unsigned colour, int textId) {
  platform::Button* button = RowButton(name, parent, position, {210, 96}, colour);
  platform::Text* label = FixedText(button->gameObject(), "Label", textId, 36, Color(1, 1, 1, 1), {0, 0}, {200, 80});
  label->outline = true;
  return button;
}

// A padlock drawn from shapes: the shackle ring behind a rounded body with a keyhole.
void Padlock(GameObject* parent, platform::Vector2 at) {
  const Color grey = Color::FromHex(0x8D8D8D);
  // Later siblings draw in front, so the body has to follow the ring. With the lock at 0 the ring
  // spans -7 to 39 and the body -35 to 15, which leaves the upper 24 of the ring in sight as the
  // shackle.
  ui::Panel("Shackle", parent, {0.5f, 0.5f}, {at.x, at.y + 16}, {46, 46}, grey, 0, "ring")->raycastTarget = false;
  ui::Panel("LockBody", parent, {0.5f, 0.5f}, {at.x, at.y - 10}, {64, 50}, grey, 10)->raycastTarget = false;
  ui::Panel("Keyhole", parent, {0.5f, 0.5f}, {at.x, at.y - 10}, {12, 20}, Color::FromHex(0x5A5A5A), 6)->raycastTarget =
      false;
}

// The card's column places the rows; the position given here is only a start.
ItemUIMachine* BuildRow(GameObject* card, int index, BaseUI* popup) {
  // The width of 920 is the card's 980 less the column's padding of 30 on each side.
  platform::Image* back = ui::Panel("Row " + std::to_string(index), card, {0.5f, 1}, {0, 0},
                                    {kCardWidth - 60, kRowHeight - 16}, Color::FromHex(0xF3E3C3), 28);
  GameObject* row = back->gameObject();
  auto* item = row->AddComponent<ItemUIMachine>();
  item->popupMachine = popup;

  // A row holds two full-size views, this one and "Lock" below, meant to be shown one at a time.
  // The row component gets a handle to each to switch between them.
  GameObject* open = ui::Node("Unlock", row, {0.5f, 0.5f}, {0, 0}, {0, 0});
  ui::Stretch(open);
  item->objUnlock = platform::Handle<GameObject>(open);
  ui::Panel("IconBack", open, {0.5f, 0.5f}, {-370, 14}, {140, 140}, Color::FromHex(ui::kCream), 70)->raycastTarget =
      false;
  // No sprite is given, because the product depends on the machine the panel is opened for.
  item->iconProduct = ui::Panel("Icon", open, {0.5f, 0.5f}, {-370, 14}, {110, 110}, Color(1, 1, 1, 1), 0);
  item->iconProduct->preserveAspect = true;
  item->iconProduct->raycastTarget = false;
  item->txtProduct =
      ui::Label("Name", open, {0.5f, 0.5f}, {-370, -70}, {240, 40}, "", 30, Color::FromHex(ui::kBrown), true);
  platform::Image* done =
      ui::Panel("Done", open, {0.5f, 0.5f}, {-315, 70}, {56, 56}, Color(1, 1, 1, 1), 0, "icon_check");
  done->raycastTarget = false;
  item->iconComplete = platform::Handle<GameObject>(done->gameObject());

  for (int k = 0; k < kSlots; ++k) {
    // Slots are centred at -185, -63, 59 and 181, with 10 between them. The last ends at 237 and
    // the buttons begin at 240, so a fifth slot would run under them.
    GameObject* slot = ui::Node("Material " + std::to_string(k), open, {0.5f, 0.5f},
                                {-185 + 122 * static_cast<float>(k), 0}, {112, 150});
    platform::Image* icon = ui::Panel("Icon", slot, {0.5f, 0.5f}, {0, 22}, {84, 84}, Color(1, 1, 1, 1), 0);
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    ui::Label("Count", slot, {0.5f, 0.5f}, {0, -46}, {112, 40}, "", 32, Color::FromHex(ui::kBrown), true);
    // Only the slot is listed, so its icon and count are reached through it. Keep the icon as
    // child 0 and the count as child 1.
    item->listItemMaterial.emplace_back(slot);
  }

  // These three share one position and none is hidden here. Which of them shows is left to the row
  // component, and a row with two of them active would draw one over the other.
  item->btnProduce = LabelledButton("BtnProduce", open, {345, 0}, ui::kGreen, 5);
  item->btnWait = LabelledButton("BtnWait", open, {345, 0}, ui::kGrey, 45);
  item->btnHarvest = LabelledButton("BtnHarvest", open, {345, 0}, ui::kGreen, 4);

  // In production: the ring and the time left (child 0 and 1), the finish price under it.
  item->btnInProduce = RowButton("BtnInProduce", open, {345, 34}, {210, 92}, ui::kCream);
  // Has to be added before the time label to stay child 0 of the button.
  platform::Image* ring = ui::Panel("Ring", item->btnInProduce->gameObject(), {0.5f, 0.5f}, {-68, 0}, {70, 70},
                                    Color::FromHex(ui::kGreen), 0, "ring");
  ring->type = platform::Image::Type::Filled;
  ring->fillMethod = platform::Image::FillMethod::Radial360;
  ring->fillOrigin = 2;
  ring->raycastTarget = false;
  ui::Label("Time", item->btnInProduce->gameObject(), {0.5f, 0.5f}, {30, 0}, {130, 60}, "", 32,
            Color::FromHex(ui::kBrown), true);
  // Fits under the production button: that one spans -12 to 80 and this one -84 to -16, both
  // inside the row's half height of 90.
  item->btnUseGem = RowButton("BtnUseGem", open, {345, -50}, {190, 68}, ui::kOrange);
  platform::Text* price = ui::Label("Price", item->btnUseGem->gameObject(), {0.5f, 0.5f}, {-22, 0}, {110, 56}, "", 34,
                                    Color(1, 1, 1, 1), true);
  price->outline = true;
  ui::Panel("Gem", item->btnUseGem->gameObject(), {0.5f, 0.5f}, {52, 0}, {48, 48}, Color(1, 1, 1, 1), 0, "icon_gem")
      ->raycastTarget = false;

  GameObject* lock = ui::Node("Lock", row, {0.5f, 0.5f}, {0, 0}, {0, 0});
  ui::Stretch(lock);
  item->objLock = platform::Handle<GameObject>(lock);
  // The grey tint darkens the product's picture while its line is locked.
  item->iconProductLock =
      ui::Panel("Icon", lock, {0.5f, 0.5f}, {-370, 0}, {110, 110}, Color(0.55f, 0.55f, 0.55f, 1), 0);
  item->iconProductLock->raycastTarget = false;
  Padlock(lock, {-190, 0});
  // Begins at -130, clear of the padlock, whose body ends at -158.
  item->txtInfoUnlock =
      ui::Label("Info", lock, {0.5f, 0.5f}, {130, 0}, {520, 80}, "", 40, Color::FromHex(ui::kBrown), true);
  // A new row starts in its unlocked view.
  lock->SetActive(false);
  return item;
}

}  // namespace

void BuildMachinePanel(GameObject* canvas) {
  GameObject* root = ui::Node("UIMachine", canvas, {0.5f, 0.5f}, {0, 0}, {0, 0});
  // Built inactive so that the behaviours wake up with every field in place.
  root->SetActive(false);
  ui::Stretch(root);
  root->AddComponent<platform::CanvasGroup>();
  ui::Stretch(ui::Panel("Dim", root, {0.5f, 0.5f}, {0, 0}, {0, 0}, Color(0, 0, 0, 0.45f), 0)->gameObject());

  // The card is as tall as the rows the machine uses: its column skips the hidden ones.
  platform::Image* card = ui::Panel("Popup", root, {0.5f, 0.5f}, {0, -40}, {kCardWidth, 190 + kRowHeight * kRows},
                                    Color::FromHex(ui::kCream), 40);
  GameObject* panel = card->gameObject();
  auto* column = panel->AddComponent<platform::VerticalLayoutGroup>();
  // The top padding is zero so that the header lies flush with the card's upper edge.
  column->padding = {30, 30, 0, 34};
  column->spacing = 14;
  column->childAlignment = platform::Alignment::UpperCenter;
  panel->AddComponent<platform::ContentSizeFitter>()->verticalFit = platform::ContentSizeFitter::FitMode::PreferredSize;
  // Title bar, title and close button share one node, so the column counts them as a single entry.
  // It is added before the rows because the column stacks children in order. At the card's full
  // width it reaches over the side padding.
  GameObject* header = ui::Node("Header", panel, {0.5f, 1}, {0, -75}, {kCardWidth, 150});
  ui::Panel("TitleBar", header, {0.5f, 0.5f}, {0, 5}, {kCardWidth, 140}, Color::FromHex(0xC68642), 40)->raycastTarget =
      false;
  platform::Text* title = ui::Label("Title", header, {0.5f, 0.5f}, {0, 5}, {760, 120}, "", 62, Color(1, 1, 1, 1), true);
  title->outline = true;
  title->gameObject()->AddComponent<OnChangeFontTextmesh>(true);
  platform::Button* close =
      ui::Button("BtnClose", header, {1, 0.5f}, {-64, 5}, {100, 100}, Color::FromHex(0xD9534F), "icon_close", "");

  // Created before the rows, since each row is handed this pointer.
  auto* popup = root->AddComponent<BaseUI>();
  popup->isChangeControl = true;
  popup->soundOpen = true;
  popup->soundClose = true;
  popup->PopupShow = platform::Handle<GameObject>(panel);
  // Any hide ends the close-up on the machine, also the one the tutorial's collect makes.
  popup->eventHide.push_back({[] {
    // The service is looked up at the moment of hiding, and without one the hook does nothing.
    if (CameraService* camera = CameraService::instance) camera->HideTarget();
  }});

  auto* machinePanel = root->AddComponent<UIMachine>();
  machinePanel->txtTitle = title;
  // List order equals the order on screen: entry 0 is the row right under the header. The rows are
  // made once here and reused for whichever machine is opened.
  for (int i = 0; i < kRows; ++i) machinePanel->ListProduce.push_back(BuildRow(panel, i, popup));
  // The camera is not released here, because hiding the popup already runs the hook above. Close
  // is called after the hide, and this listener is the only place in the builder that calls it.
  close->onClick.AddListener([popup, machinePanel] {
    popup->HidePopup(true);
    machinePanel->Close();
  });
  root->SetActive(true);
}
