// The direct interstitial unit: load, show, and the close action.
#include "monetisation/AdmobInter.h"

#include "core/GameServices.h"
#include "platform/Log.h"
#include "platform/services/ServiceHub.h"

using platform::Log;

namespace {

// Holds one loaded full-screen ad ready and shows it with the game's sound paused. The loaded
// notice fills interstitialAd, and ShowAd empties it and starts the ad. The hidden or
// displayFailed notice then requests the next ad and resumes the sound. Until the ad closes, the
// caller's action waits in actionClose.
void MuteGame(bool mute) {
  if (AudioService* audio = AudioService::instance) {
    if (mute) {
      audio->PauseAllSound();
    } else {
      audio->ContinueAllSound();
    }
  }
}

}  // namespace

AdmobInter::AdmobInter(const AdUnitIds& ids)
    : isTest(ids.isTest),
      _idtest(ids.test),
      _adUnitIdAndroid(ids.android),
      _adUnitIdIos(ids.ios),
      Ad_Unit(ids.Chosen()) {}

void AdmobInter::Start() {
  platform::ServiceHub* hub = platform::ServiceHub::Find();
  if (!hub) return;
  network = &hub->adNetwork();
  platform::AdNotices& notices = network->interstitial;
  subscriptions.Add(notices.loaded, [this](const platform::AdInfo& info) {
    Log::Debug("Interstitial ad loaded with response : " + info.responseInfo);
    interstitialAd = info;
  });
  subscriptions.Add(notices.loadFailed, [](const platform::AdInfo&, const platform::AdError& error) {
    Log::Info("interstitial ad failed to load an ad with error : " + error.message);
  });
  subscriptions.Add(notices.paid, [](const platform::AdInfo&, const platform::AdRevenue& revenue) {
    Log::Debug("Interstitial ad paid " + std::to_string(revenue.value) + " " + revenue.currencyCode + ".");
  });
  subscriptions.Add(notices.impression,
                    [](const platform::AdInfo&) { Log::Debug("Interstitial ad recorded an impression."); });
  subscriptions.Add(notices.displayed,
                    [](const platform::AdInfo&) { Log::Debug("Interstitial ad full screen content opened."); });
  subscriptions.Add(notices.hidden, [this](const platform::AdInfo&) {
    Log::Debug("Interstitial ad full screen content closed.");
    // The next ad is asked for before the caller hears of the close.
    LoadInterstitialAd();
    if (actionClose) {
      // Moved out and cleared before it runs, so an action that calls ShowAd can store a new one
      // without losing it afterwards.
      const std::function<void()> action = std::move(actionClose);
      actionClose = nullptr;
      action();
    }
    MuteGame(false);
  });
  subscriptions.Add(notices.displayFailed, [this](const platform::AdInfo&, const platform::AdError& error) {
    Log::Info("Interstitial ad failed to open full screen content with error : " + error.message);
    LoadInterstitialAd();
    MuteGame(false);
  });
  // Comes last so that the handlers are in place when the first load is answered.
  LoadInterstitialAd();
}

void AdmobInter::OnDestroy() { subscriptions.Clear(); }

void AdmobInter::LoadInterstitialAd() {
  if (!network) return;
  // An ad still held is released before the new request. After a show the slot is already empty,
  // so this step is skipped.
  if (interstitialAd) {
    network->Destroy(Ad_Unit);
    interstitialAd.reset();
  }
  Log::Debug("Loading the interstitial ad.");
  network->Load(Ad_Unit);
}

// The network must have been found in Start, an ad must have loaded since the last show or reload,
// and the network itself must agree.
bool AdmobInter::CheckCanShow() const { return network && interstitialAd && network->CanShow(Ad_Unit); }

void AdmobInter::ShowAd(const std::string& _place, std::function<void()> onClose) {
  if (CheckCanShow()) {
    MuteGame(true);
    // Stored before Show, so the hidden notice finds it however soon it arrives.
    actionClose = std::move(onClose);
    Log::Debug("Showing interstitial ad.");
    // Marks the ad as used: another ShowAd is refused until a new loaded notice comes in.
    interstitialAd.reset();
    network->Show(Ad_Unit, _place);
    if (AnalyticsService* analytics = AnalyticsService::instance) analytics->LogEventAdsInter(_place);
  } else {
    MuteGame(false);
    Log::Info("Interstitial ad is not ready yet.");
  }
}
