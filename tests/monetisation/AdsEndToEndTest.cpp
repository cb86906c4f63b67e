// A growing crop field finished by a video, played through the screen only: the game boots
// headless from an empty save past the tutorial, the farmer seeds the wheat field, and a tap on
// the video button lets the simulated viewer watch to the end.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "PlayedGameFixture.h"
#include "ShippedContent.h"
#include "core/PlayerPrefSave.h"
#include "farm/FieldController.h"
#include "farm/ItemOnField.h"
#include "farm/UIAction.h"
#include "platform/Random.h"
#include "platform/Reachability.h"
#include "platform/audio/AudioSystem.h"
#include "platform/services/ServiceHub.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progression/UIMain.h"
#include "scenes/GameScenes.h"
#include "scenes/bot/PlayerHands.h"

namespace {

class AdsEndToEndTest : public PlayedGameFixture {
 protected:
  AdsEndToEndTest() {
    platform::Random::InitState(12);
    Boot(ShippedContent(), [this] {
      hub = engine.GetSystem<platform::ServiceHub>();
      // The direct network's first video fills (its fill rate is a chance), so its path is taken.
      hub->adNetwork().ForceNextLoad(platform::AdFormat::Rewarded, true);
      hub->primaryAttribution().eventReceived.Add(
          [this](const platform::EventRecord& record) { events.push_back(record.event); });
    });
  }

  bool GameMuted() const {
    const auto* audio = engine.GetSystem<platform::AudioSystem>();
    return audio->IsMuted(platform::AudioChannel::Music) && audio->IsMuted(platform::AudioChannel::Sfx);
  }

  platform::ServiceHub* hub = nullptr;
  std::vector<std::string> events;  // as the primary attribution service received them
};

TEST_F(AdsEndToEndTest, AGrowingFieldIsFinishedByWatchingAVideo) {
  FieldController* wheat = WheatField();
  ASSERT_NE(wheat, nullptr);
  ASSERT_EQ(wheat->currentStatus, StatusField::havest);  // a new farm starts with its wheat ripe
  ASSERT_TRUE(WalkTo(wheat->transform().position(), 1.5f));
  ASSERT_TRUE(Until([&] { return ActionButton(AllActionPlayer::Harvest) != nullptr; }, 2));
  ASSERT_TRUE(Tap(ActionButton(AllActionPlayer::Harvest)));
  ASSERT_TRUE(WalkOverPlots(wheat));
  ASSERT_TRUE(Until([&] { return ActionButton(AllActionPlayer::Seed) != nullptr; }, 2));
  ASSERT_TRUE(Tap(ActionButton(AllActionPlayer::Seed)));
  ASSERT_TRUE(WalkOverPlots(wheat));
  ASSERT_EQ(wheat->currentStatus, StatusField::growing);

  // Standing in the growing field, the farmer is offered the video.
  ASSERT_TRUE(Until([&] { return ActionButton(AllActionPlayer::HarvestAds) != nullptr; }, 2));
  ASSERT_GT(wheat->time, 20) << "the wheat would ripen by itself before the video ends";
  EXPECT_FALSE(GameMuted());
  ASSERT_TRUE(Tap(ActionButton(AllActionPlayer::HarvestAds)));
  const auto ad = hub->CurrentAd();
  ASSERT_TRUE(ad.has_value()) << "no video on the screen";
  EXPECT_EQ(ad->placement, "water field");
  EXPECT_EQ(ad->serviceName, "Ad network");
  EXPECT_TRUE(GameMuted()) << "a direct video plays over the game's sound";

  // The viewer watches to the end; the field is ripe soon after, long before its own time.
  const double tapped = engine.time.time;
  ASSERT_TRUE(Until([&] { return wheat->currentStatus == StatusField::havest; }, 18));
  EXPECT_LT(engine.time.time - tapped, 17);
  EXPECT_FALSE(hub->CurrentAd().has_value());
  EXPECT_FALSE(GameMuted());
  EXPECT_EQ(store->GetInt("sum_count_", 0), 1);
  Frame();
  EXPECT_EQ(std::count(events.begin(), events.end(), "AdsRewardwater field"), 1);
}

}  // namespace

namespace {

TEST_F(AdsEndToEndTest, TheHudBadgeCountsDownBeforeTheIdleInterstitial) {
  store->SetInt("LevelCurrent", 4);
  ASSERT_NE(UIMain::instance, nullptr);
  platform::GameObject* badge = UIMain::instance->objTimeReady.Get();
  ASSERT_NE(badge, nullptr);
  // A tap on an empty spot of the farm, then the screen is left alone.
  engine.input.SetPointer(true, {540, 700});
  Frame();
  engine.input.SetPointer(false, {540, 700});
  Frame();
  Seconds(40.5);
  ASSERT_TRUE(badge->activeInHierarchy());
  EXPECT_EQ(badge->GetChild(0)->GetComponent<platform::Text>()->text, "5");
  Seconds(5);
  EXPECT_FALSE(badge->activeInHierarchy());
  const auto ad = hub->CurrentAd();
  ASSERT_TRUE(ad.has_value());
  EXPECT_EQ(ad->placement, "CountDownInter");
}

}  // namespace
