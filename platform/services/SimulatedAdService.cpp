// Loads, shows and views of a simulated ad service, every answer delivered at a later frame.
#include "platform/services/SimulatedAdService.h"

#include <algorithm>

#include "platform/Log.h"

namespace platform {
namespace {
// Plays an ad service with one Unit per configured format, which moves between Empty, Loading and
// Ready. Load checks the request, StartLoad settles the outcome by dice or by a forced result, and
// FinishLoad applies it after the latency. Show then passes a full-screen ad to the AdScreen,
// which uses it up, or makes a banner or MREC view visible, which keeps its ad. Listeners are
// called from actions run by the ServiceQueue, not inside the caller's request. Those actions hold
// pointers to this object and its units, so the service must still exist when they run.
const char* kDefaultNetwork = "Simulated Network";
}  // namespace

// In the body the plain name traits means the parameter, which has been moved from by then, so the
// member is reached through this->.
SimulatedAdService::SimulatedAdService(ServiceQueue& queue, AdScreen& screen, AdServiceSettings settings, Traits traits)
    : queue(queue), screen(screen), config(std::move(settings)), traits(std::move(traits)) {
  for (const auto& [format, unitSettings] : config.units) {
    Unit& unit = units[format];
    unit.format = format;
    unit.settings = unitSettings;
    unit.view.format = format;
    unit.view.serviceName = this->traits.serviceName;
    if (format == AdFormat::MRec) {
      unit.view.widthDp = 300;
      unit.view.heightDp = 250;
    }
  }
}

AdNotices& SimulatedAdService::Notices(AdFormat format) {
  switch (format) {
    case AdFormat::Rewarded: return rewarded;
    case AdFormat::Interstitial: return interstitial;
    case AdFormat::AppOpen: return appOpen;
    case AdFormat::Banner: return banner;
    case AdFormat::MRec: return mrec;
  }
  // Reached only for a value that is none of the enumerators; a reference has to be returned in
  // that case too.
  return rewarded;
}

void SimulatedAdService::LogLine(const std::string& text, bool info) const {
  const std::string line = traits.serviceName + ": " + text;
  if (info) {
    Log::Info(line);
  } else {
    Log::Debug(line);
  }
}

// Log lines name a unit by its format, which keeps its id out of the log.
std::string SimulatedAdService::UnitWords(const Unit& unit) const {
  return std::string(AdFormatName(unit.format)) + " unit";
}

// The asked flag is set at once and the finished one a frame later. Load tests the asked flag, so
// a load may follow directly after this call. When CanInitialise refuses, nothing is recorded and
// a later call can try again.
void SimulatedAdService::Initialise() {
  if (initialiseAsked) return;
  if (!CanInitialise()) return;
  initialiseAsked = true;
  LogLine("initialising", true);
  queue.Post([this] {
    initialisedNow = true;
    LogLine("initialised", true);
    initialised.Raise();
  });
}

SimulatedAdService::Unit* SimulatedAdService::Find(const std::string& adUnitId) {
  return const_cast<Unit*>(static_cast<const SimulatedAdService*>(this)->Find(adUnitId));
}

const SimulatedAdService::Unit* SimulatedAdService::Find(const std::string& adUnitId) const {
  // A unit without a test id holds an empty testId, so an empty request would otherwise match it.
  if (adUnitId.empty()) return nullptr;
  for (const auto& [format, unit] : units) {
    if (unit.settings.id == adUnitId || unit.settings.testId == adUnitId) return &unit;
  }
  return nullptr;
}

std::optional<AdFormat> SimulatedAdService::FormatOf(const std::string& adUnitId) const {
  const Unit* unit = Find(adUnitId);
  if (!unit) return std::nullopt;
  return unit->format;
}

// Reports the id the caller last used, so one who loads with the test id gets the test id back.
// Network and response come from heldInfo and are blank once the ad has been used up.
AdInfo SimulatedAdService::InfoFor(const Unit& unit) const {
  AdInfo info = unit.heldInfo;
  info.adUnitId = unit.askedId.empty() ? unit.settings.id : unit.askedId;
  info.format = unit.format;
  info.revenue = unit.settings.revenue;
  return info;
}

// Logs at once but raises the notice from the queue. The info is copied into the action, so
// changes to the unit before delivery do not alter what listeners hear.
void SimulatedAdService::PostFailure(Unit& unit, bool display, AdErrorCode code, const std::string& message,
                                     const AdInfo& info) {
  LogLine(UnitWords(unit) + (display ? " failed to display: " : " failed to load: ") + message);
  const AdError error{code, message};
  AdNotices& notices = Notices(unit.format);
  queue.Post([&notices, info, error, display] {
    if (display) {
      notices.displayFailed.Raise(info, error);
    } else {
      notices.loadFailed.Raise(info, error);
    }
  });
}

void SimulatedAdService::Load(const std::string& adUnitId) {
  Unit* unit = Find(adUnitId);
  if (!unit) {
    LogLine("load asked for an ad unit this account does not have", true);
    return;
  }
  // Set before the checks so that their failure notices carry this id.
  unit->askedId = adUnitId;
  if (!initialiseAsked) {
    PostFailure(*unit, false, AdErrorCode::NotInitialised, "the ad service is not initialised", InfoFor(*unit));
    return;
  }
  if (!IsFullScreen(unit->format) && !unit->viewExists) {
    PostFailure(*unit, false, AdErrorCode::NotReady, "the view has not been created", InfoFor(*unit));
    return;
  }
  // No extra notice is sent: the load under way answers for both calls, with the id of the latest
  // one.
  if (unit->held == Held::Loading) {
    LogLine(UnitWords(*unit) + " is already loading");
    return;
  }
  // Views skip this branch, so loading one again always fetches a new ad. Full-screen units do so
  // only where the traits say that a reload replaces the held ad.
  if (unit->held == Held::Ready && IsFullScreen(unit->format) && !traits.reloadReplacesHeldAd) {
    // The held ad stays; the caller hears once more that it is there.
    const AdInfo info = InfoFor(*unit);
    AdNotices& notices = Notices(unit->format);
    queue.Post([&notices, info] { notices.loaded.Raise(info); });
    return;
  }
  StartLoad(*unit);
}

void SimulatedAdService::StartLoad(Unit& unit) {
  // A retry still waiting would start a second load after this one. Ticket 0 stands for none, as
  // the queue counts from 1.
  if (unit.retryTicket) queue.Cancel(unit.retryTicket);
  unit.retryTicket = 0;
  unit.held = Held::Loading;
  // The view drops out of VisibleViews until the new ad arrives, though it stays marked visible.
  if (!IsFullScreen(unit.format)) unit.view.loaded = false;
  bool fills = queue.Chance(config.fillRate);
  std::string errorText = "No fill";
  bool forced = false;
  // A forced result overrides the dice and is used up by this load. The outcome is fixed here, not
  // at delivery, so ForceNextLoad called during the latency applies to the load after this one.
  if (auto it = forcedLoads.find(unit.format); it != forcedLoads.end()) {
    fills = it->second.fills;
    errorText = it->second.errorText;
    forced = true;
    forcedLoads.erase(it);
  }
  LogLine(UnitWords(unit) + " loading");
  Unit* target = &unit;
  unit.loadTicket = queue.PostAfter(config.loadLatencySeconds, [this, target, fills, errorText, forced] {
    target->loadTicket = 0;
    FinishLoad(*target, fills, errorText, forced);
  });
}

void SimulatedAdService::FinishLoad(Unit& unit, bool fills, const std::string& errorText, bool forced) {
  AdNotices& notices = Notices(unit.format);
  if (!fills) {
    unit.held = Held::Empty;
    LogLine(UnitWords(unit) + " failed to load: " + errorText);
    notices.loadFailed.Raise(InfoFor(unit), AdError{forced ? AdErrorCode::Simulated : AdErrorCode::NoFill, errorText});
    // Tested after the listeners have run, since one of them may have destroyed the view. The
    // action tests again when it fires, because the view may be gone or loading by then.
    if (!IsFullScreen(unit.format) && unit.viewExists && config.viewRetrySeconds > 0) {
      Unit* target = &unit;
      unit.retryTicket = queue.PostAfter(config.viewRetrySeconds, [this, target] {
        target->retryTicket = 0;
        if (target->viewExists && target->held != Held::Loading) StartLoad(*target);
      });
    }
    return;
  }
  // The unit is brought up to date before loaded is raised: listeners run inside this call, and
  // one that asks IsReady must already see the new ad.
  unit.held = Held::Ready;
  const std::vector<std::string>& names = config.networkNames;
  // Cutting off the fraction gives each name an equal share: with three names a draw of 1.7 picks
  // index 1. The min below covers a draw rounded up to the size itself. A single name costs no
  // draw.
  const size_t pick = names.size() > 1 ? static_cast<size_t>(queue.Uniform(0, static_cast<double>(names.size()))) : 0;
  unit.heldInfo.networkName = names.empty() ? kDefaultNetwork : names[std::min(pick, names.size() - 1)];
  unit.heldInfo.responseInfo = "response " + std::to_string(nextResponse++);
  LogLine(UnitWords(unit) + " loaded from " + unit.heldInfo.networkName);
  if (!IsFullScreen(unit.format)) unit.view.loaded = true;
  unit.view.networkName = unit.heldInfo.networkName;
  notices.loaded.Raise(InfoFor(unit));
  // A visible view shows its new ad at once; that counts as an impression.
  if (!IsFullScreen(unit.format) && unit.view.visible) PostViewImpression(unit);
}

// For a view this means it has an ad, whether or not it is visible, and showing it does not change
// that. A full-screen unit stops being ready once its ad is presented.
bool SimulatedAdService::IsReady(const std::string& adUnitId) const {
  const Unit* unit = Find(adUnitId);
  if (!unit) return false;
  if (!IsFullScreen(unit->format)) return unit->viewExists && unit->view.loaded;
  return unit->held == Held::Ready;
}

void SimulatedAdService::Show(const std::string& adUnitId, const std::string& placement) {
  Unit* unit = Find(adUnitId);
  if (!unit) {
    LogLine("show asked for an ad unit this account does not have", true);
    return;
  }
  unit->askedId = adUnitId;
  if (IsFullScreen(unit->format)) {
    ShowFullScreen(*unit, placement);
  } else {
    ShowView(*unit);
  }
}

void SimulatedAdService::ShowFullScreen(Unit& unit, const std::string& placement) {
  // Copied before heldInfo is cleared, so all notices of this showing still name the network the
  // ad came from.
  AdInfo info = InfoFor(unit);
  info.placement = placement;
  // This check and the next come before the ad is used up: with another ad on the screen, the held
  // one stays for a later attempt. A forced display failure is not spent by them either.
  if (unit.held != Held::Ready) {
    PostFailure(unit, true, AdErrorCode::NotReady, "no ad is ready to show", info);
    return;
  }
  if (screen.IsShowing()) {
    PostFailure(unit, true, AdErrorCode::AlreadyShowing, "another ad is on the screen", info);
    return;
  }
  // A presented ad is used up, whether it then shows or fails.
  unit.held = Held::Empty;
  unit.heldInfo = {};
  if (auto it = forcedDisplayFailures.find(unit.format); it != forcedDisplayFailures.end()) {
    const std::string text = it->second;
    forcedDisplayFailures.erase(it);
    PostFailure(unit, true, AdErrorCode::Simulated, text, info);
    return;
  }
  if (queue.Chance(config.displayFailureRate)) {
    PostFailure(unit, true, AdErrorCode::DisplayFailed, "the ad could not be displayed", info);
    return;
  }

  const AdUnitSettings& length = unit.settings;
  // Stays at -1 unless the simulated viewer closes ads; otherwise it is the number of seconds
  // after which the ad closes by itself.
  double autoCloseAfter = -1;
  if (config.closeAutomatically) {
    autoCloseAfter = length.adLengthSeconds;
    // The simulated viewer can only leave early where the ad has a close button before its end.
    const bool canLeaveEarly = length.skipAfterSeconds >= 0 && length.skipAfterSeconds < length.adLengthSeconds;
    if (canLeaveEarly && queue.Chance(config.closesEarlyRate)) {
      // The factor keeps the time below the full length. An ad of 15 s that can be closed after 5
      // s is left somewhere between 5 and 14.985 s.
      autoCloseAfter = queue.Uniform(length.skipAfterSeconds, length.adLengthSeconds * 0.999);
    }
  }
  AdScreen::Presentation presentation{unit.format, traits.serviceName,     info.networkName,
                                      placement,   length.adLengthSeconds, length.skipAfterSeconds};
  AdNotices& notices = Notices(unit.format);
  const bool rewardedAd = unit.format == AdFormat::Rewarded;
  const std::string words = UnitWords(unit);
  screen.Begin(
      presentation,
      [this, &notices, info, rewardedAd, words](bool watchedToEnd) {
        LogLine(words + (watchedToEnd ? " closed after the full length" : " closed before its end"));
        // Both notices go in one action so that the reward comes before hidden, and a listener
        // that acts on hidden already knows whether the reward was earned. The callback works on
        // copies, as the unit may have begun its next load by then.
        queue.Post([&notices, info, rewardedAd, watchedToEnd] {
          if (rewardedAd && watchedToEnd) notices.rewardReceived.Raise(info, AdReward{});
          notices.hidden.Raise(info);
        });
      },
      autoCloseAfter);
  LogLine(words + " showing at placement \"" + placement + "\"");
  const AdRevenue revenue{info.revenue, "USD", "estimated"};
  // One action keeps the order displayed, impression, paid.
  queue.Post([&notices, info, revenue] {
    notices.displayed.Raise(info);
    notices.impression.Raise(info);
    notices.paid.Raise(info, revenue);
  });
}

// Views send no displayed notice, only the impression and its payment.
void SimulatedAdService::PostViewImpression(Unit& unit) {
  const AdInfo info = InfoFor(unit);
  const AdRevenue revenue{info.revenue, "USD", "estimated"};
  AdNotices& notices = Notices(unit.format);
  queue.Post([&notices, info, revenue] {
    notices.impression.Raise(info);
    notices.paid.Raise(info, revenue);
  });
}

void SimulatedAdService::CreateView(const std::string& adUnitId, AdViewPosition position) {
  Unit* unit = Find(adUnitId);
  if (!unit || IsFullScreen(unit->format)) {
    LogLine("view asked for an ad unit that is not a banner or MREC of this account", true);
    return;
  }
  // Destroying the old view first cancels its load and retry, which would otherwise act on the new
  // one.
  if (unit->viewExists) Destroy(adUnitId);
  unit->askedId = adUnitId;
  // Must be set before the Load below, which refuses a view that does not exist.
  unit->viewExists = true;
  unit->view.position = position;
  unit->view.visible = false;
  unit->view.loaded = false;
  LogLine(UnitWords(*unit) + " view created");
  if (traits.viewsLoadOnCreate) Load(adUnitId);
}

void SimulatedAdService::ShowView(Unit& unit) {
  if (!unit.viewExists) {
    LogLine(UnitWords(unit) + " asked to show before its view was created");
    return;
  }
  // A repeated Show must not count a second impression.
  if (unit.view.visible) return;
  unit.view.visible = true;
  LogLine(UnitWords(unit) + " shown");
  // Without an ad the view is only marked visible, and FinishLoad posts the impression when the ad
  // arrives.
  if (unit.view.loaded) PostViewImpression(unit);
}

// The ad and a load under way are kept, so showing the view again needs no new load, and it counts
// as another impression.
void SimulatedAdService::Hide(const std::string& adUnitId) {
  Unit* unit = Find(adUnitId);
  if (!unit || !unit->viewExists || !unit->view.visible) return;
  unit->view.visible = false;
  LogLine(UnitWords(*unit) + " hidden");
}

void SimulatedAdService::SetViewBackground(const std::string& adUnitId, Color colour) {
  // The colour can be set before the view is created and outlasts Destroy, since neither
  // CreateView nor Destroy resets it.
  if (Unit* unit = Find(adUnitId)) unit->view.background = colour;
}

void SimulatedAdService::Destroy(const std::string& adUnitId) {
  Unit* unit = Find(adUnitId);
  if (!unit) return;
  if (IsFullScreen(unit->format)) {
    // A load under way still answers; only the held ad is forgotten.
    if (unit->held == Held::Ready) unit->held = Held::Empty;
    unit->heldInfo = {};
    return;
  }
  if (!unit->viewExists) return;
  // Without this a late FinishLoad would mark the destroyed view as loaded. Setting held to Empty
  // below matters as well: left at Loading, it would make the next Load return as already loading
  // and never be answered.
  if (unit->loadTicket) queue.Cancel(unit->loadTicket);
  if (unit->retryTicket) queue.Cancel(unit->retryTicket);
  unit->loadTicket = unit->retryTicket = 0;
  unit->held = Held::Empty;
  unit->viewExists = false;
  unit->view.visible = unit->view.loaded = false;
  LogLine(UnitWords(*unit) + " view destroyed");
}

std::optional<AdViewState> SimulatedAdService::ViewState(const std::string& adUnitId) const {
  const Unit* unit = Find(adUnitId);
  if (!unit || !unit->viewExists) return std::nullopt;
  return unit->view;
}

std::vector<AdViewState> SimulatedAdService::VisibleViews() const {
  std::vector<AdViewState> views;
  for (const auto& [format, unit] : units) {
    // A view that is waiting for its first ad or reloading is left out even though it is marked
    // visible.
    if (unit.viewExists && unit.view.visible && unit.view.loaded) views.push_back(unit.view);
  }
  return views;
}

std::optional<ShowingAdState> SimulatedAdService::CurrentAd() const {
  std::optional<ShowingAdState> state = screen.CurrentAd();
  // The screen may be showing another service's ad. Only the name tells them apart, so services
  // that use one screen need different names.
  if (state && state->serviceName != traits.serviceName) return std::nullopt;
  return state;
}

// CurrentAd is asked first so that this service cannot close an ad that another one is showing.
bool SimulatedAdService::CloseCurrentAd() { return CurrentAd() && screen.CloseCurrentAd(); }

bool SimulatedAdService::FinishCurrentAd() { return CurrentAd() && screen.FinishCurrentAd(); }

// Holds one result per format: a second call before the next load replaces the first.
void SimulatedAdService::ForceNextLoad(AdFormat format, bool fills, const std::string& errorText) {
  forcedLoads[format] = ForcedLoad{fills, errorText};
}

// Applies once, to the next full-screen ad of this format that is ready and finds the screen free.
void SimulatedAdService::ForceNextDisplayFailure(AdFormat format, const std::string& errorText) {
  forcedDisplayFailures[format] = errorText;
}

}  // namespace platform
