// The direct banner: its view, its load and its log lines.
#include "monetisation/AdmobBanner.h"

#include "platform/Log.h"
#include "platform/services/ServiceHub.h"

using platform::Log;

// Manages one banner view for the unit id chosen at construction and logs what the network
// reports. LoadAd creates the view if there is none, then requests an ad. CreateBannerView shows
// the view and attaches the log handlers, and DestroyAd drops both, so a later LoadAd starts
// afresh. The network is looked up on each call; without a service hub no view is made and no ad
// is requested.
AdmobBanner::AdmobBanner(const AdUnitIds& ids)
    : isTest(ids.isTest),
      _idtest(ids.test),
      _adUnitIdAndroid(ids.android),
      _adUnitIdIos(ids.ios),
      Ad_Unit(ids.Chosen()) {}

platform::AdNetworkService* AdmobBanner::Network() {
  platform::ServiceHub* hub = platform::ServiceHub::Find();
  return hub ? &hub->adNetwork() : nullptr;
}

void AdmobBanner::OnDestroy() { subscriptions.Clear(); }

void AdmobBanner::LoadAd() {
  platform::AdNetworkService* network = Network();
  if (!network) return;
  if (!_bannerView) CreateBannerView();
  Log::Debug("Loading banner ad.");
  network->Load(Ad_Unit);
}

void AdmobBanner::CreateBannerView() {
  platform::AdNetworkService* network = Network();
  if (!network) return;
  Log::Debug("Creating banner view");
  // Drops an earlier view together with its handlers; otherwise a second call would log each
  // notice twice. With no view yet it returns at once.
  DestroyAd();
  network->CreateView(Ad_Unit, platform::AdViewPosition::BottomCenter);
  network->Show(Ad_Unit);
  _bannerView = true;
  platform::AdNotices& notices = network->banner;
  subscriptions.Add(notices.loaded, [](const platform::AdInfo& info) {
    Log::Debug("Banner view loaded an ad with response : " + info.responseInfo);
  });
  subscriptions.Add(notices.loadFailed, [](const platform::AdInfo&, const platform::AdError& error) {
    Log::Info("Banner view failed to load an ad with error : " + error.message);
  });
  subscriptions.Add(notices.paid, [](const platform::AdInfo&, const platform::AdRevenue& revenue) {
    Log::Debug("Banner view paid " + std::to_string(revenue.value) + " " + revenue.currencyCode + ".");
  });
  subscriptions.Add(notices.impression,
                    [](const platform::AdInfo&) { Log::Debug("Banner view recorded an impression."); });
  subscriptions.Add(notices.displayed,
                    [](const platform::AdInfo&) { Log::Debug("Banner view full screen content opened."); });
  subscriptions.Add(notices.hidden,
                    [](const platform::AdInfo&) { Log::Debug("Banner view full screen content closed."); });
}

void AdmobBanner::DestroyAd() {
  if (!_bannerView) return;
  Log::Debug("Destroying banner ad.");
  if (platform::AdNetworkService* network = Network()) network->Destroy(Ad_Unit);
  // Runs even when the network is not found, so the handlers and the flag are reset either way.
  subscriptions.Clear();
  _bannerView = false;
}
