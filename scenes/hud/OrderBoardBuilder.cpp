// The order board panel: a grid of order cards, each with its product lines, its pay, the
// deliver button and the next-order overlay; the tutorial's first order is authored here.
#include "core/LanguageManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "presentation/BaseUI.h"
#include "presentation/SoundClick.h"
#include "presentation/anim/AnimButton.h"
#include "progression/ItemOder.h"
#include "progression/OderHouse.h"
#include "progression/UIOder.h"
#include "scenes/UiFactory.h"
#include "scenes/hud/HudBuild.h"

using platform::Color;
using platform::GameObject;
using platform::Handle;
namespace ui = UiFactory;

namespace {

// Three by three: as many cards as the order table's largest count.
constexpr int kColumns = 3;
constexpr int kCards = 9;
constexpr int kLines = 3;  // the order table draws at most three lines
constexpr platform::Vector2 kCardSize{270, 350};

platform::Text* Caption(GameObject* parent, platform::Vector2 anchor, platform::Vector2 position,
                        platform::Vector2 size, int textId, float fontSize, Color color, bool outline) {
  platform::Text* text = ui::Label("Caption", parent, anchor, position, size, "", fontSize, color, true);
  text->outline = outline;
  text->gameObject()->AddComponent<ItemChangeLanguage>(textId);
  text->gameObject()->AddComponent<OnChangeFontTextmesh>(outline);
  return text;
}

// A product line: 0 icon, 1 stock over need.
GameObject* BuildLine(GameObject* card, int index) {
  GameObject* line = ui::Node("Line", card, {0.5f, 1}, {0, -52.0f - index * 62.0f}, {240, 58});
  platform::Image* icon = ui::Panel("Icon", line, {0, 0.5f}, {34, 0}, {54, 54}, Color(1, 1, 1, 1), 0, "");
  icon->raycastTarget = false;
  icon->preserveAspect = true;
  // The card shows the icon at its native size; the line scales it down to fit its row.
  icon->transform().localScale = platform::Vector3(0.55f);
  platform::Text* count =
      ui::Label("Count", line, {0, 0.5f}, {150, 0}, {160, 54}, "0/0", 36, Color::FromHex(ui::kBrown), true);
  count->alignment = platform::Alignment::MiddleLeft;
  return line;
}

// A pay figure: an icon and its amount.
platform::Text* PayFigure(GameObject* card, float x, const std::string& sprite) {
  ui::Panel("PayIcon", card, {0.5f, 0}, {x - 40, 118}, {46, 46}, Color(1, 1, 1, 1), 0, sprite)->raycastTarget = false;
  platform::Text* amount =
      ui::Label("PayAmount", card, {0.5f, 0}, {x + 22, 118}, {80, 46}, "0", 32, Color::FromHex(ui::kBrown), true);
  amount->alignment = platform::Alignment::MiddleLeft;
  return amount;
}

ItemOder* BuildCard(GameObject* grid, int index, UIOder* board) {
  const int column = index % kColumns, row = index / kColumns;
  const platform::Vector2 at{(column - 1) * (kCardSize.x + 18), -row * (kCardSize.y + 18) - kCardSize.y * 0.5f};
  platform::Image* background =
      ui::Panel("ItemOder", grid, {0.5f, 1}, at, kCardSize, Color::FromHex(0xFFFFFF, 0.92f), 28);
  GameObject* card = background->gameObject();
  auto* item = card->AddComponent<ItemOder>();
  item->UIOder = board;
  for (int i = 0; i < kLines; ++i) item->listItemProducts.emplace_back(BuildLine(card, i));
  item->txtGold = PayFigure(card, -62, "icon_gold");
  item->txtExp = PayFigure(card, 62, "icon_star");

  platform::Button* claim =
      ui::Button("BtnClaim", card, {0.5f, 0}, {0, 48}, {230, 80}, Color::FromHex(ui::kGreen), "", "Deliver");
  claim->gameObject()->AddComponent<SoundClick>(2);
  GameObject* label = claim->gameObject()->FindChild("Label");
  label->AddComponent<ItemChangeLanguage>(81);
  label->AddComponent<OnChangeFontTextmesh>(true);
  platform::RectTransform* labelRect = label->rectTransform();
  labelRect->SetAnchoredPosition({22, labelRect->anchoredPosition.y});
  labelRect->SetSizeDelta({170, labelRect->sizeDelta.y});
  // Whether the stock covers the order: a tick or a lock beside the label.
  platform::Image* state =
      ui::Panel("State", claim->gameObject(), {0, 0.5f}, {36, 0}, {48, 48}, Color(1, 1, 1, 1), 0, "icon_lock");
  state->raycastTarget = false;
  item->btnClaim = claim;
  item->imgClaim = state;
  item->spr_enough = "icon_check";
  item->spr_notEnough = "icon_lock";

  // Covers the card, its button included, until the next order shows: 0 clock, 1 countdown.
  platform::Image* overlay =
      ui::Panel("NextOder", card, {0.5f, 0.5f}, {0, 0}, kCardSize, Color::FromHex(ui::kCream, 0.96f), 28);
  ui::Panel("Clock", overlay->gameObject(), {0.5f, 0.5f}, {0, 50}, {100, 100}, Color(1, 1, 1, 1), 0, "icon_clock")
      ->raycastTarget = false;
  platform::Text* countdown = ui::Label("Countdown", overlay->gameObject(), {0.5f, 0.5f}, {0, -60}, {250, 110}, "", 36,
                                        Color::FromHex(ui::kBrown), true);
  countdown->gameObject()->AddComponent<OnChangeFontTextmesh>(false);
  overlay->gameObject()->SetActive(false);
  item->objNextOder = Handle<GameObject>(overlay->gameObject());
  card->SetActive(false);
  return item;
}

}  // namespace

void BuildOrderBoard(GameObject* canvas) {
  // Woken only once its parts and settings are in place.
  const ui::PopupFrame frame = ui::Popup("UIOder", canvas, {0, -40}, {900, 1340}, 0x3E7CB1, "icon_order");
  GameObject* root = frame.root;
  GameObject* panel = frame.card;
  platform::Button* close = frame.close;
  Caption(panel, {0.5f, 1}, {20, -70}, {560, 120}, 8, 64, Color(1, 1, 1, 1), true);
  Caption(panel, {0.5f, 1}, {0, -185}, {820, 70}, 216, 38, Color::FromHex(ui::kBrown, 0.85f), false);

  auto* board = root->AddComponent<UIOder>();
  GameObject* grid = ui::Node("Cards", panel, {0.5f, 1}, {0, -230}, {860, 1090});
  grid->rectTransform()->SetPivot({0.5f, 1});
  for (int i = 0; i < kCards; ++i) board->listItemOder.emplace_back(BuildCard(grid, i, board)->gameObject());

  // The tutorial's first order: the eggs of the hen house and the bakery's bread.
  board->FirstOder.nameOder = "oder 0";
  board->FirstOder.ProductNeed = {ItemOderNeed{8, 0, 6}, ItemOderNeed{10, 0, 1}};

  auto* popup = root->AddComponent<BaseUI>();
  popup->isChangeControl = true;
  popup->soundOpen = true;
  popup->soundClose = true;
  popup->PopupShow = Handle<GameObject>(panel);
  board->popup = popup;
  popup->eventHide.push_back({[board] { board->OncloseUIOder(); }});
  close->onClick.AddListener([popup] { popup->HidePopup(true); });

  // The HUD's order mark shows when an order can be delivered; tapping it opens the board.
  if (GameObject* mark = canvas->FindChild("UIMain/FarmButtons/NotiOder")) {
    if (auto* image = mark->GetComponent<platform::Image>()) image->raycastTarget = true;
    auto* open = mark->AddComponent<platform::Button>();
    mark->AddComponent<AnimButton>();
    open->onClick.AddListener([board] {
      if (OderHouse::OpensBoard()) board->ShowOderOnUI();
    });
    mark->AddComponent<SoundClick>(2);
  }
  root->SetActive(true);
}
