// The round boosters: when offers come, their rotation and ring, what watching one does, how a
// second watch stacks, the countdowns, and the factors gains and the farmer's speed read.
#include "presentation/BaseUI.h"
#include "rewards/CustomersBusBooster.h"
#include "rewards/ProfitBooster.h"
#include "rewards/RewardsFixture.h"
#include "rewards/RoundBoosterManager.h"
#include "rewards/RoundBoosterTimer.h"
#include "rewards/ShiningStars.h"
#include "rewards/SpeedBooster.h"
#include "scenes/hud/HudBuild.h"

namespace rewardstest {
namespace {

using namespace General::RoundBooster;
using State = RoundBoosterManager::State;

// The tests drive the offer cycle on a headless canvas, with a fake ad service deciding how each
// video ends. An offer takes the manager from Disabled to VideoWaiting, and a rewarded video takes
// it on to Activated, while an offer that runs out goes back to Disabled. Starting a booster sets
// its factor and countdown, and the end of the countdown clears both. Tests either let the cadence
// bring an offer or call the manager directly to skip that wait.
class RoundBoosterTest : public RewardsFixture {
 protected:
  RoundBoosterTest() {
    // Set before the boosters are built, because below level 5 no offer comes.
    PlayerPrefSave::SetLevelCurrent(5);
    BuildRoundBoosters(canvas);
    manager = RoundBoosterManager::Instance;
    cadence = manager->gameObject()->GetComponent<RoundBoosterTimer>();
    Frames(1);
  }
  BoosterBase* Booster(int i) const { return manager->GetBoosterByIndex(i); }
  // The count runs from the start of the test and is not reset by a new offer.
  int SlideIns() const { return manager->parent.Get()->GetComponent<platform::Animator>()->FiredCount("SlideIn"); }
  int SlideOuts() const { return manager->parent.Get()->GetComponent<platform::Animator>()->FiredCount("SlideOut"); }
  // Offers the booster of the rotation and has its video watched.
  void Watch() {
    // The order matters: a click with no offer waiting asks for no video. The fake answers within
    // the click, so the booster is running when Watch returns, without a frame in between.
    manager->ShowBooster();
    manager->OnClick_WatchVideo();
  }

  RoundBoosterManager* manager = nullptr;
  RoundBoosterTimer* cadence = nullptr;
};

TEST_F(RoundBoosterTest, NoOfferBelowLevel5AndOneWithinTwoSecondsOnceThere) {
  PlayerPrefSave::SetLevelCurrent(4);
  // Far longer than the wait for an offer, so only the level can be holding it back.
  RealSeconds(130);
  EXPECT_EQ(manager->state, State::Disabled);
  EXPECT_EQ(SlideIns(), 0);
  PlayerPrefSave::SetLevelCurrent(5);
  // The long wait already behind it counts: the offer comes at the next check, not after a whole
  // new cadence.
  RealSeconds(2.05);
  EXPECT_EQ(manager->state, State::VideoWaiting);
  EXPECT_EQ(SlideIns(), 1);
}

TEST_F(RoundBoosterTest, NoOfferWithoutAVideoToShow) {
  // With no video to be had the offer is held back, and it follows within about two seconds once
  // one is available.
  ads.outcome = FakeAds::Outcome::Failed;
  RealSeconds(70);
  EXPECT_EQ(manager->state, State::Disabled);
  ads.outcome = FakeAds::Outcome::Rewarded;
  RealSeconds(2.05);
  EXPECT_EQ(manager->state, State::VideoWaiting);
}

TEST_F(RoundBoosterTest, OffersComeInTurnAndTheRingEmptiesInThirtySeconds) {
  std::vector<std::string> icons;
  // Five offers over three boosters make the rotation wrap: 0, 1, 2, 0, 1. A new call moves on
  // even while an offer is still showing.
  for (int i = 0; i < 5; ++i) {
    manager->ShowBooster();
    icons.push_back(manager->iconImage1->sprite);
    EXPECT_EQ(manager->iconImage2->sprite, icons.back());
  }
  EXPECT_EQ(icons, (std::vector<std::string>{Booster(0)->IconSprite, Booster(1)->IconSprite, Booster(2)->IconSprite,
                                             Booster(0)->IconSprite, Booster(1)->IconSprite}));

  RealSeconds(15);
  // Half of the 30 seconds gone leaves half the ring; the tolerance of 0.01 is 0.3 s.
  EXPECT_NEAR(manager->videoWaitingProgressbar->fillAmount, 0.5f, 0.01f);
  EXPECT_EQ(manager->state, State::VideoWaiting);
  RealSeconds(15.1);
  EXPECT_EQ(manager->state, State::Disabled);
  EXPECT_EQ(SlideOuts(), 1);
  // The cadence starts again from the end of the offer.
  EXPECT_TRUE(cadence->isTimerActivated);
  // The offer ended near 30 s and 30.1 s have passed, so the restarted timer holds only about a
  // tenth of a second.
  EXPECT_LT(cadence->currTimer, 0.2f);
}

TEST_F(RoundBoosterTest, WatchingStartsTheOfferedBoosterAndSetsItsFactor) {
  wallet->ChangeGold(0);
  // Speed, then profit, then experience, as the rotation offers them.
  Watch();
  EXPECT_EQ(ads.placements, std::vector<std::string>{"BoosterManager"});
  EXPECT_EQ(manager->state, State::Activated);
  EXPECT_EQ(SlideOuts(), 1);
  EXPECT_TRUE(BoosterFactors::Speed());
  EXPECT_EQ(posts.boostSpeed.size(), 1u);
  Watch();
  PlayerPrefSave::SetGold(0);
  // Profit doubles gains but not spending: 0 + 2 x 100 = 200, then 200 - 50 = 150.
  wallet->ChangeGold(100);
  EXPECT_DOUBLE_EQ(PlayerPrefSave::Gold(), 200);
  wallet->ChangeGold(-50);
  EXPECT_DOUBLE_EQ(PlayerPrefSave::Gold(), 150);
  Watch();
  EXPECT_FLOAT_EQ(BoosterFactors::Exp(), 2);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Booster(i)->TimerIndicator.Get()->activeSelf());

  // The three boosters were started with no frame between them, so a single wait sees them all run
  // out.
  RealSeconds(Booster(0)->Duration + 0.5f);
  EXPECT_FALSE(BoosterFactors::Speed());
  EXPECT_FLOAT_EQ(BoosterFactors::Profit(), 1);
  EXPECT_FLOAT_EQ(BoosterFactors::Exp(), 1);
  // One post came when speed started and the second when it ended.
  EXPECT_EQ(posts.boostSpeed.size(), 2u);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Booster(i)->TimerIndicator.Get()->activeSelf());
}

TEST_F(RoundBoosterTest, SpeedAndProfitStackAndExperienceDoesNot) {
  struct Case {
    int index;
    float left;  // after watching it again with 10 s left
  };
  // With 60 s started and 50 s gone, 10 s are left. Watching again adds 60 for speed and profit,
  // giving 70, while experience stays at 10.
  const Case cases[] = {{0, 70}, {1, 70}, {2, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    BoosterBase* booster = Booster(c.index);
    // A fixed length keeps the sums below independent of the shipped duration.
    booster->Duration = 60;
    booster->StartEffect();
    RealSeconds(50);
    // Cleared so that only the second start is observed: extending a running booster must not
    // announce speed again.
    posts.boostSpeed.clear();
    booster->StartEffect();
    EXPECT_NEAR(booster->timer, c.left, 0.05f);
    EXPECT_TRUE(posts.boostSpeed.empty());
    booster->StopEffect();
  }
}

TEST_F(RoundBoosterTest, TheCountdownShowsMinutesAndSecondsAndEndsAtZero) {
  BoosterBase* booster = Booster(1);
  booster->Duration = 76;
  booster->StartEffect();
  RealSeconds(0.1);
  // 75.9 s are left and the seconds are rounded down, which gives 1 minute 15. At 46.6 s gone,
  // 29.4 s show as 00:29.
  EXPECT_EQ(booster->TimerText->text, "01:15");
  RealSeconds(46.5);
  EXPECT_EQ(booster->TimerText->text, "00:29");
  // This runs past the end, to 76.6 s of 76, so the text must stop at zero and not go negative.
  RealSeconds(30);
  EXPECT_EQ(booster->TimerText->text, "00:00");
  EXPECT_FALSE(booster->IsActivated());
}

TEST_F(RoundBoosterTest, TheOfferButtonAsksForAVideoOnlyWhileAnOfferWaits) {
  manager->OnClick_WatchVideo();
  EXPECT_TRUE(ads.placements.empty());
  // A closed video still counts as asked for but brings no reward, so the offer stays open for
  // another try.
  ads.outcome = FakeAds::Outcome::Closed;
  manager->ShowBooster();
  manager->OnClick_WatchVideo();
  EXPECT_EQ(ads.placements.size(), 1u);
  EXPECT_EQ(manager->state, State::VideoWaiting);  // a video closed early changes nothing
  EXPECT_FALSE(Booster(0)->IsActivated());
}

TEST_F(RoundBoosterTest, BoostersCountDownWhileTheGameClockStandsStill) {
  Watch();
  platform::Time::SetTimeScale(0);
  // The wait is measured in unscaled time, so it ends even at time scale 0, and the booster has to
  // lose the same 20 s.
  RealSeconds(20);
  EXPECT_NEAR(Booster(0)->timer, Booster(0)->Duration - 20, 0.1f);
  platform::Time::SetTimeScale(1);
}

}  // namespace
}  // namespace rewardstest

namespace rewardstest {
namespace {

TEST_F(RoundBoosterTest, StarsTwinkleOverAWaitingOfferAndStopWithIt) {
  platform::GameObject* stars = manager->shiningStars->parent.Get();
  ASSERT_NE(stars, nullptr);
  manager->ShowBooster();
  RealSeconds(0.9);
  EXPECT_EQ(stars->childCount(), 0);
  RealSeconds(0.3);  // the first star, growing
  ASSERT_EQ(stars->childCount(), 1);
  EXPECT_GT(stars->GetChild(0)->transform().localScale.x, 0.3f);
  RealSeconds(2);
  EXPECT_LE(stars->childCount(), 2);  // each lives half a second
  EXPECT_GE(stars->childCount(), 1);
  manager->OnClick_WatchVideo();
  // Longer than a star's half second, so the last one has gone if no new star was added after the
  // click.
  RealSeconds(1);
  EXPECT_EQ(stars->childCount(), 0);
}

}  // namespace
}  // namespace rewardstest
