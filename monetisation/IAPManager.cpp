// Store purchases: registration, the purchase flow and the answers to deliveries.
#include "monetisation/IAPManager.h"

#include "core/GameServices.h"
#include "core/LanguageManager.h"
#include "core/TextForms.h"
#include "core/UIController.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Reachability.h"
#include "platform/services/ServiceHub.h"
#include "presentation/NotiManager.h"

using platform::Log;

// Carries a purchase from the shop to the app store and back. Start hooks up the store's notices
// and the delivery handler, then registers the four products. BuyProduct keeps the product id and
// one pair of callbacks, and the store later answers through ProcessPurchase or OnPurchaseFailed.
// One purchase is tracked at a time, since a new BuyProduct overwrites the id and callbacks of the
// last. Only the manager published as `instance` talks to the store.
IAPManager* IAPManager::instance = nullptr;
const std::string IAPManager::Product50gem = "com.quillmoor.plumbrook.50gem";
const std::string IAPManager::Product120gem = "com.quillmoor.plumbrook.120gem";
const std::string IAPManager::Product350gem = "com.quillmoor.plumbrook.350gem";
const std::string IAPManager::Product800gem = "com.quillmoor.plumbrook.800gem";

// The ids repeat the Product constants, which are what gets registered, so an id changed in one
// place must change in both; FindPack matches deliveries against this table.
const std::array<GemPack, 4> IAPManager::kPacks = {{
    {"com.quillmoor.plumbrook.50gem", 300, 10, "$1.99"},
    {"com.quillmoor.plumbrook.120gem", 640, 20, "$3.99"},
    {"com.quillmoor.plumbrook.350gem", 1260, 30, "$6.99"},
    {"com.quillmoor.plumbrook.800gem", 2000, 35, "$9.99"},
}};

namespace {
// "+640 gems from an earlier purchase" and the like.
constexpr int kTextDeliveredLater = 261;
}  // namespace

// Compares the id's characters with each pack in turn. The result points into the static table, so
// it stays valid and must not be freed.
const GemPack* IAPManager::FindPack(const std::string& productId) {
  for (const GemPack& pack : kPacks) {
    if (productId == pack.productId) return &pack;
  }
  return nullptr;
}

void IAPManager::Awake() {
  if (!instance) instance = this;
}

void IAPManager::OnDestroy() {
  subscriptions.Clear();
  // The handler captured this, so it has to go before the object does. The test needs `instance`
  // still set, which is why that is cleared afterwards.
  if (store && instance == this) store->SetDeliveryHandler(nullptr);
  if (instance == this) instance = nullptr;
}

void IAPManager::Start() {
  // A second manager stays inert: the first one answers the store.
  if (instance != this) return;
  platform::ServiceHub* hub = platform::ServiceHub::Find();
  if (!hub) return;
  store = &hub->appStore();
  subscriptions.Add(store->initialised, [this] { OnInitialized(); });
  subscriptions.Add(store->initialiseFailed, [this](platform::StoreInitFailure reason, const std::string& message) {
    OnInitializeFailed(reason, message);
  });
  subscriptions.Add(store->purchaseFailed,
                    [this](const platform::PurchaseFailure& failure) { OnPurchaseFailed(failure); });
  store->SetDeliveryHandler([this](const platform::PurchaseDelivery& delivery) { return ProcessPurchase(&delivery); });
  // Last, so that an answer given while Initialise is still running already finds the handlers in
  // place.
  InitializePurchasing();
}

void IAPManager::InitializePurchasing() {
  if (!store || IsInitialized()) return;
  store->Initialise({Product50gem, Product120gem, Product350gem, Product800gem});
}

bool IAPManager::IsInitialized() const { return store && store->IsInitialised(); }

bool IAPManager::CheckNet() const {
  platform::Reachability* reachability = platform::Engine::Current().GetSystem<platform::Reachability>();
  return reachability && reachability->IsOnline();
}

void IAPManager::OnInitialized() { Log::Info("OnInitialized: PASS"); }

void IAPManager::OnInitializeFailed(platform::StoreInitFailure reason, const std::string& message) {
  std::string line =
      std::string("OnInitializeFailed InitializationFailureReason:") + platform::StoreInitFailureName(reason);
  if (!message.empty()) line += " More: " + message;
  Log::Info(line);
}

void IAPManager::BuyProduct(const std::string& productID, std::function<void()> actionBuyComplete,
                            std::function<void()> actionBuyFail) {
  isRestore = false;
  // Kept before BuyProductID runs: it may call _actionFail at once, and ProcessPurchase compares
  // the delivery with idBuy.
  _actionComplete = std::move(actionBuyComplete);
  _actionFail = std::move(actionBuyFail);
  idBuy = productID;
  BuyProductID(productID);
}

void IAPManager::BuyProductID(const std::string& productId) {
  // A purchase that cannot start ends as a failed one, so the shop is not left behind its cover.
  if (!IsInitialized()) {
    Log::Info("BuyProductID FAIL. Not initialized.");
    if (_actionFail) _actionFail();
    return;
  }
  const platform::StoreProduct* product = store->FindProduct(productId);
  if (!product || !product->availableToPurchase) {
    Log::Info("BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
    if (_actionFail) _actionFail();
    return;
  }
  Log::Info("Purchasing product asychronously: '" + productId + "'");
  store->Purchase(productId);
}

std::string IAPManager::GetPrice(const std::string& id, const std::string& priceDefault) const {
  if (!IsInitialized()) return priceDefault;
  const platform::StoreProduct* product = store->FindProduct(id);
  // A product without a currency code counts as having no price, so the caller's default, such as
  // "$3.99", is shown.
  if (!product || product->currencyCode.empty()) return priceDefault;
  return TextForms::MoneyText(product->price) + product->currencyCode;
}

void IAPManager::RestorePurchases() {
  isRestore = true;
  if (!CheckNet()) {
    Log::Info("No network connection!");
  } else if (!IsInitialized()) {
    Log::Info("RestorePurchases FAIL. Not initialized.");
  }
}

// Decides what becomes of a delivery. Outside a restore, with idBuy on the 120gem pack, a delivery
// of 120gem runs _actionComplete, and the gems come from that callback; a delivery of 50gem runs
// _actionFail, then GrantDelivered adds 300 gems with 10 icons. Both are answered Complete.
platform::PurchaseAnswer IAPManager::ProcessPurchase(const platform::PurchaseDelivery* delivery) {
  // Without a product id there is nothing to match or grant, so the answer is Pending.
  if (!delivery || delivery->productId.empty()) return platform::PurchaseAnswer::Pending;
  if (isRestore) return platform::PurchaseAnswer::Complete;
  if (delivery->productId == idBuy) {
    Log::Info("ProcessPurchase: PASS. Product: '" + delivery->productId + "'");
    if (_actionComplete) _actionComplete();
    return platform::PurchaseAnswer::Complete;
  }
  // Paid for, but not the pack being bought now (an earlier run's, or a delivery mixed up by the
  // store): the player gets its gems all the same; the purchase waited for has failed.
  if (_actionFail) _actionFail();
  Log::Info("ProcessPurchase: FAIL. Unrecognized product: '" + delivery->productId + "'");
  if (const GemPack* pack = FindPack(delivery->productId)) GrantDelivered(*pack);
  return platform::PurchaseAnswer::Complete;
}

// Each service is optional: the gems are added first and do not depend on the effect or on the
// notice, which needs both NotiManager and LanguageManager.
void IAPManager::GrantDelivered(const GemPack& pack) {
  if (UIController::instance) UIController::instance->ChangeGem(pack.gems);
  if (EffectService* effects = EffectService::instance) effects->SpawnIncomeUI(2, pack.particles);
  if (NotiManager::instance && LanguageManager::instance) {
    NotiManager::instance->ShowNoti("+" + std::to_string(pack.gems) + " " +
                                    LanguageManager::instance->GetValueLanguage(kTextDeliveredLater));
  }
}

void IAPManager::OnPurchaseFailed(const platform::PurchaseFailure& failure) {
  if (_actionFail) _actionFail();
  const std::string reason =
      failure.description.empty() ? platform::PurchaseFailureReasonName(failure.reason) : failure.description;
  Log::Info("OnPurchaseFailed: " + failure.productId + "===reason: " + reason);
}
