// The game's one link to the app store: the four gem packs, purchases and the store's answers.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "monetisation/AdSubscriptions.h"
#include "platform/Behaviour.h"
#include "platform/services/AppStoreService.h"

// One gem pack as the shop sells it.
struct GemPack {
  const char* productId;
  int gems;                  // granted on delivery (not the number in the product id)
  int particles;             // gem icons of the burst into the wallet
  const char* priceDefault;  // shown while the store has no price
};

// Lives on the start-up scene for the whole run. A purchase counts when the store delivers it;
// there is no receipt check.
class IAPManager : public platform::Behaviour {
 public:
  static IAPManager* instance;
  static const std::string Product50gem, Product120gem, Product350gem, Product800gem;
  // In the order they are registered, which is also the order of the shop's packs.
  static const std::array<GemPack, 4> kPacks;
  // The pack of a product id, or null.
  static const GemPack* FindPack(const std::string& productId);

  bool isRestore = false;
  std::function<void()> _actionComplete;
  std::function<void()> _actionFail;
  std::string idBuy;

  // Creation: becomes `instance` unless one exists already.
  void Awake() override;
  // First frame: registers the products and connects to the store.
  void Start() override;
  void OnDestroy() override;

  void BuyProduct(const std::string& productID, std::function<void()> actionBuyComplete,
                  std::function<void()> actionBuyFail);
  void BuyProductID(const std::string& productId);
  // The store's price and currency code ("1.99USD"), or priceDefault.
  std::string GetPrice(const std::string& id, const std::string& priceDefault) const;
  bool IsInitialized() const;
  bool CheckNet() const;
  void RestorePurchases();

  // The store's notices.
  void OnInitialized();
  void OnInitializeFailed(platform::StoreInitFailure reason, const std::string& message);
  platform::PurchaseAnswer ProcessPurchase(const platform::PurchaseDelivery* delivery);
  void OnPurchaseFailed(const platform::PurchaseFailure& failure);

 private:
  void InitializePurchasing();
  // A delivery the player paid for but did not wait for (an earlier run, another pack).
  static void GrantDelivered(const GemPack& pack);

  platform::AppStoreService* store = nullptr;
  AdSubscriptions subscriptions;
};
