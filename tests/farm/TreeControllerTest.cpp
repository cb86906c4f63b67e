// Fruit trees in a headless farm: growth and its saved keys, the finish buttons, the tapping game
// with its falling fruits, and growth that does not run while the app is closed.
#include <algorithm>
#include <cmath>

#include "FieldTreeFixture.h"
#include "platform/physics/Rigidbody.h"

namespace fieldtree {
namespace {

using platform::GameObject;

// Steps one fruit tree through its life on a simulated clock and checks its state, its saved keys
// and the messages it posts. A test loads the farm, often shortens the growth, moves the farmer
// into the tree's zone so that buttons are offered, then clicks or taps. Results are read from the
// tree's public fields, the key store, and the fixture's records of posts, ads, sounds and
// effects. The harvest tests depend on order: the tree must be ripe and the farmer inside before
// the harvest click, and the taps come after it.
class TreeControllerTest : public FieldTreeFixture {
 protected:
  // In front of the trunk, inside the tree's zone.
  platform::Vector3 ByTheTree() const { return tree->transform().position() + platform::Vector3(0, 0, -2); }
  // Leaves one second and waits slightly longer, so the tree ripens through its own countdown
  // instead of having its status set by hand. A failed ASSERT in here returns from this helper
  // only; the calling test goes on.
  void Ripen() {
    tree->time = 1;
    Seconds(1.05);
    ASSERT_EQ(tree->statusTree, StatusTree::havest);
  }
  // Counts the fruits whose own active flag is set, so hidden entries of the list add nothing.
  int HangingShown() const {
    int shown = 0;
    for (const auto& fruit : tree->listFruitOnTree) shown += fruit.Get()->activeSelf() ? 1 : 0;
    return shown;
  }
  // The fallback text keeps a key that was never written apart from one saved as an empty string.
  std::string Saved(const std::string& key) { return store->GetString(key, "<none>"); }
};

TEST_F(TreeControllerTest, ANewTreeGrowsForItsFruitsTimeAndSavesEveryTick) {
  LoadFarm();
  EXPECT_EQ(tree->statusTree, StatusTree::growing);
  EXPECT_FLOAT_EQ(tree->time, 120);
  EXPECT_EQ(tree->FruitCount(), 5);
  EXPECT_EQ(HangingShown(), 0);
  EXPECT_TRUE(tree->objTimer.Get()->activeSelf());
  // The tree stands at (-10, 0).
  EXPECT_EQ(Saved("statusTree-100"), "growing");
  Seconds(1.02);
  // The default of -1 can't be a real time, so a missing key fails the check.
  EXPECT_EQ(store->GetFloat("timeGrow-100", -1), 119);
  // The ring fills with the share already grown: one second of 120 gives 1/120.
  EXPECT_NEAR(tree->imgTimer.Get()->ringFill, 1.0f / 120.0f, 1e-5f);

  // Together with the 1.02 s above this makes 120.07 s, just past the last of the 120 ticks.
  Seconds(119.05);
  EXPECT_EQ(tree->statusTree, StatusTree::havest);
  EXPECT_EQ(Saved("statusTree-100"), "havest");
  EXPECT_EQ(HangingShown(), 5);
  EXPECT_FALSE(tree->objTimer.Get()->activeSelf());

  StandAt(ByTheTree());
  const MessageUIAction* harvest = posts.Last(AllActionPlayer::HarvestTree);
  ASSERT_NE(harvest, nullptr);
  EXPECT_TRUE(harvest->isShowOne);
  // Walking away from a ripe tree leaves its button on screen.
  posts.Clear();
  // The posts were cleared first, so only a message sent by walking out could be counted.
  StandAt(Away());
  EXPECT_EQ(posts.Hides(), 0);
}

TEST_F(TreeControllerTest, EnteringAGrowingTreeOffersTheGemPriceOfTheTimeLeft) {
  LoadFarm();
  tree->time = 2 * 3600 + 5 * 60;
  posts.Clear();
  StandAt(ByTheTree());
  // The order of the three posts matters. The hide comes first and clears the old row; the gem and
  // video offers then add themselves side by side, as neither asks to be shown alone.
  ASSERT_EQ(posts.actions.size(), 3u);
  EXPECT_FALSE(posts.actions[0].isShow);
  EXPECT_EQ(posts.actions[1].actionPlayer, AllActionPlayer::ReduceTimeFruitGem);
  // One gem per minute left: 2 h 5 min is 7500 s, and 7500 / 60 = 125.
  EXPECT_EQ(posts.actions[1].count, 125);
  EXPECT_FALSE(posts.actions[1].isShowOne);
  EXPECT_EQ(posts.actions[2].actionPlayer, AllActionPlayer::ReduceTimeFruitAds);
  EXPECT_FALSE(posts.actions[2].isShowOne);
  posts.Clear();
  StandAt(Away());
  // Unlike a ripe tree, a growing one takes its buttons away when the farmer leaves.
  EXPECT_EQ(posts.Hides(), 1);
}

TEST_F(TreeControllerTest, GemsOrAVideoFinishTheGrowth) {
  // The outcome matters in the video rows only; the gem rows never start an ad.
  struct Case {
    bool video;
    FakeAds::Outcome outcome;
    double gems;
    bool ripe;
    double gemsAfter;
    std::string toast;
  };
  // The price is 125 gems, so 200 leaves 75 and 124 is one short. A video that fails gives a
  // toast, while one closed early gives neither a toast nor a ripe tree.
  const Case cases[] = {
      {false, FakeAds::Outcome::Rewarded, 200, true, 75, ""},
      {false, FakeAds::Outcome::Rewarded, 124, false, 124, "Not enough gems"},
      {true, FakeAds::Outcome::Rewarded, 0, true, 0, ""},
      {true, FakeAds::Outcome::Failed, 0, false, 0, "No video is available right now"},
      {true, FakeAds::Outcome::Closed, 0, false, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toast + (c.video ? " video" : " gems"));
    // The save, the ad outcome, the placements and the toast are all reset here, or a case could
    // pass on what the one before it left behind.
    FreshSave();
    PlayerPrefSave::SetGem(c.gems);
    ads.outcome = c.outcome;
    ads.placements.clear();
    toastText->text = "";
    LoadFarm();
    tree->time = 2 * 3600 + 5 * 60;
    StandAt(ByTheTree());
    Click(c.video ? AllActionPlayer::ReduceTimeFruitAds : AllActionPlayer::ReduceTimeFruitGem);
    EXPECT_EQ(ads.placements, c.video ? std::vector<std::string>{"reward tree"} : std::vector<std::string>{});
    // Long enough for one tick after a paid finish, yet far too short for an unpaid growth of 7500
    // s to end by itself.
    Seconds(1.05);
    EXPECT_EQ(tree->statusTree, c.ripe ? StatusTree::havest : StatusTree::growing);
    EXPECT_EQ(PlayerPrefSave::Gem(), c.gemsAfter);
    EXPECT_EQ(toastText->text, c.toast);
    if (c.ripe) {
      // Ripe with the farmer inside: the harvest button comes at once.
      ASSERT_NE(posts.Last(AllActionPlayer::HarvestTree), nullptr);
      EXPECT_TRUE(posts.Last(AllActionPlayer::HarvestTree)->isShowOne);
    }
    UnloadFarm();
  }
}

TEST_F(TreeControllerTest, EverySlowTapDropsAFruitAndOneMoreCollectsThemAll) {
  LoadFarm();
  Ripen();
  StandAt(ByTheTree());
  Click(AllActionPlayer::HarvestTree);
  EXPECT_TRUE(tree->isActionHarvest);
  EXPECT_EQ(posts.treePanel, std::vector<bool>{true});
  EXPECT_TRUE(tree->CameraView.Get()->activeSelf());
  // The stock is remembered so that the later checks measure only what this harvest adds.
  const int before = PlayerPrefSave::GetTotalProduct(6);

  Seconds(0.6);
  Tap();
  EXPECT_EQ(tree->fruitTemp.size(), 1u);
  EXPECT_EQ(HangingShown(), 4);
  // A quick second tap only shakes the tree.
  Tap();
  EXPECT_EQ(tree->fruitTemp.size(), 1u);
  // Each wait of 0.55 s is long enough for the next tap to be accepted, so the number of fallen
  // fruits equals the loop counter.
  for (int drop = 2; drop <= 5; ++drop) {
    Seconds(0.55);
    Tap();
    EXPECT_EQ(tree->fruitTemp.size(), static_cast<size_t>(drop));
  }
  EXPECT_EQ(HangingShown(), 0);
  // One sound per dropped fruit: the quick tap in between added none.
  EXPECT_EQ(std::count(sounds.played.begin(), sounds.played.end(), 20), 5);
  // Dropping a fruit credits nothing yet; stock and experience come together with the collecting
  // tap.
  EXPECT_EQ(PlayerPrefSave::GetTotalProduct(6), before);
  EXPECT_TRUE(posts.exps.empty());

  Seconds(0.55);
  Tap();  // the sixth accepted tap ends the game
  EXPECT_FALSE(tree->isActionHarvest);
  EXPECT_FALSE(tree->CameraView.Get()->activeSelf());
  EXPECT_EQ(PlayerPrefSave::GetTotalProduct(6), before + 5);
  EXPECT_EQ(posts.exps, std::vector<float>{3});
  EXPECT_EQ(posts.treePanel, (std::vector<bool>{true, false}));
  EXPECT_EQ(tree->statusTree, StatusTree::growing);
  EXPECT_FLOAT_EQ(tree->time, 120);
  EXPECT_EQ(Saved("statusTree-100"), "growing");

  // The fallen fruits fly to the storage one by one, a tenth of a second apart.
  Seconds(0.6);
  // Five fruits with three effects each. The last fruit starts about 0.4 s after the first, so 0.6
  // s covers them all.
  ASSERT_EQ(effects.calls.size(), 15u);
  for (size_t i = 0; i < 15; i += 3) {
    EXPECT_EQ(effects.Names()[i], "productOnUI 6");
    EXPECT_EQ(effects.Names()[i + 1], "expOnUI");
    EXPECT_EQ(effects.Names()[i + 2], "txtCount");
    // The first fruit has no predecessor, and with an unsigned i the index i - 3 would wrap
    // around.
    if (i > 0) {
      EXPECT_NEAR(effects.calls[i].time - effects.calls[i - 3].time, 0.1, 0.02);
    }
  }
  // The list still holds the collected fruits; they are only hidden.
  for (const auto& fruit : tree->fruitTemp) EXPECT_FALSE(fruit.Get()->activeSelf());
  // Further taps do nothing until the next harvest.
  Seconds(0.6);
  Tap();
  EXPECT_EQ(PlayerPrefSave::GetTotalProduct(6), before + 5);
}

TEST_F(TreeControllerTest, FallingFruitsDropFasterThanByGravityAlone) {
  LoadFarm();
  Ripen();
  StandAt(ByTheTree());
  Click(AllActionPlayer::HarvestTree);
  Seconds(0.6);
  // Copied before the tap, to compare the fallen fruit with the place it hung at. The first fruit
  // in the list is the first to drop.
  const platform::Vector3 hanging = tree->listFruitOnTree[0].Get()->transform().position();
  Tap();
  ASSERT_EQ(tree->fruitTemp.size(), 1u);
  GameObject* fruit = tree->fruitTemp[0].Get();
  ASSERT_NE(fruit->GetComponent<platform::Rigidbody>(), nullptr);
  EXPECT_NEAR(fruit->transform().position().x, hanging.x, 0.05f);
  EXPECT_GT(hanging.y, 2.5f);
  // Gravity alone would have taken it down by about 1 m in 0.45 s.
  Seconds(0.45);
  // From above 2.5 m, gravity alone would leave the fruit above 1.5 m after 0.45 s, so a height
  // below 0.6 m needs an extra downward push.
  EXPECT_LT(fruit->transform().position().y, 0.6f);
}

TEST_F(TreeControllerTest, TapsShakeTheTreeLeftAndRightInTurn) {
  LoadFarm();
  Ripen();
  StandAt(ByTheTree());
  Click(AllActionPlayer::HarvestTree);
  platform::Transform& shake = tree->objShake.Get()->transform();
  // Signed turn about the local z axis, in degrees.
  auto roll = [&shake] { return 2 * std::atan2(shake.localRotation.z, shake.localRotation.w) * 57.29578f; };
  Tap();
  EXPECT_GE(tree->rd, 1.0f);
  EXPECT_LE(tree->rd, 5.0f);
  Seconds(0.1);
  EXPECT_GT(roll(), 0.2f);
  // With x and y at zero the turn is purely about z, which is what lets roll() read the angle from
  // z and w alone.
  EXPECT_NEAR(shake.localRotation.x, 0, 1e-6f);
  EXPECT_NEAR(shake.localRotation.y, 0, 1e-6f);
  float previous = tree->rd;
  for (int tap = 1; tap < 4; ++tap) {
    Tap();
    EXPECT_GE(std::abs(tree->rd), 1.0f);
    EXPECT_LE(std::abs(tree->rd), 5.0f);
    // A negative product means the sign changed since the last tap. These taps follow each other
    // without a pause, so a tap too quick to drop a fruit still starts a new shake.
    EXPECT_LT(tree->rd * previous, 0) << "tap " << tap;
    previous = tree->rd;
  }
  // Each shake turns back upright once it is over.
  Seconds(0.5);
  EXPECT_NEAR(roll(), 0, 1e-3f);
}

TEST_F(TreeControllerTest, GrowthDoesNotRunWhileTheAppIsClosed) {
  LoadFarm();
  tree->time = 301;
  Seconds(1.02);
  // The tick takes the time from 301 to 300 and writes it to the store, which is the value the
  // restart must bring back.
  ASSERT_EQ(store->GetFloat("timeGrow-100", -1), 300);
  // An hour away is far more than the 300 s left, so the tree would come back ripe if the absence
  // counted.
  RestartAfter(3600);
  EXPECT_EQ(tree->statusTree, StatusTree::growing);
  EXPECT_FLOAT_EQ(tree->time, 300);
  EXPECT_EQ(HangingShown(), 0);

  Ripen();
  RestartAfter(3600);
  EXPECT_EQ(tree->statusTree, StatusTree::havest);
  EXPECT_EQ(HangingShown(), 5);
  EXPECT_FALSE(tree->objTimer.Get()->activeSelf());
  EXPECT_FALSE(tree->CountDownTime.IsActive());
  // No button until the farmer walks in.
  EXPECT_EQ(posts.Last(AllActionPlayer::HarvestTree), nullptr);
}

TEST_F(TreeControllerTest, AGrowthIsSavedTheMomentItStarts) {
  LoadFarm();
  const float full = tree->timeMax;
  ASSERT_GT(full, 2);
  EXPECT_EQ(store->GetFloat("timeGrow-100", -1), full);
  // Half a second is less than one tick, so the time found after the restart can only come from
  // the save made at the start.
  Seconds(0.5);
  RestartAfter(2);
  EXPECT_EQ(tree->statusTree, StatusTree::growing);
  EXPECT_FLOAT_EQ(tree->time, full);  // the time away does not count for trees
}

}  // namespace
}  // namespace fieldtree
