// The gold, gem and rain reward popups: what each offers, what a watched video pays, what a
// missing video does, and the pulse of the ad button.
#include "presentation/BaseUI.h"
#include "rewards/RewardsFixture.h"
#include "rewards/UIRewardGem.h"
#include "rewards/UIRewardGold.h"
#include "rewards/UIRewardRain.h"
#include "scenes/hud/HudBuild.h"

namespace rewardstest {
namespace {

using platform::GameObject;

// Builds the three reward popups on one canvas, opens them through the events the game posts and
// presses their ad buttons directly. The fixture's fake ads decide whether a video is rewarded,
// and its records of placements, banners, effects and rain posts are what the tests compare.
class RewardPopupsTest : public RewardsFixture {
 protected:
  RewardPopupsTest() {
    BuildRewardPopups(canvas);
    gold = canvas->FindChild("UIRewardGold")->GetComponent<UIRewardGold>();
    gem = canvas->FindChild("UIRewardGem")->GetComponent<UIRewardGem>();
    rain = canvas->FindChild("UIRewardRain")->GetComponent<UIRewardRain>();
    Frames(1);
  }
  // The open state lives in the BaseUI on the same object as the reward component.
  static bool Shown(const UIRewardPopup* reward) { return reward->gameObject()->GetComponent<BaseUI>()->IsShown(); }
  static void Post(Observer::EventID id) { Observer::EventDispatcher::Instance().PostEvent(id); }

  UIRewardGold* gold = nullptr;
  UIRewardGem* gem = nullptr;
  UIRewardRain* rain = nullptr;
};

TEST_F(RewardPopupsTest, TheGoldOfferGrowsWithTheLevelUpTo2000) {
  // The offer is 200 per level with a ceiling: level 9 gives 1800, level 10 reaches 2000, and
  // level 25 stays there instead of giving 5000.
  const std::pair<int, float> cases[] = {{1, 200}, {3, 600}, {9, 1800}, {10, 2000}, {25, 2000}};
  for (const auto& [level, offered] : cases) {
    SCOPED_TRACE(level);
    PlayerPrefSave::SetLevelCurrent(level);
    Post(Observer::EventID::OnRewardGold);
    EXPECT_TRUE(Shown(gold));
    EXPECT_FLOAT_EQ(gold->gold, offered);
    EXPECT_EQ(gold->txtGold->text, CurrencyManager::Convert(offered));
    // Closed on every pass so that the next event is a new opening; the five cases then give
    // exactly five banner shows and five hides.
    gold->gameObject()->GetComponent<BaseUI>()->HidePopup(true);
  }
  EXPECT_EQ(ads.mrecShown, 5);
  EXPECT_EQ(ads.mrecHidden, 5);
}

TEST_F(RewardPopupsTest, AWatchedVideoPaysTheGoldAndClosesThePopup) {
  PlayerPrefSave::SetLevelCurrent(3);
  PlayerPrefSave::SetGold(100);
  Post(Observer::EventID::OnRewardGold);
  gold->ButtonAds();
  EXPECT_EQ(ads.placements, std::vector<std::string>{"gold reward"});
  // Level 3 offers 600, added to the 100 already owned.
  EXPECT_DOUBLE_EQ(PlayerPrefSave::Gold(), 700);
  EXPECT_FALSE(Shown(gold));
  EXPECT_GE(ads.mrecHidden, 1);
  const auto cards = effects.Of("incomeText");
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(cards[0].id, 0);
  EXPECT_DOUBLE_EQ(cards[0].amount, 600);
}

TEST_F(RewardPopupsTest, WithoutAVideoGoldAndGemsSaySoAndStayOpenAndRainSaysNothing) {
  ads.outcome = FakeAds::Outcome::Failed;
  PlayerPrefSave::SetGold(0);
  PlayerPrefSave::SetGem(0);
  Post(Observer::EventID::OnRewardGold);
  gold->ButtonAds();
  EXPECT_EQ(toastText->text, Text(34));
  EXPECT_TRUE(Shown(gold));

  // Cleared between popups, so each text that follows can only come from the press just made.
  toastText->text.clear();
  GameObject* chest = GameObject::Create("Chest");
  // The gem offer carries the chest's transform, unlike the gold and rain events, which have no
  // payload.
  Observer::EventDispatcher::Instance().PostEvent(Observer::EventID::OnRewardGem,
                                                  platform::Handle<platform::Transform>(&chest->transform()));
  gem->ButtonAds();
  EXPECT_EQ(toastText->text, Text(34));
  EXPECT_TRUE(Shown(gem));

  toastText->text.clear();
  Post(Observer::EventID::OnRewardRain);
  rain->ButtonAds();
  EXPECT_EQ(toastText->text, "");
  EXPECT_TRUE(Shown(rain));
  // The rain popup stays silent, so the empty list is what proves that no watering began.
  EXPECT_TRUE(posts.rain.empty());
  EXPECT_DOUBLE_EQ(PlayerPrefSave::Gold(), 0);
  EXPECT_DOUBLE_EQ(PlayerPrefSave::Gem(), 0);

  // No ad manager at all: the button does nothing.
  AdService::instance = nullptr;
  // The gold popup is still open from the first failed video, and staying open shows that the
  // press did not go through as a reward.
  gold->ButtonAds();
  EXPECT_TRUE(Shown(gold));
}

TEST_F(RewardPopupsTest, TheChestsGemsFlyFromTheChestOnePerGem) {
  PlayerPrefSave::SetGem(3);
  GameObject* chest = GameObject::Create("Chest");
  Observer::EventDispatcher::Instance().PostEvent(Observer::EventID::OnRewardGem,
                                                  platform::Handle<platform::Transform>(&chest->transform()));
  EXPECT_TRUE(Shown(gem));
  EXPECT_EQ(gem->txtGem->text, "20");
  EXPECT_EQ(ads.mrecShown, 1);
  gem->ButtonAds();
  EXPECT_EQ(ads.placements, std::vector<std::string>{"chest reward"});
  EXPECT_DOUBLE_EQ(PlayerPrefSave::Gem(), 23);
  const auto gems = effects.Of("gem");
  // One burst is recorded for each of the 20 gems, and each starts at the chest's transform, not
  // at the popup. The balance goes from 3 to 23.
  EXPECT_EQ(gems.size(), 20u);
  for (const auto& burst : gems) EXPECT_EQ(burst.node, &chest->transform());
  EXPECT_FALSE(Shown(gem));
}

TEST_F(RewardPopupsTest, RainWatersAtOnceAndEverySecondNineTimesMore) {
  Post(Observer::EventID::OnRewardRain);
  EXPECT_TRUE(Shown(rain));
  EXPECT_EQ(ads.mrecShown, 1);
  // Taken before the press, because the first watering is expected at offset 0.
  const double start = engine.time.time;
  rain->ButtonAds();
  EXPECT_EQ(ads.placements, std::vector<std::string>{"Rain reward"});
  EXPECT_FALSE(Shown(rain));
  EXPECT_EQ(posts.rainVfx.size(), 1u);
  // Runs past second 9, so an eleventh watering at 10 or 11 would break the count.
  Seconds(12);
  ASSERT_EQ(posts.rain.size(), 10u);
  // Post number i is due i seconds after the press; the 0.02 leaves room for frame steps.
  for (size_t i = 0; i < posts.rain.size(); ++i) EXPECT_NEAR(posts.rain[i] - start, static_cast<double>(i), 0.02);
}

TEST_F(RewardPopupsTest, TheAdButtonPulsesEveryThreeAndAHalfSecondsWhileOpen) {
  Post(Observer::EventID::OnRewardRain);
  platform::Transform& button = rain->btnAds.Get()->transform();
  // The checks fall at 3.4, 3.9 and 4.5 seconds after opening: just before the first pulse at 3.5,
  // during it, and after it has settled.
  Seconds(3.4);
  EXPECT_FLOAT_EQ(button.localScale.x, 1);
  Seconds(0.5);
  EXPECT_GT(button.localScale.x, 1.05f);
  Seconds(0.6);
  EXPECT_NEAR(button.localScale.x, 1, 0.01);
  rain->gameObject()->GetComponent<BaseUI>()->HidePopup(true);
  // A second pulse would be due at second 7, inside this wait; the closed popup's button must end
  // at exactly its rest size.
  Seconds(4);
  EXPECT_FLOAT_EQ(button.localScale.x, 1);
}

}  // namespace
}  // namespace rewardstest
