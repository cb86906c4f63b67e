// Buying a missing product for gems or a video.
#include "farm/UIBuyMoreProduct.h"

#include <algorithm>

#include "core/DataManager.h"
#include "core/EventDispatcher.h"
#include "core/GameServices.h"
#include "core/GemSpendGuard.h"
#include "core/LanguageManager.h"
#include "core/PlayerPrefSave.h"
#include "core/TextForms.h"
#include "core/UIController.h"
#include "presentation/BaseUI.h"
#include "presentation/NotiManager.h"

namespace {

void Toast(int textId) {
  if (NotiManager::instance && LanguageManager::instance) {
    NotiManager::instance->ShowNoti(LanguageManager::instance->GetValueLanguage(textId));
  }
}

}  // namespace

// The division drops the remainder before the multiplication: exp 25, Quantity 2 and count 3 give
// 12 x 3 = 36, not 37. A Quantity of 0, or one larger than exp, gives 0 per unit and so the
// minimum of 5. The product is formed in 64 bits so that a large count cannot overflow before the
// upper limit applies.
int UIBuyMoreProduct::GemPrice(const ItemProduct& product, int count) {
  const int exp = static_cast<int>(product.exp);
  const int perUnit = product.Quantity == 0 ? 0 : exp / product.Quantity;
  const long long price = static_cast<long long>(perUnit) * count;
  return static_cast<int>(std::max(5LL, std::min(10000LL, price)));
}

void UIBuyMoreProduct::Awake() {
  popup = GetComponent<BaseUI>();
  if (btnGem) btnGem->onClick.AddListener([this] { ButtonGem(); });
  if (btnAds) btnAds->onClick.AddListener([this] { ButtonAds(); });
}

void UIBuyMoreProduct::OnEnable() {
  Observer::EventDispatcher::Instance().RegisterListener(
      Observer::EventID::OnBuyMoreProduct, Observer::Callback::Bind(this, &UIBuyMoreProduct::OnBuyMoreProduct));
}

void UIBuyMoreProduct::OnDisable() {
  if (!Observer::EventDispatcher::HasInstance()) return;
  Observer::EventDispatcher::Instance().RemoveListener(
      Observer::EventID::OnBuyMoreProduct, Observer::Callback::Bind(this, &UIBuyMoreProduct::OnBuyMoreProduct));
}

void UIBuyMoreProduct::OnBuyMoreProduct(const Observer::Payload& payload) {
  const MessageBuyMoreProduct* message = payload.Get<MessageBuyMoreProduct>();
  if (!message || !DataManager::instance) return;
  const auto& products = DataManager::instance->dataProduct.listProduct;
  // A bad id is dropped before anything is stored, so the request shown until now stays intact.
  if (message->idProduct < 0 || static_cast<size_t>(message->idProduct) >= products.size()) return;
  messageBuyMore = *message;
  const ItemProduct& product = products[static_cast<size_t>(message->idProduct)];
  // Kept in a field because ButtonGem both checks the balance against it and charges it, which
  // ties the amount paid to the one displayed.
  gemNeed = GemPrice(product, messageBuyMore.count);
  if (txtCountGem) txtCountGem->text = TextForms::IntText(gemNeed);
  if (txtCountProduct) txtCountProduct->text = "+" + TextForms::IntText(messageBuyMore.count);
  if (icon) {
    icon->sprite = product.icon;
    icon->SetNativeSize();
  }
  if (popup) popup->ShowPopup(true);
  if (AdService* ads = AdService::instance) ads->ShowMRecAds();
}

void UIBuyMoreProduct::AddBoughtProducts() {
  // Straight into the store: the requester's completion (feeding, say) reads the new stock.
  PlayerPrefSave::ChangeTotalProduct(messageBuyMore.idProduct, messageBuyMore.count);
  if (messageBuyMore.actionBuyComplete) {
    // The completion may post a new request that replaces this one.
    const std::function<void()> complete = messageBuyMore.actionBuyComplete;
    complete();
  }
}

void UIBuyMoreProduct::ButtonGem() {
  if (PlayerPrefSave::Gem() >= gemNeed) {
    platform::Handle<UIBuyMoreProduct> self(this);
    // Charge and delivery both sit inside the callback, so no gems are taken unless the guard runs
    // it. The handle covers the popup being destroyed before that; then neither step happens.
    GemSpendGuard::Spend(gemNeed, [self] {
      UIBuyMoreProduct* popup = self.Get();
      if (!popup) return;
      if (UIController* wallet = UIController::instance) wallet->ChangeGem(-popup->gemNeed);
      popup->AddBoughtProducts();
    });
  } else {
    Toast(52);
  }
  Close();
}

void UIBuyMoreProduct::ButtonAds() {
  if (AdService* ads = AdService::instance) {
    // The products are added only by the first callback; the second just shows a toast. Without an
    // ad service the button does no more than close the popup.
    ads->ShowReward([this] { AddBoughtProducts(); }, [] { Toast(34); }, "buy more product");
  }
  Close();
}

// The request and its price are not cleared here, because a purchase callback that runs after
// closing still reads them.
void UIBuyMoreProduct::Close() {
  if (popup) popup->HidePopup(true);
  if (AdService* ads = AdService::instance) ads->HideMRecAds();
}
