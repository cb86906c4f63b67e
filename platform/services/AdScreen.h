// The one full-screen ad slot of the device: the ad on it, its countdown and its close button.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/services/AdTypes.h"
#include "platform/services/ServiceQueue.h"

namespace platform {

// Both ad services present through this slot, so only one full-screen ad is up at a time. The
// window draws CurrentAd() as a card and calls CloseCurrentAd() from its close button.
class AdScreen {
 public:
  struct Presentation {
    AdFormat format = AdFormat::Interstitial;
    std::string serviceName;
    std::string networkName;
    std::string placement;
    double lengthSeconds = 0;
    double skipAfterSeconds = -1;  // < 0: closable only at the end
  };
  // Told how the ad ended: watched to its end, or closed before.
  using EndAction = std::function<void(bool watchedToEnd)>;

  explicit AdScreen(ServiceQueue& queue);
  AdScreen(const AdScreen&) = delete;
  AdScreen& operator=(const AdScreen&) = delete;

  // Puts the ad up now; with autoCloseAfter >= 0 the simulated viewer closes it that many real
  // seconds later. False (and nothing changes) while another ad is up.
  bool Begin(Presentation presentation, EndAction onEnd, double autoCloseAfter = -1);
  bool IsShowing() const { return showing.has_value(); }
  std::optional<ShowingAdState> CurrentAd() const;

  // The close button: ends the ad if it may be closed now (reward only if watched to the end).
  bool CloseCurrentAd();
  // Test and simulation hook: the ad counts as watched to its end and closes at once.
  bool FinishCurrentAd();

 private:
  double Elapsed() const;
  void End(bool watchedToEnd);

  ServiceQueue& queue;
  std::optional<Presentation> showing;
  double startTime = 0;
  EndAction endAction;
  ServiceQueue::Ticket autoClose = 0;
};

}  // namespace platform
