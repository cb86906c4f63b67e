// The ad manager on the simulated services: rewarded requests through each path, the
// interstitial gate, the idle countdown, the MREC and banner, load retries, the rain offer and
// the app-open ads.
#include <cmath>
#include <string>
#include <vector>

#include "AdsFixture.h"

namespace adstest {
namespace {

struct RewardCase {
  const char* name;
  bool directHasAd;       // else only the mediation service has one
  bool watchedToEnd;      // else closed before the end
  double completesAfter;  // seconds from the close; < 0: never
};

class RewardPathTest : public AdsFixture, public testing::WithParamInterface<RewardCase> {};

TEST_P(RewardPathTest, CompletionRunsOnceAtItsDelay) {
  const RewardCase& c = GetParam();
  if (!c.directHasAd) NoFill(hub.adNetwork(), AdFormat::Rewarded);
  Boot();
  int completes = 0, fails = 0;
  manager->ShowReward([&completes] { ++completes; }, [&fails] { ++fails; }, "spin");
  EXPECT_EQ(OnScreen(), c.directHasAd ? "Ad network rewarded" : "Ad mediation rewarded");
  Seconds(3);
  if (c.watchedToEnd) {
    ASSERT_TRUE(hub.adScreen().FinishCurrentAd());
  } else {
    ASSERT_TRUE(hub.adScreen().CloseCurrentAd());
  }
  if (c.completesAfter < 0) {
    Seconds(3);
    EXPECT_EQ(completes, 0);
  } else {
    Seconds(c.completesAfter - 0.05);
    EXPECT_EQ(completes, 0) << "too early";
    Seconds(0.1);
    EXPECT_EQ(completes, 1);
    // A second reward notice without a new request pays nothing more.
    hub.adMediation().rewarded.rewardReceived.Raise(platform::AdInfo{}, platform::AdReward{});
    Seconds(2);
    EXPECT_EQ(completes, 1);
  }
  EXPECT_EQ(fails, 0);
  // The video was shown either way: one event, one ad counted.
  EXPECT_EQ(std::count(primaryEvents.begin(), primaryEvents.end(), "AdsRewardspin"), 1);
  EXPECT_EQ(store->GetInt("sum_count_", 0), 1);
}

// The direct network pays 0.5 s after every close (the skip included); the mediation service
// pays 0.25 s after its reward notice, which a video closed early never sends. The notices
// arrive at the frame after the close.
INSTANTIATE_TEST_SUITE_P(Paths, RewardPathTest,
                         testing::Values(RewardCase{"DirectWatched", true, true, 0.5 + 1 / 60.0},
                                         RewardCase{"DirectSkipped", true, false, 0.5 + 1 / 60.0},
                                         RewardCase{"MediationWatched", false, true, 0.25 + 1 / 60.0},
                                         RewardCase{"MediationClosedEarly", false, false, -1}),
                         [](const testing::TestParamInfo<RewardCase>& info) { return info.param.name; });

class AdmobManagerTest : public AdsFixture {};

TEST_F(AdmobManagerTest, NothingLoadedRunsFailAtOnceAndNeverComplete) {
  NoFill(hub.adNetwork(), AdFormat::Rewarded);
  NoFill(hub.adMediation(), AdFormat::Rewarded);
  Boot();
  EXPECT_FALSE(manager->isRewardAvalible());
  int completes = 0, fails = 0;
  manager->ShowReward([&completes] { ++completes; }, [&fails] { ++fails; }, "water field");
  EXPECT_EQ(fails, 1);
  EXPECT_EQ(OnScreen(), "");
  Seconds(1);
  EXPECT_EQ(completes, 0);
  EXPECT_TRUE(primaryEvents.empty());
}

TEST_F(AdmobManagerTest, ADirectVideoThatCannotBePresentedRunsFail) {
  Boot();
  hub.adNetwork().ForceNextDisplayFailure(AdFormat::Rewarded);
  int completes = 0, fails = 0;
  manager->ShowReward([&completes] { ++completes; }, [&fails] { ++fails; }, "reward tree");
  Frames(1);
  EXPECT_EQ(fails, 1);
  Seconds(2);
  EXPECT_EQ(completes, 0);
  // The unit asks for its next video at once.
  EXPECT_TRUE(reward->IsRewardedAdReady());
}

TEST_F(AdmobManagerTest, BelowLevelThreeInterstitialsAreRefusedWithoutRestartingTheGap) {
  PlayerPrefSave::SetLevelCurrent(2);
  Boot();
  ASSERT_TRUE(manager->isInterAvalible());
  manager->ShowInter("uiOder", nullptr);
  EXPECT_EQ(OnScreen(), "");
  PlayerPrefSave::SetLevelCurrent(3);
  manager->ShowInter("uiOder", nullptr);
  EXPECT_EQ(OnScreen(), "Ad network interstitial");
}

TEST_F(AdmobManagerTest, TheGapRefusesASecondInterstitialFor60Seconds) {
  Boot();
  manager->ShowInter("uistorage", nullptr);
  EXPECT_EQ(OnScreen(), "Ad network interstitial");
  hub.adScreen().FinishCurrentAd();
  Seconds(30);
  ASSERT_TRUE(manager->isInterAvalible());
  manager->ShowInter("uistorage", nullptr);
  EXPECT_EQ(OnScreen(), "") << "30 s after the last one";
  Seconds(31);
  manager->ShowInter("uistorage", nullptr);
  EXPECT_EQ(OnScreen(), "Ad network interstitial") << "61 s after the last one";
}

TEST_F(AdmobManagerTest, AnAcceptedRequestWithNoAdStillRestartsTheGap) {
  NoFill(hub.adNetwork(), AdFormat::Interstitial);
  NoFill(hub.adMediation(), AdFormat::Interstitial);
  Boot();
  manager->ShowInter("level up", nullptr);
  EXPECT_EQ(OnScreen(), "");
  Seconds(5);  // the mediation service's retry after 3 s brings an ad
  ASSERT_TRUE(manager->isInterAvalible());
  manager->ShowInter("level up", nullptr);
  EXPECT_EQ(OnScreen(), "");
  Seconds(56);
  manager->ShowInter("level up", nullptr);
  EXPECT_EQ(OnScreen(), "Ad mediation interstitial");
  // The mediation path logs its own name, not the caller's placement.
  Frames(1);
  EXPECT_EQ(primaryEvents, std::vector<std::string>{"showInterstitialMax"});
}

class IdleCountdownTest : public AdsFixture {
 protected:
  // Runs frames for the given time; true if the badge was up on any of them.
  bool BadgeShownWithin(double seconds) {
    const double end = engine.time.time + seconds - 1e-9;
    bool shown = false;
    while (engine.time.time < end) {
      engine.Tick(1.0 / 60.0);
      shown = shown || badge->activeSelf();
    }
    return shown;
  }
};

TEST_F(IdleCountdownTest, FortySecondsAfterAReleaseTheBadgeCountsFiveToOneThenAnInterstitial) {
  PlayerPrefSave::SetLevelCurrent(4);
  Boot();
  Tap();
  EXPECT_FALSE(BadgeShownWithin(39.9));
  Seconds(0.6);
  ASSERT_TRUE(badge->activeSelf());
  std::vector<std::string> readings{badgeText->text};
  const float fillAtStart = badgeFill->fillAmount;
  for (int i = 0; i < 4; ++i) {
    Seconds(1);
    readings.push_back(badgeText->text);
    if (i == 1) Tap();  // touches do not cancel the countdown
  }
  EXPECT_EQ(readings, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
  EXPECT_GT(fillAtStart, 0.85f);
  EXPECT_LT(badgeFill->fillAmount, 0.2f);
  EXPECT_EQ(OnScreen(), "");
  Seconds(0.6);
  EXPECT_FALSE(badge->activeSelf());
  EXPECT_EQ(OnScreen(), "Ad network interstitial");
  Frames(1);
  EXPECT_EQ(primaryEvents, std::vector<std::string>{"CountDownInter"});
}

TEST_F(IdleCountdownTest, ANewCountdownNeedsANewRelease) {
  PlayerPrefSave::SetLevelCurrent(4);
  Boot();
  Tap();
  EXPECT_TRUE(BadgeShownWithin(46));
  EXPECT_EQ(OnScreen(), "Ad network interstitial");
  hub.adScreen().FinishCurrentAd();
  EXPECT_FALSE(BadgeShownWithin(120));
  Tap();
  EXPECT_TRUE(BadgeShownWithin(41));
}

TEST_F(IdleCountdownTest, HoldingTheScreenIsNotIdle) {
  PlayerPrefSave::SetLevelCurrent(4);
  Boot();
  Tap();
  engine.input.SetPointer(true, {100, 100});
  EXPECT_FALSE(BadgeShownWithin(60));
}

TEST_F(IdleCountdownTest, NoCountdownBelowLevelFour) {
  Boot();  // level 3
  Tap();
  EXPECT_FALSE(BadgeShownWithin(60));
}

TEST_F(IdleCountdownTest, WithNoInterstitialReadyTheDetectorWaitsForTheNextRelease) {
  PlayerPrefSave::SetLevelCurrent(4);
  bool keepFailing = true;
  hub.adMediation().interstitial.loadFailed.Add([&](const platform::AdInfo&, const platform::AdError&) {
    if (keepFailing) NoFill(hub.adMediation(), AdFormat::Interstitial);
  });
  NoFill(hub.adNetwork(), AdFormat::Interstitial);
  NoFill(hub.adMediation(), AdFormat::Interstitial);
  Boot();
  Tap();
  EXPECT_FALSE(BadgeShownWithin(45));
  keepFailing = false;
  Seconds(20);  // a failure forced before the switch still comes; the retry after it brings an ad
  ASSERT_TRUE(manager->isInterAvalible());
  EXPECT_FALSE(BadgeShownWithin(60));
  Tap();
  EXPECT_TRUE(BadgeShownWithin(41));
}

TEST_F(AdmobManagerTest, TheMrecReplacesTheBannerTwoSecondsAfterAPopupOpens) {
  Boot();
  EXPECT_EQ(Views(), std::vector<std::string>{"banner"});
  manager->ShowMRecAds();
  Seconds(1.9);
  EXPECT_EQ(Views(), std::vector<std::string>{"banner"});
  Seconds(0.2);
  EXPECT_EQ(Views(), std::vector<std::string>{"MREC"});
  manager->HideMRecAds();
  EXPECT_EQ(Views(), std::vector<std::string>{"banner"});
}

TEST_F(AdmobManagerTest, APopupClosedWithinTwoSecondsShowsNoMrec) {
  Boot();
  manager->ShowMRecAds();
  Seconds(1);
  manager->HideMRecAds();
  Seconds(3);
  EXPECT_EQ(Views(), std::vector<std::string>{"banner"});
}

TEST_F(AdmobManagerTest, BelowLevelThreeThePopupHidesTheBannerButShowsNoMrec) {
  PlayerPrefSave::SetLevelCurrent(2);
  Boot();
  manager->ShowMRecAds();
  Seconds(2.1);
  EXPECT_TRUE(Views().empty());
  manager->HideMRecAds();
  EXPECT_EQ(Views(), std::vector<std::string>{"banner"});
}

// Times of the mediation service's answers to the loads of one format, and failures forced
// until `failures` have been answered.
struct LoadAnswers {
  std::vector<double> times;
  int failuresLeft = 0;
};

void RecordAnswers(platform::SimulatedAdService& service, AdFormat format, LoadAnswers& answers) {
  platform::AdNotices& notices = service.Notices(format);
  notices.loadFailed.Add([&service, format, &answers](const platform::AdInfo&, const platform::AdError&) {
    answers.times.push_back(platform::Engine::Current().time.time);
    if (--answers.failuresLeft > 0) service.ForceNextLoad(format, false);
  });
  notices.loaded.Add(
      [&answers](const platform::AdInfo&) { answers.times.push_back(platform::Engine::Current().time.time); });
}

struct BackOffCase {
  const char* name;
  AdFormat format;
  std::vector<double> retries;
};

class BackOffTest : public AdsFixture, public testing::WithParamInterface<BackOffCase> {};

TEST_P(BackOffTest, FailedLoadsAreRetriedAfterGrowingWaits) {
  const BackOffCase& c = GetParam();
  LoadAnswers answers;
  answers.failuresLeft = static_cast<int>(c.retries.size());
  RecordAnswers(hub.adMediation(), c.format, answers);
  NoFill(hub.adMediation(), c.format);
  Boot();
  double total = 0;
  for (double wait : c.retries) total += wait + 1;
  Seconds(total);
  ASSERT_EQ(answers.times.size(), c.retries.size() + 1);
  for (size_t i = 0; i < c.retries.size(); ++i) {
    // Each retry loads for 0.5 s before it is answered; frames round the waits up a little.
    EXPECT_NEAR(answers.times[i + 1] - answers.times[i], c.retries[i] + 0.5, 0.05) << "retry " << i + 1;
  }
  // The last load filled: the count starts again.
  EXPECT_EQ(c.format == AdFormat::Rewarded ? manager->retryMaxRewardAttempt : manager->retryMaxInterAttempt, 0);
}

INSTANTIATE_TEST_SUITE_P(Formats, BackOffTest,
                         testing::Values(BackOffCase{"Interstitial", AdFormat::Interstitial, {3, 9, 9}},
                                         BackOffCase{"Rewarded", AdFormat::Rewarded, {2, 4, 8, 16, 32, 64, 64}}),
                         [](const testing::TestParamInfo<BackOffCase>& info) { return info.param.name; });

struct RainCase {
  int level;
  bool rewardReady;
  bool offered;  // OnRewardRain, else OnActiveRainvfx
};

class RainOfferTest : public AdsFixture, public testing::WithParamInterface<RainCase> {
 protected:
  struct Count {
    int count = 0;
    void On(const Observer::Payload&) { ++count; }
  };
};

TEST_P(RainOfferTest, EveryNinetySecondsTheRainIsOfferedOrOnlyShown) {
  const RainCase& c = GetParam();
  PlayerPrefSave::SetLevelCurrent(c.level);
  if (!c.rewardReady) {
    NoFill(hub.adNetwork(), AdFormat::Rewarded);
    NoFill(hub.adMediation(), AdFormat::Rewarded);
  }
  Count offers, rain;
  auto& bus = Observer::EventDispatcher::Instance();
  bus.RegisterListener(Observer::EventID::OnRewardRain, Observer::Callback::Bind(&offers, &Count::On));
  bus.RegisterListener(Observer::EventID::OnActiveRainvfx, Observer::Callback::Bind(&rain, &Count::On));
  Boot();  // 1 s of play
  Seconds(88.9);
  EXPECT_EQ(offers.count + rain.count, 0);
  Seconds(0.3);
  EXPECT_EQ(offers.count, c.offered ? 1 : 0);
  EXPECT_EQ(rain.count, c.offered ? 0 : 1);
}

// Without a ready video the mediation retry comes after 2 s, so the test keeps the time short:
// the first offer falls at 90 s all the same.
INSTANTIATE_TEST_SUITE_P(Levels, RainOfferTest,
                         testing::Values(RainCase{5, true, true}, RainCase{4, true, false}, RainCase{8, true, true}));

TEST_F(AdmobManagerTest, ResumingShowsTheMediationAppOpenAdWhenOneIsReady) {
  NoFill(hub.adNetwork(), AdFormat::AppOpen);
  Boot();
  engine.NotifyPause(true);
  engine.NotifyPause(false);
  EXPECT_EQ(OnScreen(), "Ad mediation app-open");
  Frames(1);
  EXPECT_EQ(primaryEvents, std::vector<std::string>{"LogEventAdsOpen"});
  // An app-open ad is not counted among the ads shown.
  EXPECT_EQ(store->GetInt("sum_count_", 0), 0);
}

TEST_F(AdmobManagerTest, TheDirectAppOpenAdShowsOnTheForegroundOnlyWhileFresh) {
  NoFill(hub.adMediation(), AdFormat::AppOpen);
  Boot();
  clock->AdvanceSeconds(5 * 3600);
  hub.NotifyAppState(true);
  Frames(2);
  EXPECT_EQ(OnScreen(), "") << "loaded 5 hours ago";
  // A fresh one shows, and a second return while it is up shows nothing more.
  openApp->ad.reset();
  openApp->LoadAd();
  Seconds(1);
  hub.NotifyAppState(true);
  Frames(2);
  EXPECT_EQ(OnScreen(), "Ad network app-open");
  hub.NotifyAppState(true);
  Frames(2);
  EXPECT_EQ(std::count(primaryEvents.begin(), primaryEvents.end(), "LogEventAdsOpen"), 1);
}

TEST_F(AdmobManagerTest, ADirectInterstitialRunsItsCloseActionAfterTheNextLoadIsAsked) {
  Boot();
  bool reloadAskedFirst = false;
  int closes = 0;
  inter->ShowAd("uimachine", [&] {
    ++closes;
    reloadAskedFirst = !inter->CheckCanShow() && !hub.adNetwork().IsReady("net-inter-id");
  });
  hub.adScreen().FinishCurrentAd();
  Frames(1);
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(reloadAskedFirst);
  Seconds(1);
  EXPECT_TRUE(inter->CheckCanShow());
}

// Every caller's placement, as it reaches the primary service.
TEST_F(AdmobManagerTest, EachPlacementBecomesItsEvent) {
  Boot();
  const char* rewarded[] = {"spin",         "water field", "reward tree", "animal reduce time", "buy more product",
                            "chest reward", "gold reward", "Rain reward", "BoosterManager",     "deco"};
  for (const char* placement : rewarded) {
    manager->ShowReward([] {}, [] {}, placement);
    hub.adScreen().FinishCurrentAd();
    Seconds(2);
  }
  const char* inters[] = {"uiOder", "uistorage", "level up", "uimachine", "CountDownInter"};
  for (const char* placement : inters) {
    manager->ShowInter(placement, nullptr);
    hub.adScreen().FinishCurrentAd();
    Seconds(61);
  }
  std::vector<std::string> expected;
  for (const char* placement : rewarded) expected.push_back(std::string("AdsReward") + placement);
  for (const char* placement : inters) expected.push_back(placement);
  EXPECT_EQ(primaryEvents, expected);
  EXPECT_EQ(store->GetInt("sum_count_", 0), 15);
}

}  // namespace
}  // namespace adstest
