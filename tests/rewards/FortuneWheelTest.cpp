// The fortune wheel: its free-spin clock, the weighted draw, the angles of a turn, payment by
// type and level, the ad spin, and a turn cut short by a closed game.
#include <cmath>

#include "platform/PreferenceStore.h"
#include "presentation/BaseUI.h"
#include "rewards/FortuneWheelManager.h"
#include "rewards/RewardsFixture.h"
#include "scenes/hud/HudBuild.h"

namespace rewardstest {
namespace {

using platform::GameObject;

class FortuneWheelTest : public RewardsFixture {
 protected:
  FortuneWheelTest() {
    dot = GameObject::Create("NotiSpin", canvas, true);
    dot->SetActive(false);
  }

  // The game's own wheel popup; with a table, the sectors are that table.
  FortuneWheelManager* Build(std::vector<WheelSectorData> table = {}) {
    GameData data = ShippedContent().data;
    if (!table.empty()) data.wheelSectors = std::move(table);
    BuildFortuneWheel(canvas, data);
    GameObject* root = canvas->FindChild("UIFortuneWheel");
    root->name = "UIFortuneWheel (built)";
    wheel = root->GetComponent<FortuneWheelManager>();
    wheel->iconNotiSpin = platform::Handle<GameObject>(dot);
    Frames(1);
    audio.played.clear();  // the popup's closing sound of its first frame
    return wheel;
  }
  // Only sector `winner` of eight can win.
  static std::vector<WheelSectorData> Rigged(int winner, bool gold, float value) {
    std::vector<WheelSectorData> table(8, WheelSectorData{true, 10, 0});
    table[static_cast<size_t>(winner)] = {gold, value, 100};
    return table;
  }
  void Spin() {
    wheel->TurnWheelButtonClick();
    Seconds(FortuneWheelManager::kTurnSeconds + 0.1);
  }
  float WheelAngle() const {
    float z = wheel->Circle.Get()->transform().localEulerAngles().z;
    return std::fmod(z + 360.0f, 360.0f);
  }

  GameObject* dot = nullptr;
  FortuneWheelManager* wheel = nullptr;
};

TEST_F(FortuneWheelTest, TheFreeSpinIsDueAtFirstStartAndEveryTenMinutesAfterTheLast) {
  Build(Rigged(0, false, 1));
  Seconds(1.05);
  EXPECT_TRUE(wheel->_isFreeTurnAvailable);
  EXPECT_EQ(wheel->txtTime->text, Text(64));
  EXPECT_TRUE(dot->activeSelf());
  EXPECT_TRUE(wheel->FreeTurnButton->interactable);

  // A free spin at 12:00:00 (the fixture's clock).
  Spin();
  EXPECT_EQ(analytics.Count("Spin_by_Free"), 1);
  EXPECT_FALSE(PlayerPrefSave::TimeSpinWheel().empty());
  struct Step {
    double wallSeconds;  // since the spin
    std::string label;
    bool due;
  };
  const Step steps[] = {{300, "5m ", false}, {600, "0s", false}, {601, Text(64), true}};
  double moved = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.wallSeconds);
    // The turn itself took a few seconds of the clock's time too; the game's seconds tick the label.
    clock->AdvanceSeconds(step.wallSeconds - moved);
    moved = step.wallSeconds;
    Seconds(1.0);
    EXPECT_EQ(wheel->txtTime->text, step.label);
    EXPECT_EQ(wheel->_isFreeTurnAvailable, step.due);
    EXPECT_EQ(wheel->FreeTurnButton->interactable, step.due);
    EXPECT_EQ(dot->activeSelf(), step.due);
  }
}

TEST_F(FortuneWheelTest, TheDrawPicksTheFirstSectorWhoseRunningWeightReachesIt) {
  std::vector<FortuneWheelSector> sectors(3);
  sectors[0].Probability = 50;
  sectors[1].Probability = 30;
  sectors[2].Probability = 20;
  const std::pair<float, int> cases[] = {{0, 0}, {50, 0}, {50.001f, 1}, {80, 1}, {80.01f, 2}, {100, 2}, {100.5f, 0}};
  for (const auto& [r, winner] : cases) EXPECT_EQ(FortuneWheelManager::PickSector(sectors, r), winner) << r;
}

TEST_F(FortuneWheelTest, BoundaryAnglesUseTheWholeDegreeStep) {
  for (int i = 0; i < 8; ++i) EXPECT_EQ(FortuneWheelManager::BoundaryAngle(i, 8), 45 * (i + 1));
  EXPECT_EQ(FortuneWheelManager::BoundaryAngle(0, 7), 51);
  EXPECT_EQ(FortuneWheelManager::BoundaryAngle(6, 7), 357);
  EXPECT_FLOAT_EQ(FortuneWheelManager::Ease(0), 0);
  EXPECT_FLOAT_EQ(FortuneWheelManager::Ease(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(FortuneWheelManager::Ease(1), 1);
  EXPECT_FLOAT_EQ(FortuneWheelManager::Ease(2), 1);
}

TEST_F(FortuneWheelTest, ATurnLastsFourSecondsEndsShortOfTheSectorEdgeAndTheNextStartsThere) {
  Build(Rigged(0, true, 10));
  Seconds(1.05);
  wheel->TurnWheelButtonClick();
  EXPECT_FLOAT_EQ(wheel->_finalAngle, 1825);
  EXPECT_TRUE(wheel->_isStarted);
  EXPECT_FALSE(wheel->btnClose->interactable);
  EXPECT_FALSE(wheel->PaidTurnButton->interactable);
  Seconds(2);
  // Half way in time is half way round: the curve is symmetric.
  EXPECT_NEAR(WheelAngle(), std::fmod(1825.0f * 0.5f, 360.0f), 20);
  EXPECT_TRUE(wheel->_isStarted);
  Seconds(2.1);
  EXPECT_FALSE(wheel->_isStarted);
  EXPECT_FLOAT_EQ(wheel->_startAngle, 25);
  EXPECT_NEAR(WheelAngle(), 25, 0.01);
  EXPECT_TRUE(wheel->btnClose->interactable);
  EXPECT_TRUE(wheel->PaidTurnButton->interactable);
  EXPECT_FALSE(wheel->FreeTurnButton->interactable);  // the free spin is spent

  // The next (ad) spin turns from 25 degrees to sector 0's end again.
  Spin();
  EXPECT_EQ(ads.placements, std::vector<std::string>{"spin"});
  EXPECT_FLOAT_EQ(wheel->_startAngle, 25);
}

TEST_F(FortuneWheelTest, GoldGrowsWithTheLevelAndGemsDoNot) {
  struct Case {
    bool gold;
    float value;
    int level;
    double paid;
  };
  const Case cases[] = {{true, 100, 1, 100}, {true, 100, 5, 900}, {false, 5, 1, 5}, {false, 5, 7, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    PlayerPrefSave::SetLevelCurrent(c.level);
    PlayerPrefSave::SetGold(0);
    PlayerPrefSave::SetGem(0);
    PlayerPrefSave::SetTimeSpinWheel("");
    effects.Clear();
    audio.played.clear();
    Build(Rigged(3, c.gold, c.value));
    Seconds(1.05);
    Spin();
    EXPECT_DOUBLE_EQ(c.gold ? PlayerPrefSave::Gold() : PlayerPrefSave::Gem(), c.paid);
    const auto cards = effects.Of("incomeText");
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0].id, c.gold ? 0 : 2);
    EXPECT_DOUBLE_EQ(cards[0].amount, c.paid);
    EXPECT_EQ(audio.played, (std::vector<int>{28, 2, 27}));
    GameObject::Destroy(wheel->gameObject());
    Frames(1);
  }
}

TEST_F(FortuneWheelTest, OpeningRefreshesTheLabelsForTheLevelAndHidesTheHudButtons) {
  PlayerPrefSave::SetLevelCurrent(5);
  Build();
  BaseUI* popup = wheel->gameObject()->GetComponent<BaseUI>();
  popup->ShowPopup(true);
  const auto& table = ShippedContent().data.wheelSectors;
  for (size_t i = 0; i < table.size(); ++i) {
    const double shown = table[i].gold ? table[i].value * 9 : table[i].value;
    EXPECT_EQ(wheel->Sectors[i].ValueTextObject.Get()->text, CurrencyManager::Convert(shown)) << i;
  }
  EXPECT_EQ(analytics.Count("Open_SpinLucky"), 1);
  popup->HidePopup(true);
  EXPECT_EQ(hud.offUIMachine, (std::vector<bool>{false, true}));
}

TEST_F(FortuneWheelTest, AnAdSpinWithoutAVideoSaysSoAndDoesNotTurn) {
  PlayerPrefSave::SetTimeSpinWheel(PlayerPrefSave::NowText());
  Build(Rigged(0, true, 10));
  Seconds(1.05);
  ads.outcome = FakeAds::Outcome::Failed;
  wheel->TurnWheelButtonClick();
  EXPECT_EQ(toastText->text, Text(34));
  EXPECT_EQ(audio.played, std::vector<int>{2});
  EXPECT_EQ(analytics.Count("Spin_by_Ads"), 1);
  EXPECT_FALSE(wheel->_isStarted);
  // With a video watched it turns.
  ads.outcome = FakeAds::Outcome::Rewarded;
  audio.played.clear();
  wheel->TurnWheelButtonClick();
  EXPECT_TRUE(wheel->_isStarted);
  EXPECT_EQ(audio.played, (std::vector<int>{28, 2}));
  EXPECT_EQ(analytics.Count("Spin_by_Ads"), 2);
}

TEST_F(FortuneWheelTest, ASpinCutShortByAClosedGameIsPaidAtTheNextStartOnce) {
  PlayerPrefSave::SetLevelCurrent(5);
  PlayerPrefSave::SetGold(0);
  Build(Rigged(2, true, 100));
  Seconds(1.05);
  wheel->TurnWheelButtonClick();
  Seconds(1);
  EXPECT_EQ(platform::PlayerPrefs::GetInt(FortuneWheelManager::kPendingSectorKey, -1), 2);
  // The game is killed mid-turn: the wheel goes without ever finishing its turn.
  GameObject::Destroy(wheel->gameObject());
  Frames(1);
  EXPECT_DOUBLE_EQ(PlayerPrefSave::Gold(), 0);
  EXPECT_FALSE(PlayerPrefSave::TimeSpinWheel().empty());  // the free spin counts as spent

  // The next start pays what was drawn, once.
  Build(Rigged(2, true, 100));
  EXPECT_DOUBLE_EQ(PlayerPrefSave::Gold(), 900);
  EXPECT_FALSE(platform::PlayerPrefs::HasKey(FortuneWheelManager::kPendingSectorKey));
  GameObject::Destroy(wheel->gameObject());
  Frames(1);
  Build(Rigged(2, true, 100));
  EXPECT_DOUBLE_EQ(PlayerPrefSave::Gold(), 900);

  // A turn that ends normally leaves nothing owed.
  ads.outcome = FakeAds::Outcome::Rewarded;
  Spin();
  EXPECT_DOUBLE_EQ(PlayerPrefSave::Gold(), 1800);
  EXPECT_FALSE(platform::PlayerPrefs::HasKey(FortuneWheelManager::kPendingSectorKey));
}

TEST_F(FortuneWheelTest, ASavedSectorTheWheelNoLongerHasPaysNothing) {
  platform::PlayerPrefs::SetInt(FortuneWheelManager::kPendingSectorKey, 40);
  PlayerPrefSave::SetGold(0);
  Build();
  EXPECT_DOUBLE_EQ(PlayerPrefSave::Gold(), 0);
  EXPECT_FALSE(platform::PlayerPrefs::HasKey(FortuneWheelManager::kPendingSectorKey));
}

}  // namespace
}  // namespace rewardstest
