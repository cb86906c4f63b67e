// The boot end to end, headless: states, scene loads, the loading screen, the first-launch
// wallet and the offline cover holding the boot's waits.
#include <string>
#include <vector>

#include "GameFixture.h"
#include "core/EventDispatcher.h"
#include "core/GameDataLoader.h"
#include "core/GameStateManager.h"
#include "core/PlayerPrefSave.h"
#include "platform/Reachability.h"
#include "platform/audio/SoundBank.h"
#include "platform/services/ServiceSettingsLoader.h"
#include "platform/ui/Text.h"
#include "ShippedContent.h"
#include "scenes/GameScenes.h"

namespace {

// The tests boot the game from scene 0 over an in-memory store and step it in frames of a sixtieth
// of a second. They then compare states, loaded scenes and the loading screen at chosen moments. A
// listener counts the ends of the loading animation, which tells a finished boot or scene change
// from one still under way. The connection is overridden as online in the constructor, and one
// test turns it off to see the waits stop.
const GameContent& Content() { return ShippedContent(); }

// Starts at zero for each test, so the expected counts cover the boot as well as later scene
// changes.
struct EndOfLoading {
  int count = 0;
  double at = -1;
  void OnEnd(const Observer::Payload&) {
    ++count;
    at = platform::Engine::Current().time.time;
  }
};

class BootTest : public testing::Test {
 protected:
  BootTest() {
    engine.SetStore(store);
    engine.SetWallClock(std::make_shared<platform::ManualWallClock>());
    SetUpGame(engine, Content());
    engine.GetSystem<platform::Reachability>()->SetOverride(true);
    engine.scenes.LoadScene(0);
    // Registered after the load call but before the first tick, early enough because the animation
    // needs frames to end.
    Observer::EventDispatcher::Instance().RegisterListener(Observer::EventID::OnAnimationEndLoading,
                                                           Observer::Callback::Bind(&ended, &EndOfLoading::OnEnd));
  }
  void Seconds(double seconds) {
    // Measured in unscaled time, so the loop also ends while the offline cover holds game time at
    // 0.
    const double end = engine.time.unscaledTime + seconds - 1e-9;
    while (engine.time.unscaledTime < end) engine.Tick(1.0 / 60.0);
  }
  // Gives an empty text when the loading screen cannot be found.
  std::string Progress() {
    auto* loading = platform::GameObject::Find("UILoading");
    return loading ? loading->FindChild("Percent")->GetComponent<platform::Text>()->text : "";
  }

  // Kept as a member so that a second engine can be started over the same save.
  std::shared_ptr<platform::MemoryPreferenceStore> store = std::make_shared<platform::MemoryPreferenceStore>();
  platform::Engine engine;
  EndOfLoading ended;
};

TEST_F(BootTest, FirstLaunchBootsIntoTheFarmBehindTheLoadingScreen) {
  // The first launch stores the starting wallet before anything else changes it.
  EXPECT_EQ(PlayerPrefSave::Gold(), 400);
  EXPECT_EQ(PlayerPrefSave::Gem(), 5);
  // No frame has run yet, so the wallet and the launch count are stored during set-up or the scene
  // load itself.
  EXPECT_EQ(PlayerPrefSave::CountPlayGame(), 1);
  EXPECT_NE(PlayerPrefSave::TimeTotalIdleDeco(), "");
  // The install date is the exception: it is missing here and appears with the first tick.
  EXPECT_TRUE(store->HasKey("installDateTime") == false);

  engine.Tick(1.0 / 60.0);
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::LoadMain);
  EXPECT_TRUE(store->HasKey("installDateTime"));
  // About 1.92 s have passed, just short of the two-second wait; the next 0.2 s carry the boot
  // over it.
  Seconds(1.9);
  EXPECT_EQ(engine.scenes.GetSceneByBuildIndex(1), nullptr);
  Seconds(0.2);
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::SceneFarm);
  EXPECT_EQ(GameStateManager::LastState(), GameState::LoadMain);
  Seconds(0.1);
  ASSERT_NE(engine.scenes.GetSceneByBuildIndex(1), nullptr);
  // Active one second after the load completed.
  EXPECT_EQ(engine.scenes.GetActiveScene()->buildIndex, 0);
  Seconds(1);
  EXPECT_EQ(engine.scenes.GetActiveScene()->buildIndex, 1);
  EXPECT_EQ(ended.count, 0);  // the fake progress is still running
  // Brings the total to about 6.2 s, enough for the progress to reach 100% and end once.
  Seconds(3);
  EXPECT_EQ(Progress(), "100%");
  EXPECT_EQ(ended.count, 1);
  EXPECT_EQ(PlayerPrefSave::Gold(), 400);
}

TEST_F(BootTest, TheDecorationRoomReplacesTheFarmAndBack) {
  Seconds(8);
  ASSERT_EQ(engine.scenes.GetActiveScene()->buildIndex, 1);
  GameStateManager::SceneDecoRoom();
  Seconds(2);
  // The scenes replace each other: once the house is active the farm is no longer loaded, so
  // pointers into it must not be kept.
  EXPECT_EQ(engine.scenes.GetSceneByBuildIndex(1), nullptr);
  ASSERT_NE(engine.scenes.GetSceneByBuildIndex(2), nullptr);
  EXPECT_EQ(engine.scenes.GetActiveScene()->buildIndex, 2);
  GameStateManager::SceneFarm();
  Seconds(2);
  EXPECT_EQ(engine.scenes.GetSceneByBuildIndex(2), nullptr);
  EXPECT_EQ(engine.scenes.GetActiveScene()->buildIndex, 1);
  Seconds(4);
  // One end each for the boot, the way to the house and the way back.
  EXPECT_EQ(ended.count, 3);
}

TEST_F(BootTest, OfflineCoverHoldsTheBootUntilTheConnectionReturns) {
  auto* reachability = engine.GetSystem<platform::Reachability>();
  reachability->SetOverride(false);
  // Just over a second is enough for the lost connection to be noticed and the time scale set to
  // 0.
  Seconds(1.1);
  EXPECT_DOUBLE_EQ(engine.time.timeScale, 0);
  platform::GameObject* cover = platform::GameObject::Find("CheckInternet");
  ASSERT_NE(cover, nullptr);
  // The cover is shown and hidden by its scale, 1 or 0, so the object is found in both states.
  EXPECT_EQ(cover->transform().localScale, platform::Vector3(1));
  // Many times the boot's own wait, yet the state does not move, because that wait runs on game
  // time, which has stopped below 1.1 s.
  Seconds(30);
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::LoadMain);
  EXPECT_LT(engine.time.time, 1.1);
  reachability->SetOverride(true);
  Seconds(1.1);
  EXPECT_DOUBLE_EQ(engine.time.timeScale, 1);
  EXPECT_EQ(cover->transform().localScale, platform::Vector3(0));
  // The boot goes on from where it stood and ends its loading once, not again from the beginning.
  Seconds(8);
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::SceneFarm);
  EXPECT_EQ(ended.count, 1);
}

TEST_F(BootTest, LaterLaunchKeepsTheWallet) {
  PlayerPrefSave::SetGold(77);
  platform::Engine second;
  // A second run over the same save only counts the launch.
  second.SetStore(store);
  SetUpGame(second, Content());
  second.scenes.LoadScene(0);
  // The starting 400 gold is given only on the first launch, so the 77 set above remains.
  EXPECT_EQ(PlayerPrefSave::Gold(), 77);
  // One launch was counted by the fixture's engine and one by this second engine.
  EXPECT_EQ(PlayerPrefSave::CountPlayGame(), 2);
}

// The settings button is part of the HUD: every popup with a dim cover lies over it, and the
// settings' own popup over everything but the toasts, the loading screen and the offline cover.
TEST_F(BootTest, EveryPopupLiesOverTheHudAndItsSettingsButton) {
  Seconds(8);
  platform::GameObject* canvas = platform::GameObject::Find("Canvas");
  // Gives the position among the canvas's direct children, where later ones are drawn over earlier
  // ones, or -1 if the name is absent.
  const auto indexOf = [canvas](const std::string& name) {
    for (int i = 0; i < canvas->childCount(); ++i) {
      if (canvas->GetChild(i)->name == name) return i;
    }
    return -1;
  };
  const int gear = indexOf("BtnSetting");
  ASSERT_GE(gear, 0);
  EXPECT_GT(gear, indexOf("UIMain"));
  int popups = 0;
  // A popup is recognised by having a Dim child, so any child below the button that has one is
  // counted.
  for (int i = 0; i < gear; ++i) popups += canvas->GetChild(i)->FindChild("Dim") ? 1 : 0;
  EXPECT_EQ(popups, 0) << "a popup lies under the settings button";
  EXPECT_GT(indexOf("UISetting"), gear);
}

}  // namespace
