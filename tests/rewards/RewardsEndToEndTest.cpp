// The rewards played through the screen: a level-5 player past the tutorial spins the wheel from
// the HUD's button and is paid, is offered a booster and watches it, and walks to the chest.
#include <functional>

#include "GameFixture.h"
#include "PlayedGameFixture.h"
#include "ShippedContent.h"
#include "core/PlayerPrefSave.h"
#include "platform/Random.h"
#include "platform/Reachability.h"
#include "platform/services/ServiceHub.h"
#include "platform/ui/Button.h"
#include "presentation/BaseUI.h"
#include "rewards/FortuneWheelManager.h"
#include "rewards/RoundBoosterManager.h"
#include "rewards/UIRewardGem.h"
#include "scenes/GameScenes.h"
#include "scenes/bot/PlayerHands.h"

namespace {

using platform::GameObject;

// These tests play three rewards on a booted game, acting through taps and steering and then
// reading popups, wallet and manager state. The constructor passes Boot a callback that fetches
// the service hub and sets up the next rewarded load, so a test body can use the hub directly.
// Game time moves only while a test waits, by a fixed span or until a condition holds, so each tap
// is followed by a wait before its result is read.
class RewardsEndToEndTest : public PlayedGameFixture {
 protected:
  RewardsEndToEndTest() {
    // Seeded before Boot, so random draws made while the game starts repeat from run to run as
    // well.
    platform::Random::InitState(14);
    Boot(ShippedContent(), [this] {
      hub = engine.GetSystem<platform::ServiceHub>();
      hub->adNetwork().ForceNextLoad(platform::AdFormat::Rewarded, true);
    });
  }

  // The path starts below the Canvas, and a missing Canvas gives null instead of a crash.
  static GameObject* Widget(const std::string& path) {
    GameObject* canvas = GameObject::Find("Canvas");
    return canvas ? canvas->FindChild(path) : nullptr;
  }

  platform::ServiceHub* hub = nullptr;
};

TEST_F(RewardsEndToEndTest, TheWheelButtonOpensTheWheelAndAFreeSpinTurnsAndPays) {
  GameObject* button = Widget("UIMain/FarmButtons/BtnWheel");
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->activeInHierarchy());
  EXPECT_TRUE(button->FindChild("NotiSpin")->activeSelf());  // the first free spin is due
  GameObject* popup = Widget("UIFortuneWheel");
  ASSERT_TRUE(Tap(button));
  Seconds(0.6);
  EXPECT_TRUE(popup->GetComponent<BaseUI>()->IsShown());
  // A sector pays either gold or gems, so the sum rises whichever one the wheel stops on.
  const double wealth = PlayerPrefSave::Gold() + PlayerPrefSave::Gem();
  ASSERT_TRUE(Tap(popup->FindChild("Popup/BtnFree")));
  auto* wheel = popup->GetComponent<FortuneWheelManager>();
  EXPECT_TRUE(wheel->_isStarted);
  // The spin has to start at the tap and be over, with its prize paid, within these 4.2 seconds.
  Seconds(4.2);
  EXPECT_FALSE(wheel->_isStarted);
  EXPECT_GT(PlayerPrefSave::Gold() + PlayerPrefSave::Gem(), wealth);
  Seconds(1.1);
  EXPECT_FALSE(button->FindChild("NotiSpin")->activeSelf());
  ASSERT_TRUE(Tap(popup->FindChild("Popup/BtnClose")));
  Seconds(0.6);
  EXPECT_FALSE(popup->GetComponent<BaseUI>()->IsShown());
}

TEST_F(RewardsEndToEndTest, ABoosterIsOfferedAndAWatchedVideoStartsIt) {
  using General::RoundBooster::RoundBoosterManager;
  RoundBoosterManager* manager = RoundBoosterManager::Instance;
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(Until([&] { return manager->state == RoundBoosterManager::State::VideoWaiting; }, 70));
  GameObject* offer = Widget("UIMain/FarmButtons/BoosterOffer");
  Seconds(0.6);  // slid in
  // The call covers just the next load, and the one set up at boot may have been used by now.
  hub->adNetwork().ForceNextLoad(platform::AdFormat::Rewarded, true);
  ASSERT_TRUE(Tap(offer));
  const auto ad = hub->CurrentAd();
  ASSERT_TRUE(ad.has_value());
  EXPECT_EQ(ad->placement, "BoosterManager");
  ASSERT_TRUE(Until([&] { return manager->state == RoundBoosterManager::State::Activated; }, 20));
  // Index 0 is the speed booster, first in the rotation, which is why the speed factor is checked
  // below.
  EXPECT_TRUE(manager->GetBoosterByIndex(0)->IsActivated());
  EXPECT_TRUE(manager->GetBoosterByIndex(0)->TimerIndicator.Get()->activeInHierarchy());
  EXPECT_TRUE(BoosterFactors::Speed());
}

TEST_F(RewardsEndToEndTest, WalkingIntoTheChestOffersItsGems) {
  GameObject* chest = engine.scenes.GetSceneByBuildIndex(1) ? GameObject::Find("MapChest") : nullptr;
  ASSERT_NE(chest, nullptr);
  GameObject* popup = Widget("UIRewardGem");
  // Round the storage house, then up to the chest; the offer comes on the way in.
  const platform::Vector3 corner = chest->transform().position() + platform::Vector3(0, 0, -12);
  bool turned = false;
  // The third argument steers and stores its result in turned, which the condition then reads;
  // that ends the first leg.
  ASSERT_TRUE(Until([&] { return turned; }, 40, [&] { turned = hands.SteerTo(corner, 1.0f); }));
  // Still hidden at the corner, so the popup seen on the second leg comes from nearing the chest.
  EXPECT_FALSE(popup->GetComponent<BaseUI>()->IsShown());
  ASSERT_TRUE(Until([&] { return popup->GetComponent<BaseUI>()->IsShown(); }, 20,
                    [&] { hands.SteerTo(chest->transform().position(), 0.5f); }));
  EXPECT_EQ(popup->GetComponent<UIRewardGem>()->targetFx.Get(), &chest->transform());
}

}  // namespace
