// The services' own screens, drawn with the engine's interface widgets.
#include "platform/services/ServiceOverlay.h"

#include <cmath>
#include <cstdio>

#include "platform/RectTransform.h"
#include "platform/services/ServiceHub.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {
const Color kCard = Color::FromHex(0x1F2A36);
const Color kWhite(1, 1, 1, 1);
}  // namespace

GameObject* ServiceOverlay::Box(const char* name, GameObject* parent, Vector2 anchorMin, Vector2 anchorMax,
                                Vector2 position, Vector2 size, Color color, float corner) {
  GameObject* object = GameObject::Create(name, parent, true);
  RectTransform* rect = object->rectTransform();
  rect->anchorMin = anchorMin;
  rect->anchorMax = anchorMax;
  rect->anchoredPosition = position;
  rect->sizeDelta = size;
  auto* image = object->AddComponent<Image>();
  image->color = color;
  image->cornerRadius = corner;
  return object;
}

Text* ServiceOverlay::Caption(GameObject* parent, Vector2 position, Vector2 size, float fontSize, Color color) {
  GameObject* object = GameObject::Create("Text", parent, true);
  RectTransform* rect = object->rectTransform();
  rect->anchoredPosition = position;
  rect->sizeDelta = size;
  auto* text = object->AddComponent<Text>();
  text->fontSize = fontSize;
  text->color = color;
  text->bold = true;
  return text;
}

Button* ServiceOverlay::ActionButton(GameObject* parent, Vector2 position, const char* label, Color color,
                                     Text** labelOut) {
  GameObject* object = Box("Button", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, {360, 120}, color, 60);
  auto* button = object->AddComponent<Button>();
  Text* text = Caption(object, {0, 0}, {360, 120}, 48, kWhite);
  text->text = label;
  if (labelOut) *labelOut = text;
  return button;
}

void ServiceOverlay::Awake() {
  GameObject* root = gameObject();
  auto* canvas = root->AddComponent<Canvas>();
  canvas->sortingOrder = 1000;  // over the game and its loading screen

  bottomBanner = Box("Banner", root, {0.5f, 0}, {0.5f, 0}, {0, 80}, {960, 150}, Color::FromHex(0xE8E8E8), 8);
  bottomBannerText = Caption(bottomBanner, {0, 0}, {940, 140}, 36, Color::FromHex(0x444444));
  topBanner = Box("TopBanner", root, {0.5f, 1}, {0.5f, 1}, {0, -80}, {960, 150}, Color::FromHex(0xE8E8E8), 8);
  topBannerText = Caption(topBanner, {0, 0}, {940, 140}, 36, Color::FromHex(0x444444));
  mrec = Box("Mrec", root, {0.5f, 0}, {0.5f, 0}, {0, 460}, {900, 750}, Color::FromHex(0xE8E8E8), 12);
  mrecText = Caption(mrec, {0, 0}, {860, 700}, 44, Color::FromHex(0x444444));

  adCard = Box("AdCard", root, {0, 0}, {1, 1}, {0, 0}, {0, 0}, kCard, 0);
  adTitle = Caption(adCard, {0, 300}, {960, 300}, 64, kWhite);
  GameObject* barBack = Box("BarBack", adCard, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 40}, Color(1, 1, 1, 0.2f), 20);
  adBar = Box("Bar", barBack, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 40}, Color::FromHex(0xF0AD4E), 20)
              ->GetComponent<Image>();
  adBar->type = Image::Type::Filled;
  adCountdown = Caption(adCard, {0, -100}, {900, 100}, 52, kWhite);
  adClose = ActionButton(adCard, {0, -400}, "Close", Color::FromHex(0xD9534F), &adCloseLabel);
  adClose->onClick.AddListener([] {
    if (ServiceHub* hub = ServiceHub::Find()) hub->CloseCurrentAd();
  });

  purchaseSheet = Box("PurchaseSheet", root, {0, 0}, {1, 1}, {0, 0}, {0, 0}, Color(0, 0, 0, 0.6f), 0);
  Box("Card", purchaseSheet, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 700}, Color::FromHex(0xFFF6E3), 40);
  purchaseTitle = Caption(purchaseSheet, {0, 180}, {860, 200}, 56, Color::FromHex(0x6B4423));
  purchasePrice = Caption(purchaseSheet, {0, 20}, {860, 120}, 64, Color::FromHex(0x6B4423));
  ActionButton(purchaseSheet, {-200, -220}, "Cancel", Color::FromHex(0xB0A89A), nullptr)->onClick.AddListener([] {
    if (ServiceHub* hub = ServiceHub::Find()) hub->appStore().Cancel();
  });
  ActionButton(purchaseSheet, {200, -220}, "Buy", Color::FromHex(0x5CB85C), nullptr)->onClick.AddListener([] {
    if (ServiceHub* hub = ServiceHub::Find()) hub->appStore().Confirm();
  });
  LateUpdate();
}

void ServiceOverlay::OnApplicationPause(bool paused) {
  if (ServiceHub* hub = ServiceHub::Find()) hub->NotifyAppState(!paused);
}

void ServiceOverlay::LateUpdate() {
  ServiceHub* hub = ServiceHub::Find();
  const auto ad = hub ? hub->CurrentAd() : std::nullopt;
  adCard->SetActive(ad.has_value());
  if (ad) {
    adTitle->text = std::string(AdFormatName(ad->format)) + " ad\n" + ad->networkName + " - " + ad->placement;
    char countdown[64];
    std::snprintf(countdown, sizeof countdown, "%d s", static_cast<int>(std::ceil(ad->remainingSeconds)));
    adCountdown->text = ad->rewardEarned ? "Reward earned!" : countdown;
    adBar->fillAmount = ad->lengthSeconds > 0 ? static_cast<float>(ad->elapsedSeconds / ad->lengthSeconds) : 1;
    adClose->interactable = ad->canClose;
    adCloseLabel->text = ad->canClose ? "Close" : "Wait";
  }
  GameObject* views[] = {bottomBanner, topBanner, mrec};
  Text* labels[] = {bottomBannerText, topBannerText, mrecText};
  bool shown[] = {false, false, false};
  if (hub) {
    for (const AdViewState& view : hub->VisibleAdViews()) {
      const int slot = view.format == AdFormat::MRec ? 2 : (view.position == AdViewPosition::TopCenter ? 1 : 0);
      shown[slot] = true;
      labels[slot]->text = std::string(AdFormatName(view.format)) + " - " + view.networkName;
    }
  }
  for (int i = 0; i < 3; ++i) views[i]->SetActive(shown[i]);
  const PurchaseConfirmation* purchase = hub ? hub->PendingPurchase() : nullptr;
  purchaseSheet->SetActive(purchase != nullptr);
  if (purchase) {
    purchaseTitle->text = purchase->title;
    purchasePrice->text = purchase->priceText;
  }
}

}  // namespace platform
