// The main HUD: wallet texts a second after a change, the storage mark, the facility-panel
// group by mission, the groups switched by loading and scene, and its buttons.
#include <string>

#include "core/GameStateManager.h"
#include "core/PlayerPrefSave.h"
#include "core/SceneController.h"
#include "farm/MessageUIAction.h"
#include "farm/UIStorageHouse.h"
#include "platform/ui/Button.h"
#include "presentation/BaseUI.h"
#include "progression/HudTestSupport.h"
#include "progression/UIMain.h"
#include "scenes/hud/HudBuild.h"

namespace {

// Keeps the isShow flag of each MessageUIAction it receives, in order of arrival. On() skips a
// payload that holds another type, so a test can compare the whole vector and catch an extra
// message as well as a wrong one.
struct ActionLog {
  std::vector<bool> shows;
  void On(const Observer::Payload& payload) {
    if (const auto* message = payload.Get<MessageUIAction>()) shows.push_back(message->isShow);
  }
};

// Builds the real HUD on the fixture's canvas and drives it the way the game does, by events, the
// HudService interface and button clicks. The tests then read back labels, active flags and the
// game state. Both groups start hidden, so a test that needs the farm buttons on screen runs
// EndLoading first.
class UIMainTest : public hudtest::HudFixture {
 protected:
  // UIMain::instance is read only after BuildMainHud has created the HUD; the two frames then let
  // the new components start before a test looks at them.
  UIMainTest() {
    services->AddComponent<GameStateManager>();
    BuildMainHud(canvas, hudtest::Tables());
    BuildStoragePanel(canvas);
    main = UIMain::instance;
    Frames(2);
  }
  // The path is relative to UIMain. Callers use the result without a null check, so it has to name
  // an object that exists.
  platform::GameObject* Hud(const std::string& path) { return canvas->FindChild("UIMain/" + path); }
  // Asks for the state in the hierarchy, so an object under a hidden group counts as hidden even
  // if its own flag is on.
  bool Shown(const std::string& path) { return Hud(path)->activeInHierarchy(); }
  void Post(Observer::EventID id) { Observer::EventDispatcher::Instance().PostEvent(id); }
  // Plays one load in the game's order: cover up, state switched, end animation reported. The
  // state must change before the last event, because that is when the HUD picks the groups for the
  // current scene. Any state other than SceneFarm leads to the decoration room.
  void EndLoading(GameState state) {
    Observer::EventDispatcher::Instance().PostEvent(Observer::EventID::OnShowLoading, MessageUILoading{true, 0});
    if (state == GameState::SceneFarm)
      GameStateManager::SceneFarm();
    else
      GameStateManager::SceneDecoRoom();
    Post(Observer::EventID::OnAnimationEndLoading);
  }

  UIMain* main = nullptr;
};

TEST_F(UIMainTest, IsTheHudServiceAndStartsWithTheWallet) {
  EXPECT_EQ(HudService::instance, main);
  EXPECT_EQ(main->iconNotiOder(), Hud("FarmButtons/NotiOder"));
  EXPECT_EQ(main->txtGold->text, "400");
  EXPECT_EQ(main->txtGem->text, "5");
  // The groups wait for the end of the first load.
  EXPECT_FALSE(Shown("TopBar"));
  EXPECT_FALSE(Shown("FarmButtons"));
}

TEST_F(UIMainTest, WalletTextsFollowOneSecondAfterAChange) {
  PlayerPrefSave::SetGold(1200);
  // SetGold writes 1200 to the save and the wallet adds 300, so the label ends at 1500, shown as
  // "1,5K"; gems go from 5 to 8. The checks at 0.9 and 1.1 seconds bracket the one-second delay.
  wallet->ChangeGold(300);
  wallet->ChangeGem(3);
  Seconds(0.9);
  EXPECT_EQ(main->txtGold->text, "400");
  EXPECT_EQ(main->txtGem->text, "5");
  Seconds(0.2);
  EXPECT_EQ(main->txtGold->text, "1,5K");
  EXPECT_EQ(main->txtGem->text, "8");
}

TEST_F(UIMainTest, AnyStockChangeMarksTheStorageUntilThePanelOpens) {
  EndLoading(GameState::SceneFarm);
  platform::GameObject* mark = main->iconNotiStorage.Get();
  // Switched off by hand, so that finding it on later proves the stock change raised it.
  mark->SetActive(false);
  PlayerPrefSave::ChangeTotalProduct(0, 5);
  // The last change before the check takes stock away (5, then 4), so the mark is not tied to
  // gains alone.
  wallet->ChangeProduct(0, -1);
  EXPECT_TRUE(mark->activeSelf());
  // The storage button is off at mission 8 and on at mission 9, as the loading test below shows,
  // so the mission is raised and announced before the button is pressed.
  PlayerPrefSave::SetIdMissionCurrent(9);
  Post(Observer::EventID::OnChangeTutorial);
  Hud("FarmButtons/BtnStorage")->GetComponent<platform::Button>()->onClick.Invoke();
  EXPECT_TRUE(canvas->FindChild("UIStorageHouse")->GetComponent<UIStorageHouse>()->popup->IsShown());
  EXPECT_FALSE(mark->activeSelf());
}

TEST_F(UIMainTest, FacilityPanelsHideTheFarmButtonsFromMissionFive) {
  // Each pair is a mission and whether the farm buttons stay visible while a panel is open; 4 and
  // 5 sit on either side of the switch.
  const std::pair<int, bool> cases[] = {{0, true}, {4, true}, {5, false}, {8, false}, {9, false}};
  EndLoading(GameState::SceneFarm);
  for (const auto& [mission, shownWhileOpen] : cases) {
    PlayerPrefSave::SetIdMissionCurrent(mission);
    // False means a facility panel has opened and true that it has closed. Closing brings the
    // buttons back at each mission, so every case starts from the same state.
    HudService::instance->OnOffUIMachine(false);
    EXPECT_EQ(Shown("FarmButtons"), shownWhileOpen) << mission;
    HudService::instance->OnOffUIMachine(true);
    EXPECT_TRUE(Shown("FarmButtons")) << mission;
  }
}

TEST_F(UIMainTest, LoadingSwitchesTheGroupsOfEachScene) {
  struct Case {
    GameState state;
    int mission;
    bool topBar, farmButtons, tutorialButtons;
  };
  // Missions 8 and 9 in the farm show where BtnDeco and BtnStorage appear; the last row keeps the
  // mission and changes the scene, which takes away only the farm group.
  const Case cases[] = {{GameState::SceneFarm, 8, true, true, false},
                        {GameState::SceneFarm, 9, true, true, true},
                        {GameState::SceneDecorRoom, 9, true, false, true}};
  for (const Case& c : cases) {
    PlayerPrefSave::SetIdMissionCurrent(c.mission);
    // From the second case on, the groups are still visible from the case before, so the checks
    // after this post show that the cover hides them.
    Observer::EventDispatcher::Instance().PostEvent(Observer::EventID::OnShowLoading, MessageUILoading{true, 0});
    EXPECT_FALSE(Shown("TopBar"));
    EXPECT_FALSE(Shown("FarmButtons"));
    // The end of a load's cover (isShow false) changes nothing by itself.
    Observer::EventDispatcher::Instance().PostEvent(Observer::EventID::OnShowLoading, MessageUILoading{false, 0});
    EXPECT_FALSE(Shown("TopBar"));
    if (c.state == GameState::SceneFarm)
      GameStateManager::SceneFarm();
    else
      GameStateManager::SceneDecoRoom();
    Post(Observer::EventID::OnAnimationEndLoading);
    EXPECT_EQ(Shown("TopBar"), c.topBar) << c.mission;
    EXPECT_EQ(Shown("FarmButtons"), c.farmButtons) << c.mission;
    // Reads the button's own flag, not Shown(): in the decoration room the parent group is hidden,
    // yet the flag is expected to stay on.
    EXPECT_EQ(Hud("FarmButtons/BtnDeco")->activeSelf(), c.tutorialButtons) << c.mission;
    EXPECT_EQ(Hud("FarmButtons/BtnStorage")->activeSelf(), c.tutorialButtons) << c.mission;
  }
}

TEST_F(UIMainTest, CustomerPopupHidesAndShowsTheWholeHud) {
  auto* popup = canvas->FindChild("UIMain")->GetComponent<BaseUI>();
  // Stops the test here if the component is missing, since the lines below dereference it.
  ASSERT_NE(popup, nullptr);
  Observer::EventDispatcher::Instance().PostEvent(Observer::EventID::OnChangeMainUI, false);
  EXPECT_FALSE(popup->IsShown());
  Observer::EventDispatcher::Instance().PostEvent(Observer::EventID::OnChangeMainUI, true);
  EXPECT_TRUE(popup->IsShown());
}

TEST_F(UIMainTest, ZoomAndDecorationButtons) {
  EndLoading(GameState::SceneFarm);
  ActionLog actions;
  // Registered after EndLoading, so messages from the load stay out of the log, and before both
  // clicks, so the single false must come from them.
  Observer::EventDispatcher::Instance().RegisterListener(Observer::EventID::OnShowUIAction,
                                                         Observer::Callback::Bind(&actions, &ActionLog::On));
  Hud("FarmButtons/BtnZoom")->GetComponent<platform::Button>()->onClick.Invoke();
  EXPECT_EQ(camera.calls, std::vector<std::string>{"Zoom"});
  Hud("FarmButtons/BtnDeco")->GetComponent<platform::Button>()->onClick.Invoke();
  EXPECT_EQ(actions.shows, std::vector<bool>{false});
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::SceneDecorRoom);
}

}  // namespace
