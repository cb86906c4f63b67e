// The direct app-open unit: load, freshness, and the show on coming back to the foreground.
#include "monetisation/AdmobOpenApp.h"

#include "core/GameServices.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/services/ServiceHub.h"

using platform::Log;

AdmobOpenApp::AdmobOpenApp(const AdUnitIds& ids)
    : isTest(ids.isTest),
      _idtest(ids.test),
      AD_UNIT_ID_Android(ids.android),
      AD_UNIT_ID_IOS(ids.ios),
      Ad_Unit(ids.Chosen()) {}

void AdmobOpenApp::Start() {
  platform::ServiceHub* hub = platform::ServiceHub::Find();
  if (!hub) return;
  network = &hub->adNetwork();
  // The handlers are attached before the first LoadAd at the end of this method, so its result
  // cannot be missed.
  subscriptions.Add(network->appStateChanged, [this](bool foreground) { OnAppStateChanged(foreground); });
  platform::AdNotices& notices = network->appOpen;
  subscriptions.Add(notices.loaded, [this](const platform::AdInfo& info) {
    ad = info;
    // Stored together with the ad, because IsAdAvailable judges the ad's age by this time.
    loadTime = platform::Engine::Current().wallClock().Now();
  });
  subscriptions.Add(notices.loadFailed, [](const platform::AdInfo&, const platform::AdError& error) {
    Log::Debug("Failed to load the ad. (reason: " + error.message + ")");
  });
  subscriptions.Add(notices.displayed, [this](const platform::AdInfo&) {
    Log::Debug("Displayed app open ad");
    isShowingAd = true;
  });
  subscriptions.Add(notices.hidden, [this](const platform::AdInfo&) {
    Log::Debug("Closed app open ad");
    ad.reset();
    isShowingAd = false;
    LoadAd();
  });
  // ShowAdIfAvailable sets isShowingAd when it asks for the show. Without the reset here, one
  // failed show would block all later ones.
  subscriptions.Add(notices.displayFailed, [this](const platform::AdInfo&, const platform::AdError& error) {
    Log::Debug("Failed to present the ad (reason: " + error.message + ")");
    ad.reset();
    isShowingAd = false;
    LoadAd();
  });
  subscriptions.Add(notices.impression, [](const platform::AdInfo&) { Log::Debug("Recorded ad impression"); });
  subscriptions.Add(notices.paid, [](const platform::AdInfo&, const platform::AdRevenue& revenue) {
    Log::Debug("Received paid event. (currency: " + revenue.currencyCode + ", value: " + std::to_string(revenue.value));
  });
  LoadAd();
}

// Each handler that captures this would otherwise be called on a destroyed object.
void AdmobOpenApp::OnDestroy() { subscriptions.Clear(); }

bool AdmobOpenApp::IsAdAvailable() const {
  if (!ad) return false;
  // The comparison is strict: an ad loaded at 08:00 can be shown until just before 12:00, and at
  // 12:00 it is too old.
  return platform::Engine::Current().wallClock().Now() - loadTime < kFreshness;
}

void AdmobOpenApp::LoadAd() {
  if (network) network->Load(Ad_Unit);
}

void AdmobOpenApp::OnAppStateChanged(bool foreground) {
  Log::Debug(std::string("App State is ") + (foreground ? "Foreground" : "Background"));
  if (foreground) ShowAdIfAvailable();
}

void AdmobOpenApp::ShowAdIfAvailable() {
  // Returns quietly with no network, no fresh ad, or a show already under way, so it may be called
  // on every return to the foreground.
  if (!network || !IsAdAvailable() || isShowingAd) return;
  // Counted as showing from the request on, so a second return before it is up shows nothing.
  isShowingAd = true;
  network->Show(Ad_Unit);
  // Logged when the show is requested, not when the ad appears. AnalyticManager does not add this
  // event to the saved ad count.
  if (AnalyticsService* analytics = AnalyticsService::instance) analytics->LogEventAdsOpen();
}
