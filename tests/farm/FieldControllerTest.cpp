// Crop fields in a headless farm: seeding, growth, harvest, water for gems, videos, rain, the
// catch-up after time away, the saved keys and the tutorial flags.
#include "FieldTreeFixture.h"
#include "core/TextForms.h"

namespace fieldtree {
namespace {

using platform::GameObject;

// Drives a two-plot test field and a tutorial field through their whole cycle by placing the
// farmer on plots and clicking the buttons the field offers. A field passes from free to growing
// once all its plots are planted, then to havest when its countdown ends, and back to free when
// the farmer has taken the last crop. Tests set the mission, growth time and gems before LoadFarm,
// then compare field state, posted messages and saved keys. The mission decides between the short
// tutorial growth and the product's own time.
class FieldControllerTest : public FieldTreeFixture {
 protected:
  // A game past the tutorial's quick growths.
  void AfterTutorial() { PlayerPrefSave::SetIdMissionCurrent(2); }
  // Needs a loaded farm. A failed ASSERT here leaves only this helper and not the test that called
  // it, so callers that depend on a later state assert it themselves.
  void GrowTestField() {
    SeedTestField();
    ASSERT_EQ(field->currentStatus, StatusField::growing);
  }
  // The fallback text tells a key that was never written from one that holds a value.
  std::string Saved(const std::string& key) { return store->GetString(key, "<none>"); }
};

// Follows one seeding from the first step on the field to the ripe crop. The mission is left at
// its start, so the tutorial's growth time applies.
TEST_F(FieldControllerTest, WalkingOverEveryPlotWhileSeedingStartsTheGrowth) {
  LoadFarm();
  EXPECT_EQ(field->currentStatus, StatusField::free);
  StandAt(PlotPosition(field, 0));
  EXPECT_TRUE(field->playerOnField);
  GameObject* action = controller->colliderAction.Get();
  ASSERT_NE(action, nullptr);
  EXPECT_TRUE(action->activeSelf());
  const MessageUIAction* seed = posts.Last(AllActionPlayer::Seed);
  ASSERT_NE(seed, nullptr);
  EXPECT_TRUE(seed->isShowOne);
  EXPECT_EQ(seed->icon, "icon_corn");

  // Standing on a plot without the seeding status does nothing to it.
  ItemOnField* first = field->Plots()[0];
  ItemOnField* second = field->Plots()[1];
  EXPECT_FALSE(first->onTree);

  Click(AllActionPlayer::Seed);
  EXPECT_EQ(controller->currentStatusPlayer, StatusPlayer::gieohat);
  EXPECT_EQ(analytics.calls, std::vector<std::string>{"produce 1"});
  Frames(10);  // many physics steps on the same plot: one mission step, one sound
  EXPECT_TRUE(first->onTree);
  EXPECT_FALSE(second->onTree);
  EXPECT_TRUE(LookShown(first, 0));
  EXPECT_EQ(posts.missions.size(), 1u);
  EXPECT_EQ(sounds.randomLists, (std::vector<std::vector<int>>{{9, 10, 11}}));
  // One of two plots is planted, which is not enough to start the countdown.
  EXPECT_EQ(field->currentStatus, StatusField::free);

  // Cleared so that the checks below see only what the second plot causes.
  posts.Clear();
  StandAt(PlotPosition(field, 1));
  ASSERT_EQ(posts.missions.size(), 1u);
  EXPECT_EQ(posts.missions[0].id, 0);
  EXPECT_EQ(posts.missions[0].count, 1);
  EXPECT_EQ(field->currentStatus, StatusField::growing);
  EXPECT_TRUE(LookShown(second, 0));
  // Tutorial growth: no shortcut buttons, the character goes back to free, 2 seconds of growth.
  EXPECT_GE(posts.Hides(), 1);
  EXPECT_EQ(posts.Last(AllActionPlayer::Water), nullptr);
  EXPECT_EQ(controller->currentStatusPlayer, StatusPlayer::free);
  EXPECT_FLOAT_EQ(field->timeMax, 2);
  EXPECT_TRUE(field->objTimer.Get()->activeSelf());
  // The countdown moves in whole seconds, and the extra 0.05 makes sure the second tick has fallen
  // before the check.
  Seconds(2.05);
  EXPECT_EQ(field->currentStatus, StatusField::havest);
  EXPECT_FALSE(field->objTimer.Get()->activeSelf());
  EXPECT_TRUE(LookShown(first, 1));
  const MessageUIAction* harvest = posts.Last(AllActionPlayer::Harvest);
  ASSERT_NE(harvest, nullptr);
  EXPECT_TRUE(harvest->isShowOne);
}

// Collecting works plot by plot: each crop pays when the farmer stands on its plot, and only the
// last one changes the field's status.
TEST_F(FieldControllerTest, HarvestingPutsOneProductPerPlotIntoTheStockWithItsExperience) {
  LoadFarm();
  GrowTestField();
  Seconds(2.05);
  ASSERT_EQ(field->currentStatus, StatusField::havest);
  const int before = PlayerPrefSave::GetTotalProduct(1);
  Click(AllActionPlayer::Harvest);
  // Clearing after the click leaves only the messages of the collecting itself, so the counts
  // below are one per plot.
  posts.Clear();
  EXPECT_EQ(controller->currentStatusPlayer, StatusPlayer::thuhoach);
  EXPECT_EQ(analytics.calls.back(), "collect 1");
  Frames(3);
  // The farmer stands on the second plot.
  EXPECT_EQ(PlayerPrefSave::GetTotalProduct(1), before + 1);
  // One crop is worth 2 experience, and the second plot adds another entry instead of raising this
  // one.
  EXPECT_EQ(posts.exps, std::vector<float>{2});
  ASSERT_EQ(posts.missions.size(), 1u);
  EXPECT_EQ(posts.missions[0].id, 1);
  EXPECT_EQ(effects.Names(), std::vector<std::string>{"product 1"});
  EXPECT_EQ(field->currentStatus, StatusField::havest);
  EXPECT_FALSE(field->Plots()[1]->onTree);

  StandAt(PlotPosition(field, 0));
  EXPECT_EQ(PlayerPrefSave::GetTotalProduct(1), before + 2);
  EXPECT_EQ(posts.exps.size(), 2u);
  EXPECT_EQ(posts.missions.size(), 2u);
  // The last crop frees the field and offers seeding again.
  EXPECT_EQ(field->currentStatus, StatusField::free);
  EXPECT_EQ(controller->currentStatusPlayer, StatusPlayer::free);
  ASSERT_NE(posts.Last(AllActionPlayer::Seed), nullptr);
  for (ItemOnField* plot : field->Plots()) {
    EXPECT_FALSE(LookShown(plot, 0));
    EXPECT_FALSE(LookShown(plot, 1));
  }
  // Walking on keeps nothing happening: the field is empty.
  Frames(10);
  EXPECT_EQ(PlayerPrefSave::GetTotalProduct(1), before + 2);
}

// The countdown belongs to the field and not to the farmer's visit, so it goes on ticking and
// saving while he is away.
TEST_F(FieldControllerTest, CountdownSavesEveryTickAndKeepsRunningAfterTheFarmerLeaves) {
  AfterTutorial();
  LoadFarm();
  SeedTestField();
  ASSERT_EQ(field->currentStatus, StatusField::growing);
  EXPECT_FLOAT_EQ(field->timeMax, 40);  // corn's own time
  // Right after seeding the price is the minimum, whatever the growth time.
  const MessageUIAction* water = posts.Last(AllActionPlayer::Water);
  ASSERT_NE(water, nullptr);
  EXPECT_FALSE(water->isShowOne);
  EXPECT_EQ(water->count, 5);
  EXPECT_NE(posts.Last(AllActionPlayer::HarvestAds), nullptr);

  StandAt(Away());
  EXPECT_FALSE(field->playerOnField);
  EXPECT_FALSE(controller->colliderAction.Get()->activeSelf());
  Seconds(10);
  // Ten ticks of one second take 40 down to 30. The few frames spent walking do not add up to
  // another tick, so the exact comparison holds.
  EXPECT_FLOAT_EQ(field->time, 30);
  EXPECT_EQ(store->GetFloat("TimeCooldown100", -1), 30);
  // The ring glides over each second towards the share of corn's time that has passed.
  const float ring = field->imgTime.Get()->ringFill;
  // The ring may be anywhere between the last two ticks, from 9/40 = 0.225 to 10/40 = 0.25, with a
  // little room for rounding.
  EXPECT_GE(ring, (40.0f - 31.0f) / 40.0f - 1e-4f);
  EXPECT_LE(ring, (40.0f - 30.0f) / 40.0f + 1e-4f);
  Seconds(30);
  EXPECT_EQ(field->currentStatus, StatusField::havest);
  EXPECT_EQ(Saved("statusField100"), "havest");
}

// The price is one gem for each full minute left, held between 5 and 1000, and it is worked out
// again when the farmer steps onto the field.
TEST_F(FieldControllerTest, WaterPriceOfAFieldEnteredLaterFollowsTheRemainingTime) {
  struct Case {
    float left;
    int gems;
  };
  // Minutes are cut off and not rounded: 359 s is 5.98 minutes and costs 5. At 61 s the single
  // minute is raised to the minimum of 5, and 5000 minutes are lowered to 1000.
  const Case cases[] = {{59 * 60 + 59.9f, 59},  {30 * 60 + 10, 30}, {6 * 60 - 1, 5}, {61, 5},
                        {1000 * 60 + 59, 1000}, {5000 * 60, 1000}};
  AfterTutorial();
  // Longer than the largest remaining time in the table, 300000 s, so every case is a state this
  // crop could really be in.
  ProductRow(1).timeProduce = 400000;
  LoadFarm();
  SeedTestField();
  for (const Case& c : cases) {
    StandAt(Away());
    // Set while the farmer is away, because coming back is what brings the new price.
    field->time = c.left;
    posts.Clear();
    StandAt(PlotPosition(field, 0));
    const MessageUIAction* water = posts.Last(AllActionPlayer::Water);
    ASSERT_NE(water, nullptr) << c.left;
    EXPECT_EQ(water->count, c.gems) << c.left;
    EXPECT_EQ(field->gemReduce, c.gems) << c.left;
    EXPECT_NE(posts.Last(AllActionPlayer::HarvestAds), nullptr);
  }
}

// The two moves take less than the 2 seconds of tutorial growth, so the field is still growing
// when he returns, and not even a hide message is posted.
TEST_F(FieldControllerTest, TutorialGrowthOffersNothingToAFarmerWhoComesBack) {
  LoadFarm();
  SeedTestField();
  StandAt(Away());
  posts.Clear();
  StandAt(PlotPosition(field, 0));
  EXPECT_EQ(posts.actions.size(), 0u);
}

// Paying only starts the watering. The growth is cut short when the farmer has also stood on every
// plot.
TEST_F(FieldControllerTest, PaidWaterRipensTheCropOnceEveryPlotIsWatered) {
  AfterTutorial();
  // 1810 s is 30 minutes and 10 seconds, so the price stays at 30 gems even if a few seconds pass
  // before he is back.
  ProductRow(1).timeProduce = 1810;
  PlayerPrefSave::SetGem(100);
  LoadFarm();
  SeedTestField();
  // Right after seeding the price would be the minimum of 5. Leaving and returning brings the one
  // that follows the time left.
  StandAt(Away());
  StandAt(PlotPosition(field, 0));
  ASSERT_EQ(posts.Last(AllActionPlayer::Water)->count, 30);
  Click(AllActionPlayer::Water);
  EXPECT_EQ(PlayerPrefSave::Gem(), 70);
  EXPECT_TRUE(field->watering);
  EXPECT_EQ(analytics.calls.back(), "skip 1");
  EXPECT_EQ(controller->currentStatusPlayer, StatusPlayer::tuoinuoc);
  Frames(3);
  ItemOnField* first = field->Plots()[0];
  EXPECT_TRUE(first->isWater);
  EXPECT_FALSE(LookShown(first, 0));
  EXPECT_TRUE(LookShown(first, 1));
  Seconds(3);
  EXPECT_EQ(field->currentStatus, StatusField::growing);  // one plot is still dry

  StandAt(PlotPosition(field, 1));
  EXPECT_EQ(controller->currentStatusPlayer, StatusPlayer::free);
  // Watering the last plot does not ripen the crop at once: it cuts the countdown to 1 second, and
  // the normal tick finishes it.
  EXPECT_FLOAT_EQ(field->time, 1);
  Seconds(1.05);
  EXPECT_EQ(field->currentStatus, StatusField::havest);
  // The watered mark is gone once the crop is ripe, so it does not carry over into the next
  // growth.
  EXPECT_FALSE(first->isWater);
}

// With 29 gems against a price of 30, this is the closest case that has to be refused.
TEST_F(FieldControllerTest, TooFewGemsShowTheToastAndChargeNothing) {
  AfterTutorial();
  ProductRow(1).timeProduce = 1810;
  PlayerPrefSave::SetGem(29);
  LoadFarm();
  SeedTestField();
  StandAt(Away());
  StandAt(PlotPosition(field, 0));
  Click(AllActionPlayer::Water);
  EXPECT_EQ(PlayerPrefSave::Gem(), 29);
  EXPECT_FALSE(field->watering);
  EXPECT_EQ(toastText->text, "Not enough gems");
  // The skip is reported even though the payment was refused, so this call counts clicks and not
  // purchases.
  EXPECT_EQ(analytics.calls.back(), "skip 1");
  // Gives the physics steps a chance to water the plot under the farmer, which must not happen
  // without payment.
  Frames(5);
  EXPECT_FALSE(field->Plots()[0]->isWater);
}

// A payment covers one visit: the marks on watered plots last, but the right to water more ends
// when the farmer steps off.
TEST_F(FieldControllerTest, LeavingEndsTheWateringButKeepsTheWateredPlots) {
  AfterTutorial();
  // 600 s is 10 minutes and costs 10 gems, so the 50 gems end at 40 if the second visit charges
  // nothing.
  ProductRow(1).timeProduce = 600;
  PlayerPrefSave::SetGem(50);
  LoadFarm();
  SeedTestField();
  StandAt(Away());
  StandAt(PlotPosition(field, 0));
  Click(AllActionPlayer::Water);
  Frames(3);
  ASSERT_TRUE(field->Plots()[0]->isWater);
  posts.Clear();
  StandAt(Away());
  EXPECT_FALSE(field->watering);
  EXPECT_EQ(posts.statuses, std::vector<StatusPlayer>{StatusPlayer::free});
  EXPECT_EQ(posts.Hides(), 1);
  // Back without paying again: the dry plot stays dry, the watered one stays watered.
  StandAt(PlotPosition(field, 1));
  Frames(5);
  EXPECT_FALSE(field->Plots()[1]->isWater);
  EXPECT_TRUE(field->Plots()[0]->isWater);
  EXPECT_EQ(field->currentStatus, StatusField::growing);
  EXPECT_EQ(PlayerPrefSave::Gem(), 40);
}

// Only a rewarded video shortens the growth. A failed one explains itself with a toast, while a
// closed one or an absent ad service changes nothing and stays silent.
TEST_F(FieldControllerTest, VideoFinishesTheGrowthAndAVideoThatCannotShowToasts) {
  struct Case {
    FakeAds::Outcome outcome;
    bool adsPresent;
    bool ripe;
    std::string toast;
  };
  const Case cases[] = {{FakeAds::Outcome::Rewarded, true, true, ""},
                        {FakeAds::Outcome::Failed, true, false, "No video is available right now"},
                        {FakeAds::Outcome::Closed, true, false, ""},
                        {FakeAds::Outcome::Rewarded, false, false, ""}};
  for (const Case& c : cases) {
    // The last digit is 1 when the ad service is present, which tells the two Rewarded cases apart
    // in a failure message.
    SCOPED_TRACE(static_cast<int>(c.outcome) * 10 + c.adsPresent);
    // Every case starts from an empty save, or the field would come back in the state the case
    // before left it in. The mission has to be set again afterwards.
    FreshSave();
    AfterTutorial();
    toastText->text = "";
    ads.outcome = c.outcome;
    ads.placements.clear();
    AdService::instance = c.adsPresent ? &ads : nullptr;
    LoadFarm();
    SeedTestField();
    Click(AllActionPlayer::HarvestAds);
    EXPECT_EQ(ads.placements, c.adsPresent ? std::vector<std::string>{"water field"} : std::vector<std::string>{});
    // A reward cuts the countdown to 1 second. Without it, corn's 40 seconds are far from over at
    // this check.
    Seconds(1.05);
    EXPECT_EQ(field->currentStatus, c.ripe ? StatusField::havest : StatusField::growing);
    EXPECT_EQ(toastText->text, c.toast);
    UnloadFarm();
  }
}

// Rain acts on every growing field at once, without payment or a farmer on it, and uses the same
// cut to 1 second as watering.
TEST_F(FieldControllerTest, RainFinishesGrowingFieldsAndLeavesTheOthers) {
  AfterTutorial();
  LoadFarm();
  SeedTestField();
  ASSERT_EQ(field->currentStatus, StatusField::growing);
  // The ripe tutorial field is the control: rain must neither restart it nor take its crop.
  ASSERT_EQ(tutField->currentStatus, StatusField::havest);
  Observer::EventDispatcher::Instance().PostEvent(Observer::EventID::OnRainWaterField);
  EXPECT_FLOAT_EQ(field->time, 1);
  Seconds(1.05);
  EXPECT_EQ(field->currentStatus, StatusField::havest);
  EXPECT_EQ(tutField->currentStatus, StatusField::havest);
  EXPECT_TRUE(tutField->Plots()[0]->onTree);
}

// On a restart the time away is taken off the saved countdown, and a result of zero or less makes
// the field ripe at once.
TEST_F(FieldControllerTest, GrowthCatchesUpWithTheTimeTheAppWasClosed) {
  struct Case {
    double away;
    StatusField status;
    float left;
  };
  // From 100 s left, 30 s away leaves 70, exactly 100 leaves 0 and already counts as ripe, and
  // three hours go far past the end.
  const Case cases[] = {
      {30, StatusField::growing, 70}, {100, StatusField::havest, 0}, {3 * 3600, StatusField::havest, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.away);
    FreshSave();
    AfterTutorial();
    // One second more than the 100 the cases count from, because the tick below uses it up.
    ProductRow(1).timeProduce = 101;
    LoadFarm();
    SeedTestField();
    StandAt(Away());
    Seconds(1);
    ASSERT_EQ(store->GetFloat("TimeCooldown100", -1), 100);
    RestartAfter(c.away);
    EXPECT_EQ(field->currentStatus, c.status);
    if (c.status == StatusField::growing) {
      EXPECT_FLOAT_EQ(field->time, c.left);
      EXPECT_TRUE(field->objTimer.Get()->activeSelf());
      for (ItemOnField* plot : field->Plots()) EXPECT_TRUE(LookShown(plot, 0));
      Seconds(70.05);
      EXPECT_EQ(field->currentStatus, StatusField::havest);
    }
    for (ItemOnField* plot : field->Plots()) {
      if (c.status == StatusField::havest) {
        EXPECT_TRUE(LookShown(plot, 1));
      }
      EXPECT_TRUE(plot->onTree);
    }
    // Holds for every case, since the growing one has run its remaining 70 seconds by now.
    EXPECT_FALSE(field->objTimer.Get()->activeSelf());
    UnloadFarm();
  }
}

// A key is a name followed by x and z written one after the other: (10, 0) gives 100 and (9, 0)
// gives 90. Moving a field or plot in the scene therefore changes where its state is looked up.
TEST_F(FieldControllerTest, SavedValuesAreKeyedByTheWorldPosition) {
  AfterTutorial();
  LoadFarm();
  // The field stands at (10, 0), its plots at (9, 0) and (11, 0).
  EXPECT_EQ(Saved("statusField100"), "free");
  EXPECT_EQ(Saved("StatusItemOnField90"), "False");
  EXPECT_EQ(Saved("StatusItemOnField110"), "False");
  StandAt(PlotPosition(field, 0));
  Click(AllActionPlayer::Seed);
  Frames(3);
  EXPECT_EQ(Saved("StatusItemOnField90"), "True");
  EXPECT_EQ(Saved("StatusItemOnField110"), "False");
  StandAt(PlotPosition(field, 1));
  EXPECT_EQ(Saved("statusField100"), "growing");
  Seconds(1.05);
  // One tick has passed since the growth began, so 40 has become 39.
  EXPECT_EQ(store->GetFloat("TimeCooldown100", -1), 39);
  // The tutorial field at (10, 10) keeps its own.
  EXPECT_EQ(Saved("statusField1010"), "havest");
  // A plot's planted flag is written only once it changes; until then its tutorial flag decides.
  EXPECT_EQ(Saved("StatusItemOnField1010"), "<none>");
}

// The flags count only while no state is saved. If they were applied on every start, the tutorial
// crop would come back after each harvest.
TEST_F(FieldControllerTest, TutorialFlagsShapeOnlyAFirstStart) {
  LoadFarm();
  // First start: the tutorial field is ripe with its crop grown; the other one is bare.
  EXPECT_EQ(tutField->currentStatus, StatusField::havest);
  ItemOnField* tutPlot = tutField->Plots()[0];
  EXPECT_TRUE(tutPlot->onTree);
  EXPECT_TRUE(LookShown(tutPlot, 1));
  EXPECT_EQ(field->currentStatus, StatusField::free);
  EXPECT_FALSE(field->Plots()[0]->onTree);

  // Harvested once, the saved state wins over the flags on the next start.
  StandAt(tutPlot->transform().position());
  Click(AllActionPlayer::Harvest);
  Frames(3);
  ASSERT_EQ(tutField->currentStatus, StatusField::free);
  RestartAfter(60);
  EXPECT_EQ(tutField->currentStatus, StatusField::free);
  EXPECT_FALSE(tutField->Plots()[0]->onTree);
  EXPECT_FALSE(LookShown(tutField->Plots()[0], 1));
}

// Staff need no button click and no seeding status: standing on a plot is enough. Their work makes
// the planting sounds but brings no mission steps, stock or experience.
TEST_F(FieldControllerTest, FarmStaffSeedsAFreeFieldAndClearsARipeOneWithoutPay) {
  LoadFarm();
  GameObject* staff = GameObject::Create("Staff");
  staff->tag = "FarmStaff";
  // The collider is raised by one unit because the staff's own position is set right on the plot,
  // without the farmer's offset.
  staff->AddComponent<platform::CharacterController>()->center = {0, 1, 0};
  staff->transform().SetPosition(PlotPosition(field, 0));
  Frames(3);
  staff->transform().SetPosition(PlotPosition(field, 1));
  Frames(3);
  EXPECT_EQ(field->currentStatus, StatusField::growing);
  EXPECT_EQ(sounds.randomLists.size(), 2u);
  EXPECT_TRUE(posts.missions.empty());

  const int before = PlayerPrefSave::GetTotalProduct(0);
  staff->transform().SetPosition(tutField->Plots()[0]->transform().position());
  Frames(3);
  EXPECT_FALSE(tutField->Plots()[0]->onTree);
  EXPECT_FALSE(LookShown(tutField->Plots()[0], 1));
  // When staff clear the plot, the field's status stays at havest, unlike after the farmer's own
  // harvest.
  EXPECT_EQ(tutField->currentStatus, StatusField::havest);
  EXPECT_EQ(PlayerPrefSave::GetTotalProduct(0), before);
  EXPECT_TRUE(posts.exps.empty());
}

// A game closed half a second after the seeding finds the whole wait still to run.
TEST_F(FieldControllerTest, ACountdownIsSavedTheMomentItStarts) {
  AfterTutorial();
  LoadFarm();
  SeedTestField();
  ASSERT_EQ(field->currentStatus, StatusField::growing);
  // No second has passed yet, so this value comes from the start of the countdown and not from a
  // tick.
  EXPECT_EQ(store->GetFloat("TimeCooldown100", -1), 40);
  Seconds(0.5);
  RestartAfter(2);
  EXPECT_EQ(field->currentStatus, StatusField::growing);
  // Half a second is too short for a tick, so only the 2 seconds away count: 40 - 2 = 38.
  EXPECT_FLOAT_EQ(field->time, 38);
  EXPECT_EQ(store->GetFloat("TimeCooldown100", -1), 38);  // the resumed countdown too
}

}  // namespace
}  // namespace fieldtree
