// The gem shop: four packs in a two-by-two grid, each a card that is its own buy button, and the
// cover that waits for the store.
#include "scenes/hud/GemShopBuilder.h"

#include "core/LanguageManager.h"
#include "monetisation/IAPManager.h"
#include "monetisation/UIGemShop.h"
#include "presentation/BaseUI.h"
#include "presentation/SoundClick.h"
#include "presentation/UIConfirmSpend.h"
#include "scenes/UiFactory.h"

using platform::Color;
using platform::GameObject;
using platform::Handle;
namespace ui = UiFactory;

namespace {

constexpr int kTextTitle = 265;
constexpr int kTextWaiting = 267;

// Bigger packs show bigger piles.
GameObject* BuildPack(GameObject* card, int index, UIGemShop* shop, platform::Text** price) {
  // Even indices go left and the first two go on top: pack 2 lands at (-205, -330). Cards of 380
  // by 470 at these centres leave gaps of 30 both ways. Only indices 0 to 3 fit this grid, and
  // each must exist in kPacks.
  const float x = index % 2 == 0 ? -205.0f : 205.0f;
  const float y = index < 2 ? 170.0f : -330.0f;
  const GemPack& pack = IAPManager::kPacks[static_cast<size_t>(index)];
  platform::Button* button = ui::Button("Pack" + std::to_string(index), card, {0.5f, 0.5f}, {x, y}, {380, 470},
                                        Color::FromHex(0xFFFFFF), "", "");
  GameObject* object = button->gameObject();
  ui::Panel("Glow", object, {0.5f, 1}, {0, -150}, {230, 230}, Color::FromHex(0x4FC3F7, 0.18f), 115)->raycastTarget =
      false;
  const int piles = index + 1;
  for (int i = 0; i < piles; ++i) {
    const float size = 120.0f + 10.0f * index;
    // Centres the row of gems on the card. Pack 3 has four, at -69, -23, 23 and 69; pack 0 has
    // one, at 0. Odd ones sit 18 higher, so the overlapping gems read as a pile.
    const float offset = (static_cast<float>(i) - (piles - 1) / 2.0f) * 46.0f;
    ui::Panel("Gem", object, {0.5f, 1}, {offset, -150.0f + (i % 2) * 18.0f}, {size, size}, Color(1, 1, 1, 1), 0,
              "icon_gem")
        ->raycastTarget = false;
  }
  // The gem count is written once from kPacks, while the price starts blank and is left to the
  // shop, which gets its label through the price pointer.
  platform::Text* gems = ui::Label("Gems", object, {0.5f, 0.5f}, {0, -40}, {340, 90}, std::to_string(pack.gems), 72,
                                   Color::FromHex(ui::kBrown), true);
  // The labels and pictures on the card take no touches, so a tap anywhere on it reaches the one
  // button underneath.
  gems->raycastTarget = false;
  platform::Image* priceBack =
      ui::Panel("PriceBack", object, {0.5f, 0}, {0, 75}, {300, 100}, Color::FromHex(ui::kGreen), 50);
  priceBack->raycastTarget = false;
  platform::Text* priceText =
      ui::Label("Price", priceBack->gameObject(), {0.5f, 0.5f}, {0, 0}, {290, 90}, "", 46, Color(1, 1, 1, 1), true);
  priceText->outline = true;
  priceText->raycastTarget = false;
  *price = priceText;
  // The index is captured by value, so each card keeps its own number after the loop has moved on.
  button->onClick.AddListener([shop, index] { shop->BtnBuyIap(index); });
  return object;
}

}  // namespace

// Run this after the HUD is built, since the button that opens the shop is looked up on the canvas
// near the end.
void BuildGemShop(GameObject* canvas) {
  const ui::PopupFrame frame = ui::Popup("UIGemShop", canvas, {0, -60}, {900, 1240}, ui::kOrange, "icon_gem");
  platform::Text* title =
      ui::Label("Title", frame.card, {0.5f, 1}, {20, -70}, {560, 120}, "", 64, Color(1, 1, 1, 1), true);
  title->outline = true;
  title->gameObject()->AddComponent<ItemChangeLanguage>(kTextTitle);
  title->gameObject()->AddComponent<OnChangeFontTextmesh>(true);

  auto* shop = frame.root->AddComponent<UIGemShop>();
  // Slot i receives the price label of pack i, because BuildPack writes through the address it is
  // given. The order must therefore follow kPacks, or prices would appear on the wrong cards.
  platform::Text** prices[] = {&shop->txtPrice50, &shop->txtPrice120, &shop->txtPrice350, &shop->txtPrice800};
  for (int i = 0; i < 4; ++i)
    shop->tfAnim[static_cast<size_t>(i)] = Handle<GameObject>(BuildPack(frame.card, i, shop, prices[i]));

  // While the store works the whole card waits under a cover that takes every touch.
  platform::Image* wait =
      ui::Panel("PanelWait", frame.card, {0.5f, 0.5f}, {0, 0}, {900, 1240}, Color::FromHex(0x1F2A36, 0.7f), 40);
  ui::Panel("Spinner", wait->gameObject(), {0.5f, 0.5f}, {0, 60}, {140, 140}, Color(1, 1, 1, 1), 0, "icon_clock")
      ->raycastTarget = false;
  platform::Text* waiting =
      ui::Label("Text", wait->gameObject(), {0.5f, 0.5f}, {0, -80}, {800, 90}, "", 46, Color(1, 1, 1, 1), true);
  waiting->outline = true;
  waiting->gameObject()->AddComponent<ItemChangeLanguage>(kTextWaiting);
  // Hidden until the shop shows it through panelWait. It is added after the packs, so it is drawn
  // over them and gets touches first; anything added to the card later would lie above it.
  wait->gameObject()->SetActive(false);
  shop->panelWait = Handle<GameObject>(wait->gameObject());

  auto* popup = frame.root->AddComponent<BaseUI>();
  popup->isChangeControl = true;
  popup->soundOpen = true;
  popup->soundClose = true;
  popup->PopupShow = Handle<GameObject>(frame.card);
  popup->eventShow.push_back({[shop] { shop->OnOpenPopup(); }});
  popup->eventHide.push_back({[shop] { shop->OnClosePopup(); }});
  // The cross goes through BaseUI and doesn't call OnClosePopup itself, since that is already
  // registered in eventHide.
  frame.close->onClick.AddListener([popup] { popup->HidePopup(true); });

  // Without this HUD button the shop is still built, but nothing here opens it.
  if (GameObject* button = canvas->FindChild("UIMain/TopBar/BtnGemShop")) {
    if (auto* open = button->GetComponent<platform::Button>())
      open->onClick.AddListener([popup] { popup->ShowPopup(true); });
  }
  frame.root->SetActive(true);
}

// Asks before gems are spent. All three controls end in UIConfirmSpend, which receives either
// BtnYes or BtnNo.
void BuildConfirmSpend(GameObject* canvas) {
  const ui::PopupFrame frame = ui::Popup("UIConfirmSpend", canvas, {0, 0}, {820, 640}, ui::kOrange, "icon_gem");
  platform::Text* title =
      ui::Label("Title", frame.card, {0.5f, 1}, {40, -70}, {520, 120}, "", 46, Color(1, 1, 1, 1), true);
  title->outline = true;
  title->gameObject()->AddComponent<ItemChangeLanguage>(268);
  title->gameObject()->AddComponent<OnChangeFontTextmesh>(true);
  ui::Panel("Gem", frame.card, {0.5f, 0.5f}, {-110, 40}, {120, 120}, Color(1, 1, 1, 1), 0, "icon_gem")->raycastTarget =
      false;
  platform::Text* amount =
      ui::Label("Amount", frame.card, {0.5f, 0.5f}, {60, 40}, {260, 120}, "", 84, Color::FromHex(ui::kBrown), true);
  auto* confirm = frame.root->AddComponent<UIConfirmSpend>();
  confirm->txtAmount = amount;
  // Capturing by reference works because the lambda is called only within this function. The click
  // listeners outlive it, so they take the confirm pointer by value.
  const auto answer = [&](const std::string& name, float x, unsigned colour, int textId) {
    platform::Button* button =
        ui::Button(name, frame.card, {0.5f, 0.5f}, {x, -180}, {300, 120}, Color::FromHex(colour), "", "");
    button->gameObject()->AddComponent<SoundClick>(2);
    platform::Text* text =
        ui::Label("Text", button->gameObject(), {0.5f, 0.5f}, {0, 0}, {280, 100}, "", 48, Color(1, 1, 1, 1), true);
    text->outline = true;
    text->raycastTarget = false;
    text->gameObject()->AddComponent<ItemChangeLanguage>(textId);
    return button;
  };
  answer("BtnNo", -170, ui::kGrey, 270)->onClick.AddListener([confirm] { confirm->BtnNo(); });
  answer("BtnYes", 170, ui::kGreen, 269)->onClick.AddListener([confirm] { confirm->BtnYes(); });
  // Closing with the cross counts as a refusal, so whoever asked gets an answer this way too.
  frame.close->onClick.AddListener([confirm] { confirm->BtnNo(); });

  auto* popup = frame.root->AddComponent<BaseUI>();
  popup->isChangeControl = true;
  popup->soundOpen = true;
  popup->PopupShow = Handle<GameObject>(frame.card);
  // UIConfirmSpend is created before the popup, so the link is filled in here, ahead of the
  // activation below.
  confirm->popup = popup;
  frame.root->SetActive(true);
}
