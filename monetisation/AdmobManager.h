// The one entry point for advertising: the mediation service, the direct units asked first, and
// the game's own ad rules (interstitial gap, idle countdown, level thresholds, retries, rain offer).
#pragma once

#include <functional>
#include <string>

#include "core/GameServices.h"
#include "monetisation/AdSubscriptions.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Timers.h"

class AdmobInter;
class AdmobReward;

namespace platform {
class AdMediationService;
}

// The mediation unit ids and SDK key, set by the scene builder from the service settings.
struct MediationIds {
  std::string sdkKey;
  std::string maxRewardID, maxInterstitalID, maxBannerID, maxNativeID, maxOpenID;
};

// Lives on the start-up scene for the whole run; all its waits are game-time timers it owns.
class AdmobManager : public platform::Behaviour, public AdService {
 public:
  static AdmobManager* instance;
  // Ads per unit of isVideoCountMeet.
  static int AD_COUNT_LIMIT;
  // Interstitials and rewarded videos shown since install; kept under "sum_count_".
  static int _totalAdsCount;

  explicit AdmobManager(const MediationIds& ids);

  platform::Handle<AdmobInter> inter;
  platform::Handle<AdmobReward> reward;
  float timeInter = 60;
  float timeNotAction = 40;
  float timeTempNotAction = 0;
  float timeTemp = 0;
  bool interAvailable = true;
  bool isStopAction = false;
  // The HUD's countdown badge: child 0 its label, child 1 its fill image.
  platform::Handle<platform::GameObject> objTimeReady;
  std::function<void()> _callback;
  std::string maxSdkKey;
  std::string maxRewardID, maxInterstitalID, maxBannerID, maxNativeID, maxOpenID;
  bool isMaxBannerLoaded = false;
  bool isMRecAdLoaded = false;
  int retryMaxRewardAttempt = 0;
  int retryMaxInterAttempt = 0;
  float _timeInterval = 0;

  // Creation: publishes `instance` so callers reach the manager from the start.
  void Awake() override;
  // First frame: starts the direct network, reads the ad count and starts the mediation service.
  void Start() override;
  // Every frame: the interstitial gap and the idle detector.
  void Update() override;
  // Every physics step: the rain-reward offer.
  void FixedUpdate() override;
  // Back from the background: the app-open ad.
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

  void ShowReward(std::function<void()> complete, std::function<void()> fail, const std::string& placement) override;
  bool isRewardAvalible() override;
  void ShowInter(const std::string& placement, std::function<void()> action) override;
  bool isInterAvalible() override;
  void ShowMRecAds() override;
  void HideMRecAds() override;
  bool isMRecAdsLoaded() const { return isMRecAdLoaded; }
  void ShowMaxBanner();
  void HideMaxBanner();
  void HideBanner() { HideMaxBanner(); }
  void ShowAdIfReady();
  void OnSaveAdsCount() override;
  bool isVideoCountMeet(int param) override;
  void ShowMaxInterstitialAd(std::function<void()> action);

  void LoadRewardedAd();
  void LoadInterstitial();
  void LoadAppOpen();

  // The countdown badge is up (5 s before the idle interstitial).
  bool IsCountingDown() const { return countdownRunning; }

 private:
  void OnMediationInitialised();
  void InitializeRewardedAds();
  void InitializeInterstitialAds();
  void InitializeBannerAds();
  void InitializeMRecAds();
  void StartCountDown();
  // Runs action after seconds of game time unless the manager is gone.
  platform::TimerHandle After(double seconds, std::function<void()> action);

  platform::AdMediationService* mediation = nullptr;
  AdSubscriptions subscriptions;
  platform::TimerHandle pendingMRec;
  bool countdownRunning = false;
};
