// The full-screen ad slot: countdown on real time, close rules, end of the ad.
#include "platform/services/AdScreen.h"

#include <algorithm>

namespace platform {
namespace {
// Clock steps are sums of frame lengths; an ad closed on the frame it ends counts as watched.
constexpr double kSlack = 1e-6;
}  // namespace

AdScreen::AdScreen(ServiceQueue& queue) : queue(queue) {}

bool AdScreen::Begin(Presentation presentation, EndAction onEnd, double autoCloseAfter) {
  if (showing) return false;
  showing = std::move(presentation);
  startTime = queue.Now();
  endAction = std::move(onEnd);
  autoClose = 0;
  if (autoCloseAfter >= 0) {
    const bool watched = autoCloseAfter + kSlack >= showing->lengthSeconds;
    autoClose = queue.PostAfter(autoCloseAfter, [this, watched] {
      autoClose = 0;
      End(watched);
    });
  }
  return true;
}

double AdScreen::Elapsed() const { return std::max(0.0, queue.Now() - startTime); }

std::optional<ShowingAdState> AdScreen::CurrentAd() const {
  if (!showing) return std::nullopt;
  ShowingAdState state;
  state.format = showing->format;
  state.serviceName = showing->serviceName;
  state.networkName = showing->networkName;
  state.placement = showing->placement;
  state.lengthSeconds = showing->lengthSeconds;
  state.elapsedSeconds = Elapsed();
  state.remainingSeconds = std::max(0.0, showing->lengthSeconds - state.elapsedSeconds);
  const bool atEnd = state.elapsedSeconds + kSlack >= showing->lengthSeconds;
  const bool skippable = showing->skipAfterSeconds >= 0 && state.elapsedSeconds + kSlack >= showing->skipAfterSeconds;
  state.canClose = atEnd || skippable;
  const double closeAt = showing->skipAfterSeconds >= 0 ? std::min(showing->skipAfterSeconds, showing->lengthSeconds)
                                                        : showing->lengthSeconds;
  state.closableInSeconds = state.canClose ? 0 : std::max(0.0, closeAt - state.elapsedSeconds);
  state.rewardEarned = showing->format == AdFormat::Rewarded && atEnd;
  return state;
}

bool AdScreen::CloseCurrentAd() {
  const std::optional<ShowingAdState> state = CurrentAd();
  if (!state || !state->canClose) return false;
  End(state->elapsedSeconds + kSlack >= state->lengthSeconds);
  return true;
}

bool AdScreen::FinishCurrentAd() {
  if (!showing) return false;
  End(true);
  return true;
}

void AdScreen::End(bool watchedToEnd) {
  if (autoClose) queue.Cancel(autoClose);
  autoClose = 0;
  showing.reset();
  // The slot is free before the owner hears of the end, so its handlers may show the next ad.
  EndAction action = std::move(endAction);
  endAction = nullptr;
  if (action) action(watchedToEnd);
}

}  // namespace platform
