// Records and notices shared by the simulated ad services: formats, ad info, errors, revenue.
#pragma once

#include <string>

#include "platform/Math.h"
#include "platform/services/Notice.h"

namespace platform {

enum class AdFormat { Rewarded, Interstitial, AppOpen, Banner, MRec };

// "rewarded", "interstitial", "app-open", "banner", "MREC": the words log lines use instead of ids.
const char* AdFormatName(AdFormat format);
// Banners and MRECs are views that stay on the screen; the others take the whole screen.
inline bool IsFullScreen(AdFormat format) { return format != AdFormat::Banner && format != AdFormat::MRec; }

enum class AdErrorCode {
  NotInitialised,  // asked before Initialise
  UnknownUnit,     // the ad unit id is not one of the service's units
  NoFill,          // the network had no ad to give
  AlreadyLoading,  // a load of this unit is under way
  NotReady,        // show asked with no loaded ad
  AlreadyShowing,  // another full-screen ad is on the screen
  DisplayFailed,   // the loaded ad could not be presented
  Simulated,       // forced by a test or simulation hook
};

struct AdError {
  AdErrorCode code = AdErrorCode::Simulated;
  std::string message;
};

// What a notice says about the ad it concerns.
struct AdInfo {
  std::string adUnitId;
  AdFormat format = AdFormat::Rewarded;
  std::string networkName;   // the (simulated) demand source that filled the ad
  std::string placement;     // as given to Show; empty for loads and views
  double revenue = 0;        // USD per impression
  std::string responseInfo;  // a response id as networks report it on load
};

struct AdRevenue {
  double value = 0;
  std::string currencyCode = "USD";
  std::string precision = "estimated";
};

struct AdReward {
  std::string label = "reward";
  int amount = 1;
};

// Every notice an ad unit can raise; a service holds one set per format and raises only those
// that apply to it (rewardReceived for rewarded ads only; displayed/hidden for full-screen ones).
struct AdNotices {
  Notice<const AdInfo&> loaded;
  Notice<const AdInfo&, const AdError&> loadFailed;
  Notice<const AdInfo&> displayed;
  Notice<const AdInfo&, const AdError&> displayFailed;
  Notice<const AdInfo&> hidden;
  Notice<const AdInfo&, const AdReward&> rewardReceived;
  Notice<const AdInfo&, const AdRevenue&> paid;
  Notice<const AdInfo&> impression;
};

enum class AdViewPosition { BottomCenter, TopCenter, Centered };

// A full-screen ad on the screen, as the window draws its card.
struct ShowingAdState {
  AdFormat format = AdFormat::Rewarded;
  std::string serviceName;  // "Ad mediation" or "Ad network"
  std::string networkName;
  std::string placement;
  double lengthSeconds = 0;
  double elapsedSeconds = 0;
  double remainingSeconds = 0;   // counts down to 0 and stays there
  bool canClose = false;         // the close button may be pressed now
  double closableInSeconds = 0;  // until the close button may be pressed (0 once it may)
  bool rewardEarned = false;     // rewarded ad watched to the end: closing grants the reward
};

// A banner or MREC view, as the window draws it.
struct AdViewState {
  AdFormat format = AdFormat::Banner;
  std::string serviceName;
  std::string networkName;
  AdViewPosition position = AdViewPosition::BottomCenter;
  Color background = Color(0, 0, 0, 0);
  int widthDp = 320;  // 320 x 50 banners, 300 x 250 MRECs, in density-independent pixels
  int heightDp = 50;
  bool loaded = false;
  bool visible = false;  // asked to show; drawn only once loaded as well
};

}  // namespace platform
