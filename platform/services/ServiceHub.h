// The simulated outside services of a run, plugged into the engine's frame loop.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/Engine.h"
#include "platform/services/AdMediationService.h"
#include "platform/services/AdNetworkService.h"
#include "platform/services/AdScreen.h"
#include "platform/services/AppStoreService.h"
#include "platform/services/EventLog.h"
#include "platform/services/PrimaryAttributionService.h"
#include "platform/services/SecondaryAttributionService.h"
#include "platform/services/ServiceQueue.h"
#include "platform/services/ServiceSettings.h"

namespace platform {

// Owns the ad mediation service, the direct ad network, the app store and the two attribution
// services, and delivers everything they report at the start of a frame. Plug in with
// engine.AddSystem(std::make_unique<ServiceHub>(engine, settings, eventLogPath)).
class ServiceHub : public EngineSystem {
 public:
  // eventLogPath: the JSON-lines file the attribution events go to (empty: none kept).
  ServiceHub(Engine& engine, ServiceSettings settings, std::string eventLogPath);
  ~ServiceHub() override;

  // The hub of the current engine, or null when none is plugged in.
  static ServiceHub* Find();

  // Queued notices are delivered here, then the attribution lines they produced are written.
  void OnFrameStart() override;

  ServiceQueue& queue() { return serviceQueue; }
  AdScreen& adScreen() { return screen; }
  AdMediationService& adMediation() { return mediation; }
  AdNetworkService& adNetwork() { return network; }
  AppStoreService& appStore() { return store; }
  PrimaryAttributionService& primaryAttribution() { return primary; }
  SecondaryAttributionService& secondaryAttribution() { return secondary; }
  EventLog& eventLog() { return events; }
  const ServiceSettings& settings() const { return config; }

  // The window: a player closes ads and confirms purchases, so the simulated viewer and buyer
  // step aside. Headless runs leave them on so that ads end and purchases complete by themselves.
  void SetPlayerPresent(bool present);
  // From the backend's focus changes; forwarded to the ad network's app-state notice.
  void NotifyAppState(bool foreground) { network.NotifyAppState(foreground); }

  // What the window draws: the full-screen ad card, the banners, the purchase confirmation.
  std::optional<ShowingAdState> CurrentAd() const { return screen.CurrentAd(); }
  bool CloseCurrentAd() { return screen.CloseCurrentAd(); }
  std::vector<AdViewState> VisibleAdViews() const;
  const PurchaseConfirmation* PendingPurchase() const { return store.PendingConfirmation(); }

 private:
  ServiceSettings config;
  // Declared first: the services post into it and are gone before it.
  ServiceQueue serviceQueue;
  EventLog events;
  AdScreen screen;
  AdMediationService mediation;
  AdNetworkService network;
  AppStoreService store;
  PrimaryAttributionService primary;
  SecondaryAttributionService secondary;
};

}  // namespace platform
