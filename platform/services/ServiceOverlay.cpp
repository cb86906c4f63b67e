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
// Draws ads, banner views and the purchase confirmation over the game, and passes the player's
// taps back to the services. Awake builds the whole widget tree once; after that LateUpdate only
// fills in texts and colours and switches parts on or off from what ServiceHub reports. The
// buttons change no widget themselves: they call the hub, and the next LateUpdate shows the
// result.
const Color kCard = Color::FromHex(0x1F2A36);
const Color kWhite(1, 1, 1, 1);
const Color kViewGrey = Color::FromHex(0xE8E8E8);
const Color kViewText = Color::FromHex(0x444444);

// "Rewarded video", "Interstitial", "App-open ad": what the card says it is.
std::string CardTitle(AdFormat format) {
  switch (format) {
    case AdFormat::Rewarded: return "Rewarded video";
    case AdFormat::Interstitial: return "Interstitial";
    case AdFormat::AppOpen: return "App-open ad";
    case AdFormat::Banner: return "Banner";
    case AdFormat::MRec: return "MREC";
  }
  // Reached only by a value outside the listed formats; without a default label the compiler can
  // warn when a new format is not handled.
  return "Ad";
}

// Rounds up, so a countdown reaches 0 only when the time is over: 4.2 gives 5. The small
// subtraction absorbs floating-point residue, so 2.0000001 gives 2 and not 3.
int WholeSeconds(double seconds) { return static_cast<int>(std::ceil(seconds - 1e-6)); }
}  // namespace

// The position is an offset from the parent's centre, so a tag in the corner of a view depends on
// that view's size and must move when the size changes.
void ServiceOverlay::AdTag(GameObject* parent, Vector2 position) {
  GameObject* tag = Box("AdTag", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, {70, 44}, Color::FromHex(0xF0AD4E), 8);
  Caption(tag, {0, 0}, {70, 44}, 28, kWhite)->text = "Ad";
}

// A view draws on its own background when the service gave it one (the mediation banner asks
// for opaque black), with light text to match.
void ServiceOverlay::Paint(GameObject* view, Text* label, const AdViewState& state) {
  // Zero alpha means that no background was given. Both colours are set in either case, so a slot
  // that passes from one view to another keeps nothing of the earlier look.
  const bool own = state.background.a > 0;
  view->GetComponent<Image>()->color = own ? state.background : kViewGrey;
  label->color = own ? Color::FromHex(0xDDDDDD) : kViewText;
}

// With equal anchors, size is the real size of the box. With anchors {0, 0} and {1, 1} it is added
// to the parent's size, so {0, 0} fills the parent, as the ad card and the purchase sheet do.
GameObject* ServiceOverlay::Box(const char* name, GameObject* parent, Vector2 anchorMin, Vector2 anchorMax,
                                Vector2 position, Vector2 size, Color color, float corner) {
  GameObject* object = GameObject::Create(name, parent, true);
  RectTransform* rect = object->rectTransform();
  rect->SetAnchorMin(anchorMin);
  rect->SetAnchorMax(anchorMax);
  rect->SetAnchoredPosition(position);
  rect->SetSizeDelta(size);
  auto* image = object->AddComponent<Image>();
  image->color = color;
  image->cornerRadius = corner;
  return object;
}

// Sets no anchors, so the new object's defaults apply. The text starts out bold and without
// content; the caller fills it in through the returned pointer.
Text* ServiceOverlay::Caption(GameObject* parent, Vector2 position, Vector2 size, float fontSize, Color color) {
  GameObject* object = GameObject::Create("Text", parent, true);
  RectTransform* rect = object->rectTransform();
  rect->SetAnchoredPosition(position);
  rect->SetSizeDelta(size);
  auto* text = object->AddComponent<Text>();
  text->fontSize = fontSize;
  text->color = color;
  text->bold = true;
  return text;
}

// labelOut may be null when the label never changes; the close button passes it because its label
// counts down. The corner radius of 60 is half the height of 120, which rounds the ends fully.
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

  // Views at 3 canvas units per dp across the 360 dp of a portrait phone: the 320 x 50 banner is
  // a strip the game keeps its bottom 160 units clear for. The 300 x 250 MREC is drawn smaller
  // (1.24 units per dp), so the buttons of the popups it shows over stay in sight above it.
  bottomBanner = Box("Banner", root, {0.5f, 0}, {0.5f, 0}, {0, 80}, {960, 150}, kViewGrey, 8);
  bottomBannerText = Caption(bottomBanner, {30, 0}, {860, 140}, 36, kViewText);
  AdTag(bottomBanner, {-440, 45});
  topBanner = Box("TopBanner", root, {0.5f, 1}, {0.5f, 1}, {0, -80}, {960, 150}, kViewGrey, 8);
  topBannerText = Caption(topBanner, {30, 0}, {860, 140}, 36, kViewText);
  AdTag(topBanner, {-440, 45});
  mrec = Box("Mrec", root, {0.5f, 0}, {0.5f, 0}, {0, 170}, {372, 310}, kViewGrey, 12);
  mrecText = Caption(mrec, {0, 0}, {340, 260}, 32, kViewText);
  AdTag(mrec, {-141, 123});

  adCard = Box("AdCard", root, {0, 0}, {1, 1}, {0, 0}, {0, 0}, kCard, 0);
  adTitle = Caption(adCard, {0, 300}, {960, 300}, 64, kWhite);
  GameObject* barBack = Box("BarBack", adCard, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 40}, Color(1, 1, 1, 0.2f), 20);
  adBar = Box("Bar", barBack, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 40}, Color::FromHex(0xF0AD4E), 20)
              ->GetComponent<Image>();
  // As a filled image the bar shows progress through fillAmount, which LateUpdate sets, and its
  // size stays fixed.
  adBar->type = Image::Type::Filled;
  adCountdown = Caption(adCard, {0, -100}, {900, 100}, 52, kWhite);
  adClose = ActionButton(adCard, {0, -400}, "Close", Color::FromHex(0xD9534F), &adCloseLabel);
  // The listener looks the hub up on each click and holds no pointer to it, so a click without a
  // hub does nothing.
  adClose->onClick.AddListener([] {
    if (ServiceHub* hub = ServiceHub::Find()) hub->CloseCurrentAd();
  });
  adSource = Caption(adCard, {0, 700}, {960, 80}, 36, Color(1, 1, 1, 0.6f));
  adSource->bold = false;
  AdTag(adCard, {0, 780});

  // The sheet covers the whole screen with a translucent black. Texts and buttons are its
  // children, not the card's, so their positions count from the centre of the sheet, where the
  // card also sits.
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
  // Must stay last, as it uses the widgets created above. It hides whatever has nothing to show,
  // so no empty card or banner is left active until the next update.
  LateUpdate();
}

void ServiceOverlay::OnApplicationPause(bool paused) {
  if (ServiceHub* hub = ServiceHub::Find()) hub->NotifyAppState(!paused);
}

void ServiceOverlay::LateUpdate() {
  // Without a hub there is no ad, view or purchase, so everything below is hidden.
  ServiceHub* hub = ServiceHub::Find();
  const auto ad = hub ? hub->CurrentAd() : std::nullopt;
  adCard->SetActive(ad.has_value());
  if (ad) {
    adSource->text = "Advertisement - " + ad->networkName + " (" + ad->serviceName + ")";
    adTitle->text = CardTitle(ad->format) + "\n" + ad->placement;
    char countdown[64];
    const int left = WholeSeconds(ad->remainingSeconds);
    if (ad->format == AdFormat::Rewarded) {
      std::snprintf(countdown, sizeof countdown, "Reward in %d s", left);
    } else {
      std::snprintf(countdown, sizeof countdown, "%d s", left);
    }
    // An earned reward replaces the countdown even while seconds remain.
    adCountdown->text = ad->rewardEarned ? "Reward earned!" : countdown;
    // An ad of length zero shows a full bar and avoids the division; 12 of 30 seconds gives 0.4.
    adBar->fillAmount = ad->lengthSeconds > 0 ? static_cast<float>(ad->elapsedSeconds / ad->lengthSeconds) : 1;
    adClose->interactable = ad->canClose;
    char waitText[64];
    std::snprintf(waitText, sizeof waitText, "Close in %d s", WholeSeconds(ad->closableInSeconds));
    adCloseLabel->text = ad->canClose ? "Close" : waitText;
  }
  // Both arrays share the slot order used below: 0 bottom, 1 top, 2 MREC. A new slot needs an
  // entry in all three arrays and a higher limit in the last loop.
  GameObject* views[] = {bottomBanner, topBanner, mrec};
  Text* labels[] = {bottomBannerText, topBannerText, mrecText};
  bool shown[] = {false, false, false};
  if (hub) {
    for (const AdViewState& view : hub->VisibleAdViews()) {
      // An MREC takes its own slot whatever its position, and a banner that is not at TopCenter
      // goes to the bottom. If two views fall into one slot the later one is drawn; the hub lists
      // mediation views first, so the ad network's view wins.
      const int slot = view.format == AdFormat::MRec ? 2 : (view.position == AdViewPosition::TopCenter ? 1 : 0);
      shown[slot] = true;
      labels[slot]->text = std::string(AdFormatName(view.format)) + " - " + view.networkName;
      Paint(views[slot], labels[slot], view);
    }
  }
  // Runs after all views are sorted in, so a slot that received none this time is hidden.
  for (int i = 0; i < 3; ++i) views[i]->SetActive(shown[i]);
  // This points into the store's own pending confirmation, which ends with the player's answer, so
  // it is fetched anew each time and not kept.
  const PurchaseConfirmation* purchase = hub ? hub->PendingPurchase() : nullptr;
  purchaseSheet->SetActive(purchase != nullptr);
  if (purchase) {
    purchaseTitle->text = purchase->title;
    purchasePrice->text = purchase->priceText;
  }
}

}  // namespace platform
