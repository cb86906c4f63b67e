// The direct rewarded unit: load, show, and the completion after the ad closes.
#include "monetisation/AdmobReward.h"

#include "core/GameServices.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/services/ServiceHub.h"

using platform::Log;

namespace {

// ShowRewardedAd mutes just before the show, and the hidden and displayFailed handlers unmute, so
// each way a show ends must bring the sound back. Without an audio service nothing happens.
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

AdmobReward::AdmobReward(const AdUnitIds& ids)
    : isTest(ids.isTest),
      _idtest(ids.test),
      _adUnitIdAndroid(ids.android),
      _adUnitIdIOS(ids.ios),
      Ad_Unit(ids.Chosen()) {}

void AdmobReward::Start() {
  platform::ServiceHub* hub = platform::ServiceHub::Find();
  if (!hub) return;
  network = &hub->adNetwork();
  platform::AdNotices& notices = network->rewarded;
  // Notices of this format concern this unit only: it is the network's one rewarded unit.
  subscriptions.Add(notices.loaded, [this](const platform::AdInfo& info) {
    Log::Debug("Rewarded ad loaded with response : " + info.responseInfo);
    rewardedAd = info;
  });
  subscriptions.Add(notices.loadFailed, [](const platform::AdInfo&, const platform::AdError& error) {
    Log::Info("Rewarded ad failed to load an ad with error : " + error.message);
  });
  subscriptions.Add(notices.paid, [](const platform::AdInfo&, const platform::AdRevenue& revenue) {
    Log::Debug("Rewarded ad paid " + std::to_string(revenue.value) + " " + revenue.currencyCode + ".");
  });
  subscriptions.Add(notices.impression,
                    [](const platform::AdInfo&) { Log::Debug("Rewarded ad recorded an impression."); });
  subscriptions.Add(notices.displayed,
                    [](const platform::AdInfo&) { Log::Debug("Rewarded ad full screen content opened."); });
  subscriptions.Add(notices.rewardReceived, [](const platform::AdInfo&, const platform::AdReward& reward) {
    Log::Debug("Rewarded ad rewarded the user. Type: " + reward.label + ", amount: " + std::to_string(reward.amount) +
               ".");
  });
  subscriptions.Add(notices.hidden, [this](const platform::AdInfo&) {
    Log::Debug("Rewarded ad full screen content closed.");
    // The flag was set when the show was requested, not by the rewardReceived notice, which is
    // only logged.
    if (isReceivedReward) {
      // Cleared before the timer is set, so one show schedules one completion even if another
      // hidden notice arrives.
      isReceivedReward = false;
      platform::Handle<AdmobReward> self(this);
      platform::Engine::Current().timers.After(
          0.5,
          [self] {
            if (AdmobReward* unit = self.Get()) unit->DelayReward();
          },
          gameObject());
    }
    MuteGame(false);
    // The next load starts without waiting for the half-second completion. ShowRewardedAd has
    // already emptied rewardedAd, so normally there is nothing to destroy first.
    LoadRewardedAd();
  });
  subscriptions.Add(notices.displayFailed, [this](const platform::AdInfo&, const platform::AdError& error) {
    Log::Info("Rewarded ad failed to open full screen content with error : " + error.message);
    LoadRewardedAd();
    // Runs the fail callback stored by the latest ShowRewardedAd call; it may be empty, hence the
    // test.
    if (fail) fail();
    MuteGame(false);
  });
  LoadRewardedAd();
}

void AdmobReward::OnDestroy() { subscriptions.Clear(); }

void AdmobReward::LoadRewardedAd() {
  if (!network) return;
  // An ad still held is destroyed before a new one is requested, which keeps the unit to one ad at
  // a time.
  if (rewardedAd) {
    network->Destroy(Ad_Unit);
    rewardedAd.reset();
  }
  Log::Debug("Loading the rewarded ad.");
  network->Load(Ad_Unit);
}

// Needs both this unit's own record of a loaded ad and the network's word that it can still be
// shown.
bool AdmobReward::IsRewardedAdReady() const { return network && rewardedAd && network->CanShow(Ad_Unit); }

void AdmobReward::ShowRewardedAd(std::function<void()> _complete, std::function<void()> _fail,
                                 const std::string& _place) {
  // Both callbacks are stored before the readiness test because the handlers and DelayReward read
  // them from the members later, and the else branch uses fail at once.
  complete = std::move(_complete);
  fail = std::move(_fail);
  if (IsRewardedAdReady()) {
    if (AnalyticsService* analytics = AnalyticsService::instance) analytics->LogEventAdsReward(_place);
    isReceivedReward = true;
    MuteGame(true);
    // The ad is used up by showing it; the next one is loaded when it closes.
    rewardedAd.reset();
    network->Show(Ad_Unit, _place);
  } else {
    if (fail) fail();
    MuteGame(false);
  }
}

// Runs whichever completion is stored when the timer fires and leaves it in place. For requests
// from AdmobManager::ShowReward, the shared paid flag keeps a second run from paying again.
void AdmobReward::DelayReward() {
  if (complete) complete();
}
