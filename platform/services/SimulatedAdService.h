// The common working of the two simulated ad services: units, loads, shows, views and notices.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/AdScreen.h"
#include "platform/services/AdTypes.h"
#include "platform/services/Notice.h"
#include "platform/services/ServiceQueue.h"
#include "platform/services/ServiceSettings.h"

namespace platform {

// Units are addressed by their ad unit id, as with a real network; the id decides the format.
// Every answer is a notice delivered at a later frame through the queue. Fill, latency, display
// failures and early closes follow the settings; tests force outcomes with the hooks below.
class SimulatedAdService {
 public:
  // How the two services differ.
  struct Traits {
    std::string serviceName;            // for log lines and the ad card: "Ad mediation"
    bool viewsLoadOnCreate = false;     // creating a banner/MREC view starts its load
    bool reloadReplacesHeldAd = false;  // Load with an ad held drops it and fetches a new one
  };

  SimulatedAdService(ServiceQueue& queue, AdScreen& screen, AdServiceSettings settings, Traits traits);
  virtual ~SimulatedAdService() = default;
  SimulatedAdService(const SimulatedAdService&) = delete;
  SimulatedAdService& operator=(const SimulatedAdService&) = delete;

  // Raised once, at a frame after Initialise. Loads may be asked right after Initialise.
  Notice<> initialised;
  AdNotices rewarded, interstitial, appOpen, banner, mrec;
  AdNotices& Notices(AdFormat format);

  void Initialise();
  bool IsInitialised() const { return initialisedNow; }

  // Full-screen units (rewarded, interstitial, app-open) and views (banner, MREC) alike:
  // Load answers with loaded or loadFailed; for a view, CreateView first.
  void Load(const std::string& adUnitId);
  bool IsReady(const std::string& adUnitId) const;
  // Full-screen: presents the ready ad (displayed, impression, paid; at its end rewardReceived
  // for a rewarded ad watched to the end, then hidden) or answers displayFailed. View: makes it
  // visible (drawn once it has loaded).
  void Show(const std::string& adUnitId, const std::string& placement = "");
  // Views only.
  void CreateView(const std::string& adUnitId, AdViewPosition position);
  void Hide(const std::string& adUnitId);
  void SetViewBackground(const std::string& adUnitId, Color colour);
  // Full-screen: forgets the held ad. View: removes it.
  void Destroy(const std::string& adUnitId);

  std::optional<AdFormat> FormatOf(const std::string& adUnitId) const;
  std::optional<AdViewState> ViewState(const std::string& adUnitId) const;
  // Views to draw now: visible and loaded.
  std::vector<AdViewState> VisibleViews() const;

  // This service's full-screen ad on the screen, if any, and its close button.
  std::optional<ShowingAdState> CurrentAd() const;
  bool CloseCurrentAd();

  // Hooks for tests and simulations. A forced load outcome applies to the next load of a unit
  // of that format; a forced display failure to its next Show of a ready ad.
  void ForceNextLoad(AdFormat format, bool fills, const std::string& errorText = "forced load failure");
  void ForceNextDisplayFailure(AdFormat format, const std::string& errorText = "forced display failure");
  // The ad on the screen counts as watched to its end and closes now.
  bool FinishCurrentAd();
  void SetCloseAutomatically(bool automatic) { config.closeAutomatically = automatic; }

  const AdServiceSettings& settings() const { return config; }
  const std::string& serviceName() const { return traits.serviceName; }

 protected:
  // The mediation service refuses to start without its SDK key.
  virtual bool CanInitialise() { return true; }
  void LogLine(const std::string& text, bool info = false) const;
  ServiceQueue& serviceQueue() { return queue; }

 private:
  enum class Held { Empty, Loading, Ready };
  struct ForcedLoad {
    bool fills = true;
    std::string errorText;
  };
  struct Unit {
    AdFormat format = AdFormat::Rewarded;
    AdUnitSettings settings;
    std::string askedId;  // the id the game used (production or test id), echoed in notices
    Held held = Held::Empty;
    AdInfo heldInfo;
    ServiceQueue::Ticket loadTicket = 0;
    // Views.
    bool viewExists = false;
    AdViewState view;
    ServiceQueue::Ticket retryTicket = 0;
  };

  Unit* Find(const std::string& adUnitId);
  const Unit* Find(const std::string& adUnitId) const;
  void StartLoad(Unit& unit);
  void FinishLoad(Unit& unit, bool fills, const std::string& errorText, bool forced);
  void ShowFullScreen(Unit& unit, const std::string& placement);
  void ShowView(Unit& unit);
  void PostViewImpression(Unit& unit);
  void PostFailure(Unit& unit, bool display, AdErrorCode code, const std::string& message, const AdInfo& info);
  AdInfo InfoFor(const Unit& unit) const;
  std::string UnitWords(const Unit& unit) const;

  ServiceQueue& queue;
  AdScreen& screen;
  AdServiceSettings config;
  Traits traits;
  std::map<AdFormat, Unit> units;
  std::map<AdFormat, ForcedLoad> forcedLoads;
  std::map<AdFormat, std::string> forcedDisplayFailures;
  bool initialiseAsked = false;
  bool initialisedNow = false;
  uint64_t nextResponse = 1;
};

}  // namespace platform
