// The simulated store's initialise, purchase, confirmation and delivery flow.
#include "platform/services/AppStoreService.h"

#include <algorithm>
#include <cstdio>

#include "platform/Log.h"

namespace platform {
namespace {
// Simulates an app store whose steps run through the service queue, so connecting and paying take
// the configured latency. Initialise matches the registered ids against the configured products,
// and until that succeeds Purchase is refused. A purchase first waits on one open confirmation,
// which Confirm or Cancel ends; after Confirm, CompletePurchase either raises a failure or hands a
// delivery to the game's handler. A delivery stays in the unfinished list until it is answered
// Complete or confirmed by transaction id, and those left over are delivered again when the store
// becomes ready.
void StoreLog(const std::string& text) { Log::Info("App store: " + text); }
}  // namespace

const char* StoreInitFailureName(StoreInitFailure reason) {
  switch (reason) {
    case StoreInitFailure::PurchasingUnavailable: return "PurchasingUnavailable";
    case StoreInitFailure::NoProductsAvailable: return "NoProductsAvailable";
    case StoreInitFailure::AppNotKnown: return "AppNotKnown";
  }
  return "PurchasingUnavailable";
}

// Tries the reasons against the names StoreInitFailureName gives, so the match is exact and
// case-sensitive. A reason missing from this list is never found, and FinishInitialise then falls
// back to PurchasingUnavailable.
std::optional<StoreInitFailure> StoreInitFailureFromName(const std::string& name) {
  for (StoreInitFailure reason : {StoreInitFailure::PurchasingUnavailable, StoreInitFailure::NoProductsAvailable,
                                  StoreInitFailure::AppNotKnown}) {
    if (name == StoreInitFailureName(reason)) return reason;
  }
  return std::nullopt;
}

const char* PurchaseFailureReasonName(PurchaseFailureReason reason) {
  switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid: return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled: return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown: return "Unknown";
  }
  return "Unknown";
}

AppStoreService::AppStoreService(ServiceQueue& queue, AppStoreSettings settings)
    : queue(queue), config(std::move(settings)) {}

void AppStoreService::Initialise(const std::vector<std::string>& productIds) {
  // A failed start leaves both flags false, so the game may call Initialise again; after a success
  // further calls do nothing.
  if (initialising || ready) return;
  initialising = true;
  StoreLog("connecting with " + std::to_string(productIds.size()) + " registered products");
  // The ids are captured by value because the caller's vector may be gone when the latency has
  // passed.
  queue.PostAfter(config.latencySeconds, [this, productIds] { FinishInitialise(productIds); });
}

void AppStoreService::FinishInitialise(const std::vector<std::string>& productIds) {
  initialising = false;
  if (config.initialiseFails) {
    const StoreInitFailure reason =
        StoreInitFailureFromName(config.initialiseFailureReason).value_or(StoreInitFailure::PurchasingUnavailable);
    StoreLog(std::string("initialise failed: ") + StoreInitFailureName(reason));
    initialiseFailed.Raise(reason, config.initialiseFailureMessage);
    return;
  }
  // Only what the game registered and the store sells, in the order of registration.
  products.clear();
  for (const std::string& id : productIds) {
    auto known = std::find_if(config.products.begin(), config.products.end(),
                              [&id](const StoreProductSettings& product) { return product.id == id; });
    if (known == config.products.end()) {
      StoreLog("registered product " + id + " is not sold by the store");
      continue;
    }
    products.push_back({known->id, known->title, known->priceText, known->currencyCode, known->price, true});
  }
  if (products.empty()) {
    StoreLog("initialise failed: none of the registered products is sold");
    initialiseFailed.Raise(StoreInitFailure::NoProductsAvailable, "none of the registered products is sold");
    return;
  }
  // Set before the notice, so a handler of `initialised` can call Purchase at once.
  ready = true;
  StoreLog("initialised with " + std::to_string(products.size()) + " products");
  initialised.Raise();
  // Purchases an earlier start never finished come again now.
  const std::vector<PurchaseDelivery> leftOver = unfinished;
  for (const PurchaseDelivery& delivery : leftOver) Deliver(delivery);
}

const StoreProduct* AppStoreService::FindProduct(const std::string& productId) const {
  for (const StoreProduct& product : products) {
    if (product.id == productId) return &product;
  }
  return nullptr;
}

// Reports a failure through the queue instead of raising it inside the caller's Purchase or
// Cancel. The record is captured by value, as the arguments are only references.
void AppStoreService::PostFailure(const std::string& productId, PurchaseFailureReason reason,
                                  const std::string& description) {
  StoreLog("purchase of " + productId + " failed: " + PurchaseFailureReasonName(reason));
  const PurchaseFailure failure{productId, reason, description};
  queue.Post([this, failure] { purchaseFailed.Raise(failure); });
}

void AppStoreService::Purchase(const std::string& productId) {
  if (!ready) {
    PostFailure(productId, PurchaseFailureReason::PurchasingUnavailable, "the store is not initialised");
    return;
  }
  const StoreProduct* product = FindProduct(productId);
  if (!product || !product->availableToPurchase) {
    PostFailure(productId, PurchaseFailureReason::ProductUnavailable, "the product is not sold");
    return;
  }
  // The two marks follow each other without a gap: `confirmation` holds until the player answers,
  // `purchaseUnderWay` from Confirm until CompletePurchase. So one purchase at most is in
  // progress.
  if (confirmation || purchaseUnderWay) {
    PostFailure(productId, PurchaseFailureReason::ExistingPurchasePending, "another purchase is under way");
    return;
  }
  confirmation = PurchaseConfirmation{product->id, product->title, product->priceText};
  StoreLog("asking to confirm the purchase of " + productId);
  if (config.confirmAutomatically) {
    autoConfirm = queue.Post([this] {
      // This ticket is already running, so it is cleared first and Confirm does not try to cancel
      // it.
      autoConfirm = 0;
      Confirm();
    });
  }
}

bool AppStoreService::Confirm() {
  if (!confirmation) return false;
  if (autoConfirm) queue.Cancel(autoConfirm);
  autoConfirm = 0;
  // Copied before the reset, which destroys the string it comes from.
  const std::string productId = confirmation->productId;
  confirmation.reset();
  purchaseUnderWay = true;
  StoreLog("purchase of " + productId + " confirmed");
  queue.PostAfter(config.latencySeconds, [this, productId] { CompletePurchase(productId); });
  return true;
}

bool AppStoreService::Cancel() {
  if (!confirmation) return false;
  if (autoConfirm) queue.Cancel(autoConfirm);
  autoConfirm = 0;
  const std::string productId = confirmation->productId;
  confirmation.reset();
  PostFailure(productId, PurchaseFailureReason::UserCancelled, "the player cancelled the purchase");
  return true;
}

void AppStoreService::CompletePurchase(const std::string& productId) {
  // Cleared before any notice or delivery, so their handlers may start the next purchase.
  purchaseUnderWay = false;
  std::optional<PurchaseFailure> failure;
  // A forced failure goes before the random one and is used up here, so a purchase refused or
  // cancelled earlier leaves it waiting.
  if (forcedFailure) {
    failure = PurchaseFailure{productId, forcedFailure->reason, forcedFailure->description};
    forcedFailure.reset();
  } else if (queue.Chance(config.purchaseFailureRate)) {
    failure = PurchaseFailure{productId, PurchaseFailureReason::PaymentDeclined, "the payment was declined"};
  }
  if (failure) {
    StoreLog("purchase of " + productId + " failed: " + PurchaseFailureReasonName(failure->reason));
    purchaseFailed.Raise(*failure);
    return;
  }
  PurchaseDelivery delivery{productId, NewTransactionId()};
  // Swaps the product but keeps the new transaction id. A failed purchase returns above, so the
  // substitute then waits for the next one that succeeds.
  if (!substituteProduct.empty()) {
    delivery.productId = substituteProduct;
    substituteProduct.clear();
  }
  // Listed before it is delivered, so that a Complete answer finds the entry to remove.
  unfinished.push_back(delivery);
  Deliver(delivery);
}

void AppStoreService::Deliver(const PurchaseDelivery& delivery) {
  StoreLog("delivering " + delivery.productId + " (transaction " + delivery.transactionId + ")");
  // Without a handler, or answered Pending, the delivery stays unfinished and comes again.
  if (!deliveryHandler) return;
  if (deliveryHandler(delivery) == PurchaseAnswer::Complete) ConfirmPendingPurchase(delivery.transactionId);
}

void AppStoreService::ConfirmPendingPurchase(const std::string& transactionId) {
  // An unknown or already confirmed id matches nothing and changes nothing.
  std::erase_if(unfinished, [&transactionId](const PurchaseDelivery& d) { return d.transactionId == transactionId; });
}

std::string AppStoreService::NewTransactionId() {
  char text[32];
  // Six digits are a minimum width: 7 gives "sim-000007", and 1234567 is written in full. Even a
  // 20-digit number fits the buffer.
  std::snprintf(text, sizeof text, "sim-%06llu", static_cast<unsigned long long>(nextTransaction++));
  return text;
}

void AppStoreService::FailNextPurchase(PurchaseFailureReason reason, const std::string& description) {
  // The product id stays blank until CompletePurchase fills in the one being bought; a second call
  // replaces the first.
  forcedFailure = PurchaseFailure{"", reason, description};
}

void AppStoreService::DeliverOtherProductNext(const std::string& productId) { substituteProduct = productId; }

// Only lists the purchase. FinishInitialise delivers it when the store becomes ready, so add it
// before then.
void AppStoreService::AddUnfinishedPurchase(const std::string& productId) {
  unfinished.push_back({productId, NewTransactionId()});
}

// Purchase reads this when it opens a confirmation; one already open is not affected.
void AppStoreService::SetConfirmAutomatically(bool automatic) { config.confirmAutomatically = automatic; }

}  // namespace platform
