// The mission tracker: progress that counts only for the current mission, the completion with
// its reward and hand-over, the end of the chain, and the choice between the two arrows.
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/PlayerPrefSave.h"
#include "platform/Camera.h"
#include "presentation/BaseUI.h"
#include "progression/HudTestSupport.h"
#include "progression/UIMission.h"
#include "scenes/hud/HudBuild.h"

namespace {

using hudtest::EventLog;

// Sets up a GameManager with nine mission targets, nine arrow anchors, a player and the world
// arrow, then builds the real tracker on the canvas. A test saves its progress, calls EndLoading
// to make the tracker show the current mission, and posts progress to it. The tracker stores and
// draws the count and, once the goal is reached, pays the reward and moves the saved id on. The
// arrow tests skip that path and set the tracker's target themselves.
class MissionTest : public hudtest::HudFixture {
 protected:
  MissionTest() {
    platform::GameObject* root = platform::GameObject::Create("Farm");
    gameManager = root->AddComponent<GameManager>();
    player = platform::GameObject::Create("Player", root);
    gameManager->player = &player->transform();
    // The index is the mission id. Targets stand 100 apart, so a player beside one is far from the
    // others. Each anchor is offset by (2, 1, 3) from its target, so an arrow placed over the
    // target instead of the anchor would be caught.
    for (int i = 0; i < 9; ++i) {
      platform::GameObject* target = platform::GameObject::Create("Target" + std::to_string(i), root);
      target->transform().SetPosition({static_cast<float>(i) * 100, 0, 0});
      gameManager->targetMissionLookat.emplace_back(&target->transform());
      platform::GameObject* anchor = platform::GameObject::Create("Anchor" + std::to_string(i), root);
      anchor->transform().SetPosition({static_cast<float>(i) * 100 + 2, 1, 3});
      gameManager->targetArrowLookat.emplace_back(&anchor->transform());
    }
    arrow = platform::GameObject::Create("MissionArrow", root);
    // Targets, anchors and arrow are all in place before the tracker runs its first frame below.
    gameManager->objArrow = arrow;
    BuildMissionTracker(canvas);
    tracker = UIMission::instance;
    Frames(1);
  }
  void Post(int id) {
    // Each post carries an amount of 1, so one call is one step of progress.
    Observer::EventDispatcher::Instance().PostEvent(Observer::EventID::OnUpdateMission, MessageMission{id, 1});
  }
  void EndLoading() { Observer::EventDispatcher::Instance().PostEvent(Observer::EventID::OnAnimationEndLoading); }
  // Expected words come from the language table by id, so rewording a text does not break these
  // tests.
  std::string Text(int id) { return LanguageManager::instance->GetValueLanguage(id); }
  platform::RectTransform* OnScreenArrow() { return tracker->arrowRectTrans.Get(); }

  GameManager* gameManager = nullptr;
  platform::GameObject* player = nullptr;
  platform::GameObject* arrow = nullptr;
  UIMission* tracker = nullptr;
};

TEST_F(MissionTest, ANewGameShowsTheFirstMissionAfterTheLoadingScreen) {
  EXPECT_FALSE(tracker->popup->IsShown());
  EndLoading();
  EXPECT_TRUE(tracker->popup->IsShown());
  EXPECT_EQ(tracker->txtDes->text, Text(130));
  EXPECT_EQ(tracker->txtNumberOf->text, "0/6");
  EXPECT_FLOAT_EQ(tracker->imgFill->fillAmount, 0);
  EXPECT_EQ(tracker->target.Get(), gameManager->targetMissionLookat[0].Get());
}

TEST_F(MissionTest, ProgressForAnotherMissionIsDroppedForGood) {
  PlayerPrefSave::SetIdMissionCurrent(1);
  EndLoading();
  // One id after the current mission and one before it: neither may be counted.
  Post(3);
  Post(0);
  EXPECT_EQ(PlayerPrefSave::GetCountMission(3), 0);
  EXPECT_EQ(PlayerPrefSave::GetCountMission(0), 0);
  Post(1);
  EXPECT_EQ(PlayerPrefSave::GetCountMission(1), 1);
  EXPECT_EQ(tracker->txtNumberOf->text, "1/6");
  EXPECT_FLOAT_EQ(tracker->imgFill->fillAmount, 1.0f / 6);
  // Making mission 3 current shows that the earlier post was not held back for it.
  PlayerPrefSave::SetIdMissionCurrent(3);
  EXPECT_EQ(PlayerPrefSave::GetCountMission(3), 0);
}

TEST_F(MissionTest, CompletingPaysTheRewardAndHandsOverToTheNextMission) {
  // Five of six are already done, so a single post completes the mission.
  PlayerPrefSave::SetCountMission(0, 5);
  EndLoading();
  Seconds(0.6);
  // Read just before the post, so the difference holds the reward alone.
  const double gold = PlayerPrefSave::Gold();
  Post(0);
  EXPECT_DOUBLE_EQ(PlayerPrefSave::Gold() - gold, 20);  // mission 0's reward
  // No frame has run since the post: the reward, the new id and the cleared target come at once,
  // while the popup still shows the finished mission as 6/6.
  EXPECT_EQ(PlayerPrefSave::IdMissionCurrent(), 1);
  EXPECT_EQ(PlayerPrefSave::GetCountMission(0), 6);
  EXPECT_EQ(tracker->target.Get(), nullptr);
  EXPECT_EQ(tracker->txtNumberOf->text, "6/6");
  EXPECT_EQ(tracker->txtDes->color, tracker->colorComplete);
  // The waits add up from the completion: open at 0.45 s, closed at 0.55, still closed at 1.45,
  // and open again with the next mission at 1.55.
  Seconds(0.45);
  EXPECT_TRUE(tracker->popup->IsShown());
  EXPECT_GT(tracker->iconComplete->transform().localScale.x, 0.5f);
  Seconds(0.1);
  EXPECT_FALSE(tracker->popup->IsShown());
  Seconds(0.9);
  EXPECT_FALSE(tracker->popup->IsShown());
  Seconds(0.1);
  EXPECT_TRUE(tracker->popup->IsShown());
  EXPECT_EQ(tracker->txtDes->text, Text(131));
  EXPECT_EQ(tracker->txtDes->color, tracker->colorNotComplete);
  EXPECT_EQ(tracker->txtNumberOf->text, "0/6");
  EXPECT_EQ(tracker->iconComplete->transform().localScale.x, 0);
  EXPECT_EQ(tracker->target.Get(), gameManager->targetMissionLookat[1].Get());
  // The next step counts from nothing.
  Post(0);
  // Mission 0 is no longer current, so its stored count stays at 6.
  EXPECT_EQ(PlayerPrefSave::GetCountMission(0), 6);
}

TEST_F(MissionTest, TheLastMissionEndsTheTutorialAndTheTrackerStaysHidden) {
  EventLog tutorial;
  Listen(Observer::EventID::OnChangeTutorial, tutorial);
  PlayerPrefSave::SetIdMissionCurrent(8);
  EndLoading();
  // This mission needs one step only, so one post finishes it.
  Post(8);
  EXPECT_EQ(PlayerPrefSave::IdMissionCurrent(), 9);
  // The end of the tutorial is announced between 1.4 and 1.6 s after completion, about when a next
  // mission would have appeared.
  Seconds(1.4);
  EXPECT_EQ(tutorial.count, 0);
  Seconds(0.2);
  EXPECT_EQ(tutorial.count, 1);
  EXPECT_FALSE(tracker->popup->IsShown());
  // A later loading screen must not bring the tracker back, and progress for id 9, which has no
  // mission, must not announce the end again.
  EndLoading();
  Seconds(1);
  EXPECT_FALSE(tracker->popup->IsShown());
  Post(9);
  EXPECT_EQ(tutorial.count, 1);
  // After the tutorial the world arrow is hidden whatever it showed.
  arrow->SetActive(true);
  Frames(1);
  EXPECT_FALSE(arrow->activeSelf());
}

TEST_F(MissionTest, NearTargetsGetTheWorldArrowAtTheirHeightFarOnesTheOnScreenArrow) {
  struct Case {
    int mission;
    float distance;
    bool anchor;
    bool onScreen;  // the on-screen arrow object shown at scale 1
    bool world;     // the world arrow shown
    float height;   // over the anchor
  };
  // The switch lies at distance 10: 9.9 gives the world arrow, 10 the on-screen one. A near target
  // without an anchor gets neither. The height depends on the mission: 5 for 0 and 1, 7 for 2 and
  // 3, 10 for 7, and 15 for the rest.
  const Case cases[] = {
      {5, 9.9f, true, false, true, 15}, {5, 10, true, true, false, 0},  {0, 3, true, false, true, 5},
      {1, 3, true, false, true, 5},     {2, 3, true, false, true, 7},   {3, 3, true, false, true, 7},
      {4, 3, true, false, true, 15},    {6, 3, true, false, true, 15},  {7, 3, true, false, true, 10},
      {8, 3, true, false, true, 15},    {4, 3, false, false, false, 0}, {2, 40, true, true, false, 0},
  };
  for (const Case& c : cases) {
    PlayerPrefSave::SetIdMissionCurrent(c.mission);
    platform::Transform& goal = *gameManager->targetMissionLookat[static_cast<size_t>(c.mission)].Get();
    // Saving the id alone does not choose a target here, as no loading end is posted, so the
    // matching one is set by hand.
    tracker->target = &goal;
    // Kept so that the row without an anchor can put it back for the rows after it.
    const platform::Handle<platform::Transform> anchor = gameManager->targetArrowLookat[static_cast<size_t>(c.mission)];
    if (!c.anchor) gameManager->targetArrowLookat[static_cast<size_t>(c.mission)] = nullptr;
    player->transform().SetPosition(goal.position() + platform::Vector3(0, 0, c.distance));
    Frames(1);
    const std::string label = std::to_string(c.mission) + " at " + std::to_string(c.distance);
    EXPECT_EQ(OnScreenArrow()->gameObject()->activeSelf(), c.onScreen) << label;
    if (c.onScreen) {
      EXPECT_EQ(OnScreenArrow()->localScale, platform::Vector3(1)) << label;
    }
    EXPECT_EQ(arrow->activeSelf(), c.world) << label;
    if (c.world) {
      // For mission 5 the anchor is at (502, 1, 3), so the arrow belongs at (502, 16, 3).
      EXPECT_EQ(arrow->transform().position(), anchor->position() + platform::Vector3(0, c.height, 0)) << label;
    }
    gameManager->targetArrowLookat[static_cast<size_t>(c.mission)] = anchor;
  }
  // Between missions there is no target: the on-screen arrow shrinks to nothing.
  tracker->target = nullptr;
  Frames(1);
  // With no target the arrow is hidden by its scale, so the scale is what is checked.
  EXPECT_EQ(OnScreenArrow()->localScale, platform::Vector3(0));
}

TEST_F(MissionTest, TheOnScreenArrowTurnsWithinTheScreenTowardsTheTarget) {
  platform::GameObject* view = platform::GameObject::Create("Main Camera");
  view->tag = "MainCamera";
  // From 20 up and 20 back, a pitch of 45 degrees looks straight at the origin, where the player
  // stands.
  view->transform().SetPosition({0, 20, -20});
  view->transform().SetEulerAngles({45, 0, 0});
  view->AddComponent<platform::Camera>();
  platform::GameObject* goal = platform::GameObject::Create("Goal");
  tracker->target = &goal->transform();
  // The goal lies 40 to the right, then 40 to the left. Multiplying by side turns both into the
  // same check.
  for (float side : {1.0f, -1.0f}) {
    goal->transform().SetPosition({side * 40, 0, 0});
    Frames(1);
    const platform::Vector3 up = OnScreenArrow()->up();
    EXPECT_GT(up.x * side, 0.5f) << side;
    // No depth in the up vector and no turn about x or y: the arrow rotates about z alone and
    // stays flat on the screen.
    EXPECT_NEAR(up.z, 0, 1e-4f);
    const platform::Vector3 angles = OnScreenArrow()->localEulerAngles();
    EXPECT_NEAR(angles.x, 0, 1e-3f);
    EXPECT_NEAR(angles.y, 0, 1e-3f);
  }
}

}  // namespace
