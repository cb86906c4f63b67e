// The customer popup: who is asking, the products wanted with the stock, the pay, Sell and Refuse.
#include "core/LanguageManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "presentation/BaseUI.h"
#include "presentation/SoundClick.h"
#include "progression/UICustomer.h"
#include "scenes/UiFactory.h"
#include "scenes/hud/HudBuild.h"

using platform::Color;
using platform::GameObject;
using platform::Vector2;
namespace ui = UiFactory;

namespace {

constexpr int kLines = 3;

platform::Text* FixedText(GameObject* parent, const std::string& name, int textId, Vector2 position, Vector2 size,
                          float fontSize, Color colour) {
  platform::Text* text = ui::Label(name, parent, {0.5f, 0.5f}, position, size, "", fontSize, colour, true);
  text->gameObject()->AddComponent<ItemChangeLanguage>(textId);
  text->gameObject()->AddComponent<OnChangeFontTextmesh>(false);
  return text;
}

// A product card: the picture (child 0) over the stock-over-need count (child 1).
GameObject* Line(GameObject* parent) {
  platform::Image* card = ui::Panel("Line", parent, {0.5f, 0.5f}, {0, 0}, {200, 220}, Color::FromHex(0xF3E3C3), 30);
  card->raycastTarget = false;
  GameObject* line = card->gameObject();
  platform::Image* icon = ui::Panel("Icon", line, {0.5f, 0.5f}, {0, 25}, {100, 100}, Color(1, 1, 1, 1), 0);
  icon->raycastTarget = false;
  icon->transform().localScale = platform::Vector3(1.3f, 1.3f, 1);
  platform::Text* count = ui::Label("Count", line, {0.5f, 0.5f}, {0, -75}, {190, 60}, "", 44, Color(1, 1, 1, 1), true);
  count->outline = true;
  return line;
}

}  // namespace

void BuildCustomerPopup(GameObject* canvas) {
  GameObject* root = ui::Node("UICustomer", canvas, {0.5f, 0.5f}, {0, 0}, {0, 0});
  // Built inactive so that the behaviours wake up with every field in place.
  root->SetActive(false);
  ui::Stretch(root);
  root->AddComponent<platform::CanvasGroup>();

  // Low on the screen: the camera's close-up of the customer stays visible above it.
  // Its buttons stay above the banner strip at the bottom.
  platform::Image* card = ui::Panel("Popup", root, {0.5f, 0}, {0, 560}, {900, 760}, Color::FromHex(ui::kCream), 40);
  GameObject* panel = card->gameObject();
  ui::Panel("TitleBar", panel, {0.5f, 1}, {0, -60}, {900, 120}, Color::FromHex(0x3E7CB1), 40)->raycastTarget = false;
  platform::Text* title = FixedText(panel, "Title", 53, {-200, 320}, {400, 100}, 56, Color(1, 1, 1, 1));
  title->outline = true;
  platform::Text* name =
      ui::Label("Name", panel, {0.5f, 0.5f}, {-150, 225}, {520, 70}, "", 46, Color::FromHex(ui::kBrown), true);
  name->alignment = platform::Alignment::MiddleLeft;
  FixedText(panel, "Wants", 54, {250, 225}, {300, 70}, 40, Color::FromHex(ui::kBrown));

  auto* customer = root->AddComponent<UICustomer>();
  // The lines shown stay centred together.
  GameObject* lines = ui::Node("Lines", panel, {0.5f, 0.5f}, {0, 60}, {840, 220});
  auto* row = lines->AddComponent<platform::HorizontalLayoutGroup>();
  row->spacing = 30;
  row->childAlignment = platform::Alignment::MiddleCenter;
  for (int i = 0; i < kLines; ++i) {
    GameObject* line = Line(lines);
    line->SetActive(false);
    customer->listProduct.emplace_back(line);
  }

  // What the customer pays: gold and experience.
  ui::Panel("Gold", panel, {0.5f, 0.5f}, {-250, -120}, {70, 70}, Color(1, 1, 1, 1), 0, "icon_gold")->raycastTarget =
      false;
  platform::Text* coin =
      ui::Label("TxtCoin", panel, {0.5f, 0.5f}, {-120, -120}, {180, 70}, "", 48, Color::FromHex(ui::kBrown), true);
  coin->alignment = platform::Alignment::MiddleLeft;
  ui::Panel("Exp", panel, {0.5f, 0.5f}, {80, -120}, {70, 70}, Color(1, 1, 1, 1), 0, "icon_star")->raycastTarget = false;
  platform::Text* exp =
      ui::Label("TxtExp", panel, {0.5f, 0.5f}, {210, -120}, {180, 70}, "", 48, Color::FromHex(ui::kBrown), true);
  exp->alignment = platform::Alignment::MiddleLeft;

  // Sell's caption (child 0) is set each time the popup opens: "Sell", or "Buy and sell" when
  // the storage is short.
  platform::Button* sell =
      ui::Button("BtnSell", panel, {0.5f, 0.5f}, {180, -270}, {360, 130}, Color::FromHex(ui::kGreen), "", "");
  platform::Text* caption =
      ui::Label("Caption", sell->gameObject(), {0.5f, 0.5f}, {0, 0}, {340, 110}, "", 48, Color(1, 1, 1, 1), true);
  caption->outline = true;
  caption->gameObject()->AddComponent<OnChangeFontTextmesh>(false);
  sell->gameObject()->AddComponent<SoundClick>(2);
  platform::Button* refuse =
      ui::Button("BtnRefuse", panel, {0.5f, 0.5f}, {-180, -270}, {360, 130}, Color::FromHex(0xD9534F), "", "");
  FixedText(refuse->gameObject(), "Caption", 82, {0, 0}, {340, 110}, 48, Color(1, 1, 1, 1))->outline = true;
  refuse->gameObject()->AddComponent<SoundClick>(2);

  auto* popup = root->AddComponent<BaseUI>();
  popup->isChangeControl = true;
  popup->soundOpen = true;
  popup->PopupShow = platform::Handle<GameObject>(panel);

  customer->txtCoin = coin;
  customer->txtExp = exp;
  customer->txtName = name;
  customer->btnSell = sell;
  customer->btnRefuse = refuse;
  root->SetActive(true);
}
