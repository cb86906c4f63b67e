// The rain reward on real crop fields: growing fields finish within a second, fields seeded
// during the rain finish too, and the rain over the farm shows while it lasts.
#include "farm/FieldTreeFixture.h"
#include "rewards/RainOverFarm.h"
#include "rewards/UIRewardRain.h"

namespace fieldtree {
namespace {

// Runs the rain reward against real fields in a farm scene that also holds the rain effect.
// Claim() opens the popup and presses its ad button, which with a rewarded video starts the
// watering at once; the tests then step time and read the field's status or the shower's active
// flag.
class RainFieldsTest : public FieldTreeFixture {
 protected:
  RainFieldsTest() {
    PlayerPrefSave::SetIdMissionCurrent(9);
    engine.scenes.RegisterScene(1, "farm", [this](platform::Scene&) {
      BuildFarm();
      BuildRainOverFarm(*context);
    });
    BuildRewardPopups(canvas);
    Frames(1);
    rain = canvas->FindChild("UIRewardRain")->GetComponent<UIRewardRain>();
    ads.outcome = FakeAds::Outcome::Rewarded;
  }
  void Claim() {
    Observer::EventDispatcher::Instance().PostEvent(Observer::EventID::OnRewardRain);
    rain->ButtonAds();
  }
  UIRewardRain* rain = nullptr;
};

TEST_F(RainFieldsTest, AGrowingFieldFinishesWithinASecond) {
  LoadFarm();
  SeedTestField();
  ASSERT_EQ(field->currentStatus, StatusField::growing);
  Claim();
  Seconds(1.05);
  EXPECT_EQ(field->currentStatus, StatusField::havest);
}

TEST_F(RainFieldsTest, FieldsSeededDuringTheRainFinishAndLaterOnesGrow) {
  struct Case {
    double seedAfter;
    StatusField after;
  };
  // Watering comes at 0, 1, up to 9 seconds after the claim. A field seeded at 2.5 is caught at 3
  // and one seeded at 8.2 at 9, both before the check 1.05 seconds later; one seeded at 11 has
  // missed the last and keeps growing.
  const Case cases[] = {{2.5, StatusField::havest}, {8.2, StatusField::havest}, {11, StatusField::growing}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seedAfter);
    // Each case starts from a new save, so the mission is set again before the farm loads.
    FreshSave();
    PlayerPrefSave::SetIdMissionCurrent(9);
    LoadFarm();
    ASSERT_EQ(field->currentStatus, StatusField::free);
    Claim();
    Seconds(c.seedAfter);
    SeedTestField();
    ASSERT_EQ(field->currentStatus, StatusField::growing);
    Seconds(1.05);
    EXPECT_EQ(field->currentStatus, c.after);
    UnloadFarm();
    // Without this wait, the first case's watering, which runs until second 9, would reach the
    // next case's field.
    Seconds(10);  // the rain of this case is over
  }
}

TEST_F(RainFieldsTest, RainFallsOverTheFarmWhileTheFieldsAreWatered) {
  LoadFarm();
  platform::GameObject* holder = platform::GameObject::Find("RainOverFarm");
  ASSERT_NE(holder, nullptr);
  platform::GameObject* shower = holder->GetComponent<RainOverFarm>()->rain.Get();
  ASSERT_NE(shower, nullptr);
  EXPECT_FALSE(shower->activeSelf());
  Claim();
  EXPECT_TRUE(shower->activeSelf());
  // The shower has to outlast the last watering at second 9 and be gone by second 11.
  Seconds(9.5);
  EXPECT_TRUE(shower->activeSelf());
  Seconds(1.5);
  EXPECT_FALSE(shower->activeSelf());
}

}  // namespace
}  // namespace fieldtree
