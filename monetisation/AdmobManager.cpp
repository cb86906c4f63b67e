// The ad manager: requests, the mediation service's handlers, and the game's ad rules.
#include "monetisation/AdmobManager.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/EventDispatcher.h"
#include "core/PlayerPrefSave.h"
#include "monetisation/AdmobInter.h"
#include "monetisation/AdmobReward.h"
#include "monetisation/AnalyticManager.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/services/ServiceHub.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

using platform::Log;

// Callers must test this pointer for null before use: it is set in Awake, set again in Start, and
// cleared in OnDestroy.
AdmobManager* AdmobManager::instance = nullptr;
int AdmobManager::AD_COUNT_LIMIT = 10;
// Holds 0 until Start reads the stored total. OnSaveAdsCount writes this in-memory value back, so
// the read has to come before the first count.
int AdmobManager::_totalAdsCount = 0;

namespace {

// The countdown before the idle interstitial reads 5, 4, 3, 2, 1.
constexpr float kCountDownSeconds = 5;
// The rain reward is offered this often (physics time).
constexpr float kRainInterval = 90;
// Levels from which the rules apply.
constexpr int kInterLevel = 3;
constexpr int kIdleLevel = 4;
constexpr int kRainLevel = 5;
// Qualified players have had the game for more than this many seconds.
constexpr double kQualifyingInstallAge = 1200;

// Game-time seconds. timeTemp, timeTempNotAction and the countdown's start all come from this
// clock, so their differences can be compared with the second-based limits.
float Now() { return static_cast<float>(platform::Engine::Current().time.time); }

}  // namespace

AdmobManager::AdmobManager(const MediationIds& ids)
    : maxSdkKey(ids.sdkKey),
      maxRewardID(ids.maxRewardID),
      maxInterstitalID(ids.maxInterstitalID),
      maxBannerID(ids.maxBannerID),
      maxNativeID(ids.maxNativeID),
      maxOpenID(ids.maxOpenID) {}

// Registers under the concrete type and under AdService; AnalyticManager reaches the manager only
// through the latter.
void AdmobManager::Awake() {
  instance = this;
  AdService::instance = this;
}

void AdmobManager::OnDestroy() {
  // The notice handlers capture a bare this, so they must be detached before the object goes away.
  subscriptions.Clear();
  pendingMRec.Stop();
  // The pointers are cleared only while they still name this object, so a manager that registered
  // later keeps its place.
  if (instance == this) instance = nullptr;
  if (AdService::instance == this) AdService::instance = nullptr;
}

platform::TimerHandle AdmobManager::After(double seconds, std::function<void()> action) {
  // Passing the game object as owner ties the timer to it, which is what lets callers capture a
  // bare this in their actions.
  return platform::Engine::Current().timers.After(seconds, std::move(action), gameObject());
}

void AdmobManager::Start() {
  instance = this;
  AdService::instance = this;
  platform::ServiceHub* hub = platform::ServiceHub::Find();
  // The direct network starts first, so its units' loads (their own first frame) are accepted.
  if (hub) hub->adNetwork().Initialise();
  _totalAdsCount = platform::PlayerPrefs::GetInt("sum_count_", 0);
  if (!hub) return;
  mediation = &hub->adMediation();
  // Attached before Initialise is called, so the notice is caught even if the service raises it
  // during that call.
  subscriptions.Add(mediation->initialised, [this] { OnMediationInitialised(); });
  mediation->SetSdkKey(maxSdkKey);
  mediation->Initialise();
}

// Runs once the mediation service reports itself ready. Each format attaches its handlers first
// and only then asks for its first ad or view, so no early notice is lost.
void AdmobManager::OnMediationInitialised() {
  subscriptions.Add(mediation->appOpen.hidden, [this](const platform::AdInfo&) { LoadAppOpen(); });
  InitializeRewardedAds();
  InitializeInterstitialAds();
  InitializeBannerAds();
  InitializeMRecAds();
  // With no app-open ad ready this call only starts a load; the ad then serves a later return to
  // the game.
  ShowAdIfReady();
}

void AdmobManager::InitializeRewardedAds() {
  platform::AdNotices& notices = mediation->rewarded;
  subscriptions.Add(notices.loaded, [this](const platform::AdInfo&) { retryMaxRewardAttempt = 0; });
  subscriptions.Add(notices.loadFailed, [this](const platform::AdInfo&, const platform::AdError&) {
    ++retryMaxRewardAttempt;
    // The attempt count has already been raised, so the waits are 2, 4, 8, 16, 32 and then 64
    // seconds for the sixth and later failures in a row. A successful load sets the count back to
    // 0.
    const double delay = std::pow(2.0, std::min(6, retryMaxRewardAttempt));
    After(delay, [this] { LoadRewardedAd(); });
  });
  // A failed display is not a failed load: it leaves the retry count alone and asks for a new ad
  // at once.
  subscriptions.Add(notices.displayFailed,
                    [this](const platform::AdInfo&, const platform::AdError&) { LoadRewardedAd(); });
  subscriptions.Add(notices.hidden, [this](const platform::AdInfo&) { LoadRewardedAd(); });
  subscriptions.Add(notices.rewardReceived, [this](const platform::AdInfo&, const platform::AdReward&) {
    // The completion is looked up when the timer fires, 0.25 s after the reward notice, and not
    // when the notice arrives.
    After(0.25, [this] {
      if (_callback) {
        // Moved out and cleared before the call, because the callback may itself call ShowReward.
        // Clearing afterwards would wipe the completion that the new request had just stored.
        const std::function<void()> callback = std::move(_callback);
        _callback = nullptr;
        callback();
      }
    });
  });
  LoadRewardedAd();
}

void AdmobManager::InitializeInterstitialAds() {
  platform::AdNotices& notices = mediation->interstitial;
  subscriptions.Add(notices.loaded, [this](const platform::AdInfo&) { retryMaxInterAttempt = 0; });
  subscriptions.Add(notices.loadFailed, [this](const platform::AdInfo&, const platform::AdError& error) {
    ++retryMaxInterAttempt;
    // The waits are 3 seconds after the first failure and 9 after every later one, until a load
    // succeeds and resets the count.
    const double delay = std::pow(3.0, std::min(2, retryMaxInterAttempt));
    After(delay, [this] { LoadInterstitial(); });
    Log::Info("OnInterstitialFailedEvent " + error.message);
  });
  subscriptions.Add(notices.displayFailed,
                    [this](const platform::AdInfo&, const platform::AdError&) { LoadInterstitial(); });
  subscriptions.Add(notices.hidden, [this](const platform::AdInfo&) { LoadInterstitial(); });
  LoadInterstitial();
}

void AdmobManager::InitializeBannerAds() {
  subscriptions.Add(mediation->banner.loaded, [this](const platform::AdInfo&) {
    // Must be set before the call below, since ShowMaxBanner does nothing while the flag is false.
    isMaxBannerLoaded = true;
    ShowMaxBanner();
  });
  mediation->CreateView(maxBannerID, platform::AdViewPosition::BottomCenter);
  mediation->SetViewBackground(maxBannerID, platform::Color(0, 0, 0, 1));
}

void AdmobManager::InitializeMRecAds() {
  subscriptions.Add(mediation->mrec.loaded, [this](const platform::AdInfo&) {
    isMRecAdLoaded = true;
    // A fresh MREC never stays up by itself; the banner comes back.
    HideMRecAds();
  });
  subscriptions.Add(mediation->mrec.loadFailed, [](const platform::AdInfo&, const platform::AdError&) {
    // The unit id is a secret of the account and stays out of the log file.
    Log::Info("OnMRecAdLoadFailedEvent (MREC unit)");
  });
  mediation->CreateView(maxNativeID, platform::AdViewPosition::BottomCenter);
}

void AdmobManager::LoadRewardedAd() {
  if (mediation) mediation->Load(maxRewardID);
}

void AdmobManager::LoadInterstitial() {
  if (mediation) mediation->Load(maxInterstitalID);
}

void AdmobManager::LoadAppOpen() {
  if (mediation) mediation->Load(maxOpenID);
}

// Asks the direct unit first, then the mediation service, and calls fail at once when neither has
// an ad. The direct unit gets both callbacks itself; on the mediation path the completion waits in
// _callback for the rewardReceived handler.
void AdmobManager::ShowReward(std::function<void()> complete, std::function<void()> fail,
                              const std::string& placement) {
  // One completion per request, whichever path pays it and whatever notices follow.
  if (complete) {
    // Copying a std::function copies the lambda but not the bool behind the shared pointer. The
    // copy in _callback and the one given to the direct unit therefore share one paid flag, and
    // the second to run does nothing.
    complete = [paid = std::make_shared<bool>(false), complete = std::move(complete)] {
      if (*paid) return;
      *paid = true;
      complete();
    };
  }
  // Copied rather than moved, because the direct path below still needs complete. Each request
  // replaces the completion of the one before.
  _callback = complete;
  AdmobReward* direct = reward.Get();
  if (direct && direct->IsRewardedAdReady()) {
    direct->ShowRewardedAd(std::move(complete), std::move(fail), placement);
    return;
  }
  if (mediation && mediation->IsReady(maxRewardID)) {
    mediation->Show(maxRewardID, placement);
    if (AnalyticsService* analytics = AnalyticsService::instance) analytics->LogEventAdsReward(placement);
    return;
  }
  if (fail) fail();
}

// Tests the same two sources in the same order as ShowReward, so a true result means that
// ShowReward would find an ad at that moment.
bool AdmobManager::isRewardAvalible() {
  const AdmobReward* direct = reward.Get();
  if (direct && direct->IsRewardedAdReady()) return true;
  return mediation && mediation->IsReady(maxRewardID);
}

// A request inside the gap or below level 3 returns before anything changes, so it does not
// lengthen the gap.
void AdmobManager::ShowInter(const std::string& placement, std::function<void()> action) {
  if (!interAvailable || PlayerPrefSave::LevelCurrent() < kInterLevel) return;
  Log::Debug("Show inter");
  // The gap restarts here, even when no ad turns out to be ready.
  interAvailable = false;
  // Update reopens the gap once more than timeInter seconds have passed. With the default 60, a
  // request at 100 s blocks others until the first frame after 160 s.
  timeTemp = Now();
  AdmobInter* direct = inter.Get();
  if (direct && direct->CheckCanShow()) {
    direct->ShowAd(placement, std::move(action));
  } else if (mediation && mediation->IsReady(maxInterstitalID)) {
    mediation->Show(maxInterstitalID, placement);
    // AnalyticManager's version of this event also raises the saved ad count through
    // OnSaveAdsCount.
    if (AnalyticsService* analytics = AnalyticsService::instance) analytics->LogEventAdsInter("showInterstitialMax");
  }
}

bool AdmobManager::isInterAvalible() {
  const AdmobInter* direct = inter.Get();
  if (direct && direct->CheckCanShow()) return true;
  return mediation && mediation->IsReady(maxInterstitalID);
}

// Applies neither the level rule nor the gap of ShowInter, and leaves timeTemp as it was.
void AdmobManager::ShowMaxInterstitialAd(std::function<void()>) {
  if (mediation && mediation->IsReady(maxInterstitalID)) mediation->Show(maxInterstitalID);
  Log::Debug("ShowInterstitialAd");
}

void AdmobManager::ShowMRecAds() {
  // A repeated call restarts the two-second wait instead of queuing a second show.
  pendingMRec.Stop();
  pendingMRec = After(2, [this] {
    // Both views are created at the bottom centre, so the banner is hidden before the MREC is
    // shown.
    HideMaxBanner();
    // Level and load state are read when the timer fires, so a level gained or an ad loaded during
    // the wait still counts.
    if (PlayerPrefSave::LevelCurrent() >= kInterLevel && isMRecAdLoaded && mediation) mediation->Show(maxNativeID);
    Log::Debug("ShowMRecAds");
  });
}

// Also cancels a show that is still waiting, so a hide within two seconds of ShowMRecAds keeps the
// MREC from appearing.
void AdmobManager::HideMRecAds() {
  pendingMRec.Stop();
  if (mediation) mediation->Hide(maxNativeID);
  ShowMaxBanner();
  Log::Debug("HideMRecAds");
}

void AdmobManager::ShowMaxBanner() {
  if (mediation && isMaxBannerLoaded) mediation->Show(maxBannerID);
}

void AdmobManager::HideMaxBanner() {
  if (mediation) mediation->Hide(maxBannerID);
}

// Shows a ready app-open ad or requests one, never both in one call. A load that failed earlier is
// thus tried again on the next return to the game. Before Start has found the service, mediation
// is null and the call does nothing.
void AdmobManager::ShowAdIfReady() {
  if (!mediation) return;
  if (mediation->IsReady(maxOpenID)) {
    mediation->Show(maxOpenID);
    if (AnalyticsService* analytics = AnalyticsService::instance) analytics->LogEventAdsOpen();
  } else {
    LoadAppOpen();
  }
}

void AdmobManager::OnApplicationPause(bool paused) {
  if (!paused) ShowAdIfReady();
}

// AnalyticManager calls this for each interstitial and rewarded event, but not for app-open ones.
// Saving at once keeps the total if the app is closed soon after.
void AdmobManager::OnSaveAdsCount() {
  ++_totalAdsCount;
  platform::PlayerPrefs::SetInt("sum_count_", _totalAdsCount);
  platform::PlayerPrefs::Save();
}

bool AdmobManager::isVideoCountMeet(int param) {
  // With the limit of 10, param 1 asks for at least 10 counted ads and param 2 for 20. The install
  // age must then be above 1200 seconds; exactly 1200 does not pass.
  if (_totalAdsCount < param * AD_COUNT_LIMIT) return false;
  return AnalyticManager::instance && AnalyticManager::instance->GetInstallTimeSeconds() > kQualifyingInstallAge;
}

void AdmobManager::Update() {
  const float now = Now();
  // Stands before the level check so that the gap also runs out for players below the idle level.
  if (!interAvailable && now - timeTemp > timeInter) interAvailable = true;
  if (PlayerPrefSave::LevelCurrent() < kIdleLevel) return;
  // Idle time is measured from the last release, so the countdown cannot start until the player
  // has touched the screen at least once.
  if (platform::Input::PointerUp()) {
    timeTempNotAction = now;
    isStopAction = true;
  }
  if (platform::Input::PointerDown() || platform::Input::PointerHeld()) {
    isStopAction = false;
  } else if (isStopAction && now - timeTempNotAction > timeNotAction) {
    // Cleared before the ad check, so each idle spell gets a single try; the next one needs a new
    // touch and release. With the default 40, a release at 100 s leads here on the first frame
    // after 140 s.
    isStopAction = false;
    if (isInterAvalible()) StartCountDown();
  }
}

void AdmobManager::StartCountDown() {
  countdownRunning = true;
  const float start = Now();
  platform::GameObject* badge = objTimeReady.Get();
  platform::GameObject* labelObject = badge ? badge->GetChild(0) : nullptr;
  platform::GameObject* fillObject = badge ? badge->GetChild(1) : nullptr;
  platform::Text* label = labelObject ? labelObject->GetComponent<platform::Text>() : nullptr;
  platform::Image* fill = fillObject ? fillObject->GetComponent<platform::Image>() : nullptr;
  platform::Handle<AdmobManager> self(this);
  const platform::Handle<platform::GameObject> badgeHandle(badge);
  // Shared by the plain timer and the tween. The tween works on the badge's fill image and could
  // finish after the manager or the badge is gone, so both are looked up through handles at that
  // point.
  auto finish = [self, badgeHandle] {
    AdmobManager* manager = self.Get();
    if (!manager) return;
    if (platform::GameObject* shown = badgeHandle.Get()) shown->SetActive(false);
    manager->countdownRunning = false;
    // Level and gap are checked again inside ShowInter, which may still refuse the ad here.
    manager->ShowInter("CountDownInter", nullptr);
    // A touch released during the countdown has armed the idle detector again; its wait then runs
    // from this moment, not from that release.
    manager->timeTempNotAction = Now();
  };
  // The fill image is required because its tween times the badge path. A missing label only leaves
  // out the digits.
  if (!badge || !fill) {
    // Without the badge the interstitial still waits out the countdown.
    After(kCountDownSeconds, finish);
    return;
  }
  badge->SetActive(true);
  fill->fillAmount = 1;
  if (label) label->text = std::to_string(static_cast<int>(kCountDownSeconds));
  const platform::Handle<platform::Text> labelHandle(label);
  platform::DOFillAmount(*fill, 0, kCountDownSeconds)
      ->SetEase(platform::Ease::Linear)
      ->OnUpdate([labelHandle, start] {
        if (platform::Text* text = labelHandle.Get()) {
          // Whole elapsed seconds are subtracted: 0.4 s in gives 5 - 0 = 5, and 3.7 s in gives 5 -
          // 3 = 2. At 5 s the result would be 0, which the line below raises to 1.
          const int left = static_cast<int>(kCountDownSeconds) - static_cast<int>(Now() - start);
          text->text = std::to_string(std::max(1, left));
        }
      })
      ->OnComplete(finish);
}

void AdmobManager::FixedUpdate() {
  _timeInterval += platform::Time::fixedDeltaTime();
  if (_timeInterval <= kRainInterval) return;
  // Reset to zero rather than reduced by the interval, so the small overshoot past 90 seconds is
  // dropped.
  _timeInterval = 0;
  // An event goes out at the end of every interval. OnRewardRain needs level 5 and a rewarded ad
  // ready now; otherwise OnActiveRainvfx is posted.
  const bool offer = PlayerPrefSave::LevelCurrent() >= kRainLevel && isRewardAvalible();
  Observer::EventDispatcher::Instance().PostEvent(offer ? Observer::EventID::OnRewardRain
                                                        : Observer::EventID::OnActiveRainvfx);
}
