// Both simulated ad services: every notice on a later frame, rewards, failures, close rules, views.
#include <string>
#include <vector>

#include "ServiceTestSupport.h"
#include "platform/Time.h"

namespace {

using platform::AdError;
using platform::AdErrorCode;
using platform::AdFormat;
using platform::AdInfo;
using platform::AdNotices;
using platform::SimulatedAdService;
using servicetest::ServicesTest;

// Writes each notice of one format as a short word, so a test can compare whole sequences.
struct NoticeLog {
  // The handlers capture this, so the log has to stay alive and at the same address for as long as
  // these notices can fire. Each word carries one detail after a colon where the tests need it:
  // placement, network name, currency or error text.
  void Watch(AdNotices& notices) {
    notices.loaded.Add([this](const AdInfo&) { seen.push_back("loaded"); });
    notices.loadFailed.Add([this](const AdInfo&, const AdError& e) {
      seen.push_back("loadFailed:" + e.message);
      // The word holds only the message, so the whole error is kept here for tests that check its
      // code.
      lastError = e;
    });
    notices.displayed.Add([this](const AdInfo& info) { seen.push_back("displayed:" + info.placement); });
    notices.displayFailed.Add([this](const AdInfo&, const AdError& e) {
      seen.push_back("displayFailed:" + e.message);
      lastError = e;
    });
    notices.hidden.Add([this](const AdInfo&) { seen.push_back("hidden"); });
    notices.rewardReceived.Add([this](const AdInfo&, const platform::AdReward&) { seen.push_back("reward"); });
    notices.paid.Add([this](const AdInfo&, const platform::AdRevenue& r) { seen.push_back("paid:" + r.currencyCode); });
    notices.impression.Add([this](const AdInfo& info) { seen.push_back("impression:" + info.networkName); });
  }
  // Swapping hands over the words and leaves seen empty, so each comparison covers just what
  // arrived since the last Take. lastError is not reset and stays that of the latest failure.
  std::vector<std::string> Take() {
    std::vector<std::string> taken;
    taken.swap(seen);
    return taken;
  }
  std::vector<std::string> seen;
  AdError lastError;
};

using Words = std::vector<std::string>;

enum class Which { Mediation, Network };
// GoogleTest finds this by argument-dependent lookup and prints the word in failure messages
// instead of raw bytes, so it must stay in the same namespace as Which.
void PrintTo(Which which, std::ostream* out) { *out << (which == Which::Mediation ? "mediation" : "network"); }

class AdServiceTest : public ServicesTest, public testing::WithParamInterface<Which> {
 protected:
  // Test bodies go through this accessor, so one body checks both services. Calling the hub
  // instead reaches whatever ad is on the screen, whichever service shows it.
  SimulatedAdService& Ads() {
    if (GetParam() == Which::Mediation) return hub.adMediation();
    return hub.adNetwork();
  }
  // The two services use different unit ids, so the id is read from the settings of the service
  // under test instead of being written into the test.
  std::string Id(AdFormat format) { return Ads().settings().units.at(format).id; }
  // The key is set on the mediation in both runs, which spares the tests a branch; the network
  // initialises without one. Initialise only asks: the service counts as initialised from the next
  // frame on.
  void Start() {
    hub.adMediation().SetSdkKey(servicetest::kMediationKey);
    Ads().Initialise();
  }
  // Initialised and holding a loaded ad of this format.
  void StartWithLoaded(AdFormat format) {
    // Watch should come before this call, as the final Take is there to drop the "loaded" word and
    // let the test begin with an empty log. A failed ASSERT in a helper leaves only the helper, so
    // the test body would still run on.
    Start();
    Ads().Load(Id(format));
    RealSeconds(0.5);
    ASSERT_TRUE(Ads().IsReady(Id(format)));
    log.Take();
  }
  NoticeLog log;
};

// Load is called while Initialise is still unanswered, and it is accepted. The single frame that
// follows brings the initialised notice but not yet the ad.
TEST_P(AdServiceTest, InitialiseLoadAndShowAnswerOnLaterFramesOnly) {
  int initialised = 0;
  Ads().initialised.Add([&] { ++initialised; });
  log.Watch(Ads().rewarded);
  Start();
  Ads().Load(Id(AdFormat::Rewarded));
  EXPECT_EQ(initialised, 0);
  EXPECT_FALSE(Ads().IsInitialised());
  Frames(1);
  EXPECT_EQ(initialised, 1);
  EXPECT_TRUE(log.seen.empty());  // the load takes 0.5 s
  EXPECT_FALSE(Ads().IsReady(Id(AdFormat::Rewarded)));
  RealSeconds(0.5);
  EXPECT_EQ(log.Take(), Words{"loaded"});
  EXPECT_TRUE(Ads().IsReady(Id(AdFormat::Rewarded)));

  Ads().Show(Id(AdFormat::Rewarded), "spin");
  EXPECT_TRUE(log.seen.empty());
  // Show takes the loaded ad and puts the card up within the call; only the notices wait for the
  // next frame. That is why readiness and the card are checked before any frame has run.
  EXPECT_FALSE(Ads().IsReady(Id(AdFormat::Rewarded)));
  const auto card = hub.CurrentAd();
  ASSERT_TRUE(card.has_value());
  EXPECT_EQ(card->format, AdFormat::Rewarded);
  EXPECT_EQ(card->placement, "spin");
  EXPECT_EQ(card->serviceName, Ads().serviceName());
  // No time has passed since Show, so the full 30 s can be compared exactly.
  EXPECT_DOUBLE_EQ(card->remainingSeconds, 30.0);
  Frames(1);
  // All three notices come in the same frame, and their order is part of the check.
  EXPECT_EQ(log.Take(), (Words{"displayed:spin", "impression:Test Network", "paid:USD"}));
}

TEST_P(AdServiceTest, TheTestUnitIdIsTheSameUnit) {
  log.Watch(Ads().rewarded);
  Start();
  // Loading by the test id makes the unit ready under its ordinary id, so both ids lead to one and
  // the same state.
  Ads().Load(Ads().settings().units.at(AdFormat::Rewarded).testId);
  RealSeconds(0.6);
  EXPECT_EQ(log.Take(), Words{"loaded"});
  EXPECT_TRUE(Ads().IsReady(Id(AdFormat::Rewarded)));
}

// Closing at 10 s leaves 20 s unwatched and at 29.5 s leaves 0.5 s, so neither pays. Exactly 30 s
// already counts as the full length. At 45 s the remaining time is held at 0 instead of falling to
// -15, and the card is still up, because with these settings nothing closes it by itself.
TEST_P(AdServiceTest, RewardOnlyAfterTheFullLength) {
  struct Case {
    double watchSeconds;
    Words atClose;
  };
  const Case cases[] = {{10, {"hidden"}}, {29.5, {"hidden"}}, {30, {"reward", "hidden"}}, {45, {"reward", "hidden"}}};
  log.Watch(Ads().rewarded);
  Start();
  // All rounds share one service, so each has to end with the ad closed and the log empty. Each
  // also needs its own Load, since Show uses the ad up.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.watchSeconds);
    Ads().Load(Id(AdFormat::Rewarded));
    RealSeconds(0.5);
    Ads().Show(Id(AdFormat::Rewarded), "deco");
    RealSeconds(c.watchSeconds);
    const auto card = hub.CurrentAd();
    ASSERT_TRUE(card.has_value());
    EXPECT_TRUE(card->canClose);  // rewarded ads may be left at any time, without the reward
    // The card marks the reward as earned while the ad is still up, but the notice is not sent
    // until the close.
    EXPECT_EQ(card->rewardEarned, c.watchSeconds >= 30);
    EXPECT_NEAR(card->remainingSeconds, std::max(0.0, 30 - c.watchSeconds), 1e-6);
    // Drops the words from loading and showing. A reward notice sent at the 30 s mark would be
    // lost here too, so the last two cases pass only if the reward comes with the close, ahead of
    // "hidden".
    log.Take();
    EXPECT_TRUE(Ads().CloseCurrentAd());
    EXPECT_FALSE(hub.CurrentAd().has_value());
    EXPECT_TRUE(log.seen.empty());  // the close is answered at the next frame too
    Frames(1);
    EXPECT_EQ(log.Take(), c.atClose);
  }
}

// The log is not emptied after Show, so the last comparison covers the ad's whole life. A "hidden"
// from the refused close or a stray "reward" would show up there.
TEST_P(AdServiceTest, InterstitialClosesOnlyFromItsSkipTimeAndNeverRewards) {
  log.Watch(Ads().interstitial);
  StartWithLoaded(AdFormat::Interstitial);
  Ads().Show(Id(AdFormat::Interstitial), "uiOder");
  // The limit lies at 5 s: at 4.9 s the close is refused and the ad stays up, and after another
  // 0.1 s the same call succeeds.
  RealSeconds(4.9);
  EXPECT_FALSE(hub.CurrentAd()->canClose);
  EXPECT_FALSE(hub.CloseCurrentAd());
  EXPECT_TRUE(hub.CurrentAd().has_value());
  RealSeconds(0.1);
  EXPECT_TRUE(hub.CurrentAd()->canClose);
  EXPECT_TRUE(hub.CloseCurrentAd());
  Frames(1);
  EXPECT_EQ(log.Take(), (Words{"displayed:uiOder", "impression:Test Network", "paid:USD", "hidden"}));
}

// FinishCurrentAd counts the ad as fully watched and closes it in one step. Only one frame has
// passed since Show, yet both notices follow without a separate CloseCurrentAd.
TEST_P(AdServiceTest, FinishingTheAdNowGrantsTheReward) {
  log.Watch(Ads().rewarded);
  StartWithLoaded(AdFormat::Rewarded);
  Ads().Show(Id(AdFormat::Rewarded), "spin");
  Frames(1);
  log.Take();
  EXPECT_TRUE(Ads().FinishCurrentAd());
  Frames(1);
  EXPECT_EQ(log.Take(), (Words{"reward", "hidden"}));
}

TEST_P(AdServiceTest, LoadFailureCarriesItsErrorTextAndTheNextLoadMayFill) {
  log.Watch(Ads().rewarded);
  Start();
  // The forced result serves one load only, so the second Load below fills without being told to.
  // The failure takes the same 0.5 s as a successful load.
  Ads().ForceNextLoad(AdFormat::Rewarded, false, "no inventory today");
  Ads().Load(Id(AdFormat::Rewarded));
  RealSeconds(0.5);
  EXPECT_EQ(log.Take(), Words{"loadFailed:no inventory today"});
  EXPECT_EQ(log.lastError.code, AdErrorCode::Simulated);
  EXPECT_FALSE(Ads().IsReady(Id(AdFormat::Rewarded)));
  Ads().Load(Id(AdFormat::Rewarded));
  RealSeconds(0.5);
  EXPECT_EQ(log.Take(), Words{"loaded"});
}

TEST_P(AdServiceTest, DisplayFailureIsReportedAndUsesTheAdUp) {
  log.Watch(Ads().interstitial);
  StartWithLoaded(AdFormat::Interstitial);
  // A forced display failure still takes the loaded ad: no card goes up and the unit is no longer
  // ready, both visible before the notice arrives. To show again, the game has to load again.
  Ads().ForceNextDisplayFailure(AdFormat::Interstitial, "renderer lost");
  Ads().Show(Id(AdFormat::Interstitial), "uistorage");
  EXPECT_FALSE(hub.CurrentAd().has_value());
  EXPECT_FALSE(Ads().IsReady(Id(AdFormat::Interstitial)));
  EXPECT_TRUE(log.seen.empty());
  Frames(1);
  EXPECT_EQ(log.Take(), Words{"displayFailed:renderer lost"});
  // Nothing loaded any more: showing again fails as not ready.
  Ads().Show(Id(AdFormat::Interstitial), "uistorage");
  Frames(1);
  EXPECT_EQ(log.Take(), Words{"displayFailed:no ad is ready to show"});
  EXPECT_EQ(log.lastError.code, AdErrorCode::NotReady);
}

// Start is left out on purpose. The refusal arrives at the next frame and does not wait out the
// 0.5 s of a real load.
TEST_P(AdServiceTest, LoadingBeforeInitialiseFails) {
  log.Watch(Ads().rewarded);
  Ads().Load(Id(AdFormat::Rewarded));
  Frames(1);
  EXPECT_EQ(log.Take(), Words{"loadFailed:the ad service is not initialised"});
  EXPECT_EQ(log.lastError.code, AdErrorCode::NotInitialised);
}

// The network drops the held ad at once and is not ready until a new 0.5 s load is done. The
// mediation keeps its ad and answers "loaded" at the next frame.
TEST_P(AdServiceTest, AskingToLoadAHeldAdKeepsOrReplacesItAsTheServiceDoes) {
  log.Watch(Ads().rewarded);
  StartWithLoaded(AdFormat::Rewarded);
  Ads().Load(Id(AdFormat::Rewarded));
  const bool replaces = GetParam() == Which::Network;
  EXPECT_EQ(Ads().IsReady(Id(AdFormat::Rewarded)), !replaces);
  Frames(1);
  EXPECT_EQ(log.Take(), replaces ? Words{} : Words{"loaded"});
  RealSeconds(0.5);
  // For the mediation this must be empty: a second "loaded" would mean that a fresh load had been
  // started as well.
  EXPECT_EQ(log.Take(), replaces ? Words{"loaded"} : Words{});
  EXPECT_TRUE(Ads().IsReady(Id(AdFormat::Rewarded)));
}

// A banner gives no "displayed" word. Its impression and payment come one frame after "loaded",
// once the view is really visible.
TEST_P(AdServiceTest, BannerShowsOnceLoadedAndHides) {
  log.Watch(Ads().banner);
  Start();
  const std::string id = Id(AdFormat::Banner);
  Ads().CreateView(id, platform::AdViewPosition::BottomCenter);
  Ads().SetViewBackground(id, platform::Color(0, 0, 0, 1));
  // The mediation service loads a view when it is created; the network waits to be asked.
  if (GetParam() == Which::Network) Ads().Load(id);
  // The request is remembered, so the view appears by itself when the load completes, with no
  // second Show.
  Ads().Show(id);
  EXPECT_TRUE(hub.VisibleAdViews().empty());  // asked to show, but not loaded yet
  RealSeconds(0.5);
  EXPECT_EQ(log.Take(), (Words{"loaded"}));
  Frames(1);
  EXPECT_EQ(log.Take(), (Words{"impression:Test Network", "paid:USD"}));
  auto views = hub.VisibleAdViews();
  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(views[0].format, AdFormat::Banner);
  EXPECT_EQ(views[0].widthDp, 320);
  EXPECT_EQ(views[0].background, platform::Color(0, 0, 0, 1));
  // Hiding keeps the loaded ad, so the next Show brings it back at once without a load. Destroy
  // removes the view's state altogether, and ViewState then returns nothing.
  Ads().Hide(id);
  EXPECT_TRUE(hub.VisibleAdViews().empty());
  EXPECT_TRUE(Ads().ViewState(id)->loaded);
  Ads().Show(id);
  EXPECT_EQ(hub.VisibleAdViews().size(), 1u);
  Ads().Destroy(id);
  EXPECT_FALSE(Ads().ViewState(id).has_value());
  EXPECT_TRUE(hub.VisibleAdViews().empty());
}

TEST_P(AdServiceTest, BannerLoadFailureIsReported) {
  log.Watch(Ads().banner);
  Start();
  const std::string id = Id(AdFormat::Banner);
  // This has to come before CreateView, because for the mediation that call already starts the
  // load.
  Ads().ForceNextLoad(AdFormat::Banner, false, "no banner fill");
  Ads().CreateView(id, platform::AdViewPosition::BottomCenter);
  if (GetParam() == Which::Network) Ads().Load(id);
  Ads().Show(id);
  // Waiting twice the load time also shows that a failed banner is not retried within that second.
  RealSeconds(1);
  EXPECT_EQ(log.Take(), Words{"loadFailed:no banner fill"});
  EXPECT_TRUE(hub.VisibleAdViews().empty());
}

// The function names the two runs, giving test names that end in /Mediation and /Network instead
// of /0 and /1. GoogleTest requires these names to be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Services, AdServiceTest, testing::Values(Which::Mediation, Which::Network),
                         [](const testing::TestParamInfo<Which>& info) {
                           return info.param == Which::Mediation ? "Mediation" : "Network";
                         });

// With a wrong key Initialise stays silent, and the refusal first shows when a load fails as not
// initialised.
TEST_F(ServicesTest, MediationStaysUninitialisedWithoutItsKey) {
  int initialised = 0;
  NoticeLog log;
  log.Watch(hub.adMediation().rewarded);
  hub.adMediation().initialised.Add([&] { ++initialised; });
  hub.adMediation().SetSdkKey("SomeoneElsesKey");
  hub.adMediation().Initialise();
  hub.adMediation().Load("med-rewarded-id");
  Frames(2);
  EXPECT_EQ(initialised, 0);
  EXPECT_EQ(log.Take(), Words{"loadFailed:the ad service is not initialised"});
}

// Both services may hold loaded ads together; only the screen is shared. The mediation's Show
// comes first and takes it, so the network's Show in the same frame is turned down.
TEST_F(ServicesTest, OnlyOneFullScreenAdIsUpAtATime) {
  NoticeLog networkLog;
  networkLog.Watch(hub.adNetwork().interstitial);
  hub.adMediation().SetSdkKey(servicetest::kMediationKey);
  hub.adMediation().Initialise();
  hub.adNetwork().Initialise();
  hub.adMediation().Load("med-rewarded-id");
  hub.adNetwork().Load("net-inter-id");
  RealSeconds(0.5);
  networkLog.Take();
  hub.adMediation().Show("med-rewarded-id", "spin");
  hub.adNetwork().Show("net-inter-id", "uiOder");
  Frames(1);
  EXPECT_EQ(networkLog.Take(), Words{"displayFailed:another ad is on the screen"});
  EXPECT_EQ(hub.CurrentAd()->serviceName, "Ad mediation");
  // A service sees and closes only its own ad, while the hub answers for whichever ad is up.
  EXPECT_FALSE(hub.adNetwork().CurrentAd().has_value());
  EXPECT_FALSE(hub.adNetwork().CloseCurrentAd());  // not its ad
  EXPECT_TRUE(hub.CurrentAd().has_value());
}

// Both changes fall between two frames, and both are delivered in order; they are not merged into
// the last state.
TEST_F(ServicesTest, NetworkReportsAppStateChangesAtTheNextFrame) {
  std::vector<bool> states;
  hub.adNetwork().appStateChanged.Add([&](bool foreground) { states.push_back(foreground); });
  hub.NotifyAppState(false);
  hub.NotifyAppState(true);
  EXPECT_TRUE(states.empty());
  Frames(1);
  EXPECT_EQ(states, (std::vector<bool>{false, true}));
}

// Headless runs: the simulated viewer watches and closes by itself, on real time.
platform::ServiceSettings ViewerSettings(double closesEarlyRate, double fillRate) {
  platform::ServiceSettings settings = servicetest::TestSettings();
  settings.adMediation.closeAutomatically = true;
  settings.adMediation.closesEarlyRate = closesEarlyRate;
  settings.adMediation.fillRate = fillRate;
  return settings;
}

class ViewerTest : public ServicesTest {
 protected:
  // The settings must be complete before the base fixture is built. TEST_F needs a fixture with a
  // default constructor, which is why each pair of rates gets its own small class below.
  explicit ViewerTest(double closesEarlyRate, double fillRate = 1)
      : ServicesTest(ViewerSettings(closesEarlyRate, fillRate)) {}
  // On return the ad has been up for one frame and the log is empty, so what follows comes from
  // the viewer alone. It needs a fill rate of 1, or there would be no ad to show.
  void ShowRewarded() {
    hub.adMediation().SetSdkKey(servicetest::kMediationKey);
    hub.adMediation().Initialise();
    log.Watch(hub.adMediation().rewarded);
    hub.adMediation().Load("med-rewarded-id");
    RealSeconds(0.5);
    hub.adMediation().Show("med-rewarded-id", "spin");
    Frames(1);
    log.Take();
  }
  NoticeLog log;
};

class PatientViewerTest : public ViewerTest {
 protected:
  PatientViewerTest() : ViewerTest(0) {}
};
class ImpatientViewerTest : public ViewerTest {
 protected:
  ImpatientViewerTest() : ViewerTest(1) {}
};
class EmptyNetworkTest : public ViewerTest {
 protected:
  EmptyNetworkTest() : ViewerTest(0, 0) {}
};

// With the time scale at 0 the game clock stays at 0 while the ad runs on. At 29.5 s it is still
// up; another 0.6 s passes the 30 s mark, and the viewer closes it with the reward.
TEST_F(PatientViewerTest, AdEndsByItselfOnRealTimeWhileTheGameIsPaused) {
  platform::Time::SetTimeScale(0);
  ShowRewarded();
  RealSeconds(29.5);
  EXPECT_TRUE(hub.CurrentAd().has_value());
  EXPECT_TRUE(log.seen.empty());
  RealSeconds(0.6);
  EXPECT_FALSE(hub.CurrentAd().has_value());
  EXPECT_EQ(log.Take(), (Words{"reward", "hidden"}));
  EXPECT_DOUBLE_EQ(engine.time.time, 0.0);
}

TEST_F(ImpatientViewerTest, ViewerWhoClosesEarlyGetsNoReward) {
  ShowRewarded();
  // The wait goes past the full 30 s, so the test does not depend on the moment at which the
  // viewer leaves.
  RealSeconds(30.1);
  EXPECT_FALSE(hub.CurrentAd().has_value());
  EXPECT_EQ(log.Take(), Words{"hidden"});
}

// A fill rate of 0 makes every unforced load fail with the NoFill code, unlike a forced failure,
// which carries Simulated. Forcing a fill overrides the rate for the next load.
TEST_F(EmptyNetworkTest, NoFillIsALoadFailureWithItsCode) {
  hub.adMediation().SetSdkKey(servicetest::kMediationKey);
  hub.adMediation().Initialise();
  log.Watch(hub.adMediation().interstitial);
  hub.adMediation().Load("med-inter-id");
  RealSeconds(0.5);
  EXPECT_EQ(log.Take(), Words{"loadFailed:No fill"});
  EXPECT_EQ(log.lastError.code, AdErrorCode::NoFill);
  // A test can still make the next load fill.
  hub.adMediation().ForceNextLoad(AdFormat::Interstitial, true);
  hub.adMediation().Load("med-inter-id");
  RealSeconds(0.5);
  EXPECT_EQ(log.Take(), Words{"loaded"});
}

}  // namespace
