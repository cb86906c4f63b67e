// Settings of the simulated outside services, as read from the "services" section of settings.json.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/services/AdTypes.h"

namespace platform {

// One ad unit. Ids are secrets of the account: they are matched, never logged.
struct AdUnitSettings {
  std::string id;
  std::string testId;            // the network's test unit, accepted as the same unit; may be empty
  double adLengthSeconds = 15;   // full-screen units: how long the ad runs
  double skipAfterSeconds = -1;  // full-screen units: close allowed from then on; < 0: only at the end
  double revenue = 0.01;         // USD paid per impression
};

struct AdServiceSettings {
  std::string key;                // mediation: the SDK key; direct network: the app id
  double fillRate = 1;            // chance that a load gets an ad
  double loadLatencySeconds = 1;  // real seconds from Load to its answer
  double displayFailureRate = 0;  // chance that a ready ad fails to present
  double closesEarlyRate = 0;     // chance that the simulated viewer closes before the end (no reward)
  // The simulated viewer closes full-screen ads by itself (headless runs); the window turns this
  // off so that the player closes the card.
  bool closeAutomatically = true;
  double viewRetrySeconds = 0;            // banners/MRECs load again this long after a failure (0: never)
  std::vector<std::string> networkNames;  // demand sources that fill ads, drawn per load
  std::map<AdFormat, AdUnitSettings> units;
};

struct StoreProductSettings {
  std::string id;
  std::string title;
  std::string priceText;     // localised price as the store shows it, "$1.99"
  std::string currencyCode;  // ISO 4217, "USD"
  double price = 0;
};

struct AppStoreSettings {
  double latencySeconds = 0.5;       // real seconds from a request (initialise, confirmed purchase) to its answer
  bool confirmAutomatically = true;  // the simulated buyer confirms; the window turns this off
  double purchaseFailureRate = 0;    // chance that a confirmed purchase is declined
  bool initialiseFails = false;
  std::string initialiseFailureReason = "PurchasingUnavailable";
  std::string initialiseFailureMessage;  // empty: the failure is reported without a message
  std::vector<StoreProductSettings> products;
};

struct AttributionSettings {
  std::string primaryKey;    // developer key of the primary service
  std::string secondaryKey;  // API key of the secondary service
};

struct ServiceSettings {
  AdServiceSettings adMediation;
  AdServiceSettings adNetwork;
  AppStoreSettings appStore;
  AttributionSettings attribution;
};

}  // namespace platform
