// The simulated app store: consumable products, a purchase that asks to confirm, its answers.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/Notice.h"
#include "platform/services/ServiceQueue.h"
#include "platform/services/ServiceSettings.h"

namespace platform {

struct StoreProduct {
  std::string id;
  std::string title;
  std::string priceText;     // "$1.99"
  std::string currencyCode;  // "USD"
  double price = 0;          // 1.99
  bool availableToPurchase = true;
};

enum class StoreInitFailure { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
const char* StoreInitFailureName(StoreInitFailure reason);
std::optional<StoreInitFailure> StoreInitFailureFromName(const std::string& name);

enum class PurchaseFailureReason {
  PurchasingUnavailable,
  ExistingPurchasePending,
  ProductUnavailable,
  SignatureInvalid,
  UserCancelled,
  PaymentDeclined,
  DuplicateTransaction,
  Unknown,
};
const char* PurchaseFailureReasonName(PurchaseFailureReason reason);

struct PurchaseFailure {
  std::string productId;
  PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
  std::string description;
};

struct PurchaseDelivery {
  std::string productId;
  std::string transactionId;
};

// How the game answers a delivery: consumed, or to be delivered again later.
enum class PurchaseAnswer { Complete, Pending };

// The purchase waiting for the player's yes or no; the window draws it as a confirmation sheet.
struct PurchaseConfirmation {
  std::string productId;
  std::string title;
  std::string priceText;
};

// Every answer is delivered at a later frame. A purchase first waits for Confirm() or Cancel()
// (the simulated buyer confirms by itself unless the window turned that off); a cancel is
// reported as purchaseFailed with reason UserCancelled, as stores do, so a failure handler sees
// every purchase that ended without a delivery.
class AppStoreService {
 public:
  AppStoreService(ServiceQueue& queue, AppStoreSettings settings);
  AppStoreService(const AppStoreService&) = delete;
  AppStoreService& operator=(const AppStoreService&) = delete;

  // Registers the game's products (all consumable) and connects; answers initialised, or
  // initialiseFailed with a reason and a message (empty for the form without one).
  void Initialise(const std::vector<std::string>& productIds);
  bool IsInitialised() const { return ready; }
  Notice<> initialised;
  Notice<StoreInitFailure, const std::string&> initialiseFailed;
  Notice<const PurchaseFailure&> purchaseFailed;

  // Receives every delivery, including ones left unfinished by an earlier start.
  using DeliveryHandler = std::function<PurchaseAnswer(const PurchaseDelivery&)>;
  void SetDeliveryHandler(DeliveryHandler handler) { deliveryHandler = std::move(handler); }

  // Registered products the store knows, once initialised (null otherwise).
  const StoreProduct* FindProduct(const std::string& productId) const;
  const std::vector<StoreProduct>& Products() const { return products; }

  void Purchase(const std::string& productId);
  const PurchaseConfirmation* PendingConfirmation() const { return confirmation ? &*confirmation : nullptr; }
  bool Confirm();
  bool Cancel();
  // Finishes a delivery that was answered Pending.
  void ConfirmPendingPurchase(const std::string& transactionId);
  const std::vector<PurchaseDelivery>& UnfinishedPurchases() const { return unfinished; }

  // Hooks for tests and simulations.
  void FailNextPurchase(PurchaseFailureReason reason, const std::string& description);
  // The next confirmed purchase delivers this product instead of the one bought.
  void DeliverOtherProductNext(const std::string& productId);
  // A purchase of an earlier run that was never finished: delivered after the next initialise.
  void AddUnfinishedPurchase(const std::string& productId);
  void SetConfirmAutomatically(bool automatic);

  const AppStoreSettings& settings() const { return config; }

 private:
  void FinishInitialise(const std::vector<std::string>& productIds);
  void CompletePurchase(const std::string& productId);
  void Deliver(const PurchaseDelivery& delivery);
  void PostFailure(const std::string& productId, PurchaseFailureReason reason, const std::string& description);
  std::string NewTransactionId();

  ServiceQueue& queue;
  AppStoreSettings config;
  DeliveryHandler deliveryHandler;
  std::vector<StoreProduct> products;
  std::vector<PurchaseDelivery> unfinished;
  std::optional<PurchaseConfirmation> confirmation;
  ServiceQueue::Ticket autoConfirm = 0;
  bool initialising = false;
  bool ready = false;
  bool purchaseUnderWay = false;
  std::optional<PurchaseFailure> forcedFailure;
  std::string substituteProduct;
  uint64_t nextTransaction = 1;
};

}  // namespace platform
