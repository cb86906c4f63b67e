// The camera rig: which virtual view is live, blends, cuts and follow targets.
#include <cmath>

#include "EngineFixture.h"
#include "platform/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"

using platform::Camera;
using platform::CameraBrain;
using platform::GameObject;
using platform::Vector3;
using platform::VirtualCamera;

namespace {

// Drives one real Camera through its CameraBrain and checks the outcome on the camera itself. Each
// test creates virtual views, switches their objects on or off, runs frames and then reads the
// camera's position, field of view or blend state. Views are created switched off, so a test
// decides the order in which they come on, and that order settles ties between equal priorities.
// Changes to views are checked after at least one frame, which gives the brain its turn to choose
// a view and move the camera.
class CameraRigTest : public EngineFixture {
 protected:
  CameraRigTest() {
    GameObject* object = GameObject::Create("Main Camera");
    object->tag = "MainCamera";
    camera = object->AddComponent<Camera>();
    brain = object->AddComponent<CameraBrain>();
  }

  // A switched-off view standing at a fixed place.
  VirtualCamera* View(const char* name, Vector3 position, int priority = 10, float fov = 60) {
    GameObject* object = GameObject::Create(name);
    // The object goes inactive before the component is added, so creating a view never counts as
    // switching it on. Priority and field of view are also in place before the brain can pick the
    // view.
    object->SetActive(false);
    object->transform().SetPosition(position);
    auto* view = object->AddComponent<VirtualCamera>();
    view->priority = priority;
    view->fieldOfView = fov;
    return view;
  }

  static void SwitchOn(VirtualCamera* view) { view->gameObject()->SetActive(true); }
  static void SwitchOff(VirtualCamera* view) { view->gameObject()->SetActive(false); }
  Vector3 CameraPosition() const { return camera->transform().position(); }

  Camera* camera = nullptr;
  CameraBrain* brain = nullptr;
};

TEST_F(CameraRigTest, HighestPriorityIsLiveAndTheLatestSwitchedOnWinsTies) {
  // With no blend time each change is a cut, so one frame is enough to compare positions exactly.
  brain->defaultBlend = 0;
  VirtualCamera* farm = View("farm", {0, 0, 0});
  VirtualCamera* pen = View("pen", {5, 0, 0});
  VirtualCamera* tutorial = View("tutorial", {9, 0, 0}, 20);
  Frames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);

  struct Step {
    VirtualCamera* toggle;
    bool on;
    VirtualCamera* live;
  };
  // The rows build on each other: each starts from the views the rows above left on. At the fourth
  // row farm and pen are both on with priority 10, and pen wins because it came on second.
  const Step steps[] = {
      {farm, true, farm},          // the only view
      {pen, true, pen},            // same priority, switched on later
      {tutorial, true, tutorial},  // higher priority
      {tutorial, false, pen},      // back to the latest of the equals
      {farm, false, pen},          // switching off a view that is not live changes nothing
      {farm, true, farm},          // on again: now it is the latest
      {pen, false, farm},
  };
  for (const Step& step : steps) {
    step.on ? SwitchOn(step.toggle) : SwitchOff(step.toggle);
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), step.live) << step.toggle->gameObject()->name << " " << step.on;
    EXPECT_EQ(CameraPosition(), step.live->transform().position());
  }
  // A raised priority takes over without any switching.
  pen->gameObject()->SetActive(true);
  pen->priority = 30;
  Frames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), pen);
  // With no view left the camera stays where the last one put it.
  SwitchOff(pen);
  SwitchOff(farm);
  Frames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
  // Both views went off before the frame ran, so farm, at the origin, never moved the camera. It
  // still stands at pen's place.
  EXPECT_EQ(CameraPosition(), Vector3(5, 0, 0));
}

TEST_F(CameraRigTest, BlendEasesPositionRotationAndFieldOfViewOverTheBlendTime) {
  brain->defaultBlend = 1;
  VirtualCamera* from = View("from", {0, 0, 0}, 10, 40);
  VirtualCamera* to = View("to", {10, 0, 0}, 10, 80);
  to->transform().SetEulerAngles({0, 90, 0});
  SwitchOn(from);
  Frames(1);
  EXPECT_FALSE(brain->IsBlending()) << "the first view is a cut";
  EXPECT_EQ(CameraPosition(), Vector3(0, 0, 0));

  SwitchOn(to);
  Seconds(0.25);
  EXPECT_TRUE(brain->IsBlending());
  EXPECT_EQ(brain->ActiveVirtualCamera(), to);
  EXPECT_NEAR(brain->BlendProgress(), 0.25f, 1e-4f);
  // The easing matches 3t² - 2t³: at t = 0.25 that is 0.1875 - 0.03125 = 0.15625, where a linear
  // blend would already be at 2.5. BlendProgress reports the plain share of time, not the eased
  // one.
  EXPECT_NEAR(CameraPosition().x, 10 * 0.15625f, 1e-3f) << "eased: slower than linear at the start";

  Seconds(0.25);
  EXPECT_NEAR(brain->BlendProgress(), 0.5f, 1e-4f);
  // The curve crosses the linear one at half time, so every value is midway: x between 0 and 10,
  // field of view between 40 and 80.
  EXPECT_NEAR(CameraPosition().x, 5.0f, 1e-3f);
  EXPECT_NEAR(camera->fieldOfView, 60.0f, 1e-2f);
  const Vector3 forward = camera->transform().forward();
  EXPECT_NEAR(forward.x, std::sqrt(0.5f), 1e-3f) << "half of the 90 degree turn";
  EXPECT_NEAR(forward.z, std::sqrt(0.5f), 1e-3f);

  Seconds(0.5);
  // 0.25 + 0.25 + 0.5 s uses up the blend, and the camera must then match the view exactly, with
  // no easing remainder.
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_EQ(CameraPosition(), Vector3(10, 0, 0));
  EXPECT_FLOAT_EQ(camera->fieldOfView, 80.0f);

  // Switching the view off blends back the same way.
  SwitchOff(to);
  Seconds(0.5);
  EXPECT_EQ(brain->ActiveVirtualCamera(), from);
  EXPECT_NEAR(CameraPosition().x, 5.0f, 1e-3f);
}

TEST_F(CameraRigTest, ZeroBlendTimeCuts) {
  struct Case {
    float defaultBlend;
    float blendInTime;
  };
  // A negative blendInTime leaves the choice to the brain, whose default is 0 in the first case.
  // In the second the view's own 0 overrides the brain's 2 seconds.
  const Case cases[] = {{0, -1}, {2, 0}};  // by the brain's default, by the view's own setting
  for (const Case& c : cases) {
    brain->defaultBlend = c.defaultBlend;
    VirtualCamera* first = View("first", {0, 0, 0}, 10, 50);
    VirtualCamera* second = View("second", {0, 4, 0}, 10, 70);
    second->blendInTime = c.blendInTime;
    SwitchOn(first);
    Frames(1);
    SwitchOn(second);
    Frames(1);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(CameraPosition(), Vector3(0, 4, 0));
    EXPECT_FLOAT_EQ(camera->fieldOfView, 70.0f);
    GameObject::Destroy(first->gameObject());
    GameObject::Destroy(second->gameObject());
    // Lets the destroyed views go before the next case, which uses the same brain and the same
    // priorities.
    Frames(1);
  }
}

TEST_F(CameraRigTest, FollowsTargetWithOffsetAndLooksAtIt) {
  GameObject* player = GameObject::Create("player");
  VirtualCamera* view = View("follow", {0, 0, 0});
  view->SetFollow(&player->transform());
  view->SetLookAt(&player->transform());
  view->followOffset = {0, 10, -8};
  SwitchOn(view);
  for (const Vector3 spot : {Vector3(0, 0, 0), Vector3(3, 0, 7), Vector3(-12, 1, 4)}) {
    player->transform().SetPosition(spot);
    Frames(1);
    EXPECT_NEAR(glm::distance(CameraPosition(), spot + Vector3(0, 10, -8)), 0.0f, 1e-4f);
    const Vector3 onScreen = camera->WorldToViewportPoint(spot);
    EXPECT_NEAR(onScreen.x, 0.5f, 1e-4f);
    EXPECT_NEAR(onScreen.y, 0.5f, 1e-4f);
    // The target is 10 below and 8 ahead of the camera, so its depth is sqrt(100 + 64), about
    // 12.8.
    EXPECT_NEAR(onScreen.z, std::sqrt(164.0f), 1e-3f);
  }
}

TEST_F(CameraRigTest, DampingTrailsTheTargetButCatchesUp) {
  GameObject* player = GameObject::Create("player");
  VirtualCamera* view = View("follow", {0, 0, 0});
  view->SetFollow(&player->transform());
  view->damping = 0.5f;
  SwitchOn(view);
  Frames(1);
  EXPECT_EQ(CameraPosition(), Vector3(0, 0, 0)) << "a view switched on starts at its follow point";
  player->transform().SetPosition({10, 0, 0});
  Frames(1);
  EXPECT_GT(CameraPosition().x, 0.0f);
  // An exponential approach that leaves 5 % after 0.5 s covers roughly a tenth of the gap in one
  // 1/60 s frame, about 1 of the 10 units.
  EXPECT_LT(CameraPosition().x, 2.0f);
  Seconds(0.5);
  EXPECT_NEAR(CameraPosition().x, 9.5f, 0.1f) << "about 95 % of the gap after `damping` seconds";
  Seconds(2);
  EXPECT_NEAR(CameraPosition().x, 10.0f, 1e-3f);
}

}  // namespace
