// The camera: close-up and customer views, the tutorial glide, the zoom, the canvas fit to the
// screen, canvas positions and the mini-map button.
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "fakes/FakeAnalytics.h"
#include "farm/PlayerFixture.h"
#include "platform/camera/CameraBrain.h"
#include "presentation/BaseUI.h"
#include "presentation/CameraOverview.h"
#include "presentation/CanvasPositioningExtensions.h"
#include "presentation/CanvasReferenceScaler.h"
#include "presentation/UIMiniMap.h"

using platform::GameObject;
using platform::Vector2;
using platform::Vector3;
using platform::VirtualCamera;

namespace {

// Drives the camera views of a full player scene, then fits canvases and converts positions in a
// bare engine. The views share one follow point, and a view is switched on by activating its
// object; the brain then reports which one is live. Checks on the follow point and the active
// flags can come right after a call, while the live view is read after a frame. The tutorial glide
// also holds the game's control pause, so its tests follow the follow point, the view and the
// pause along one timeline.
class CameraOverviewTest : public PlayerFixture {
 protected:
  CameraOverviewTest() {
    overview = CameraOverview::instance;
    brain = GameObject::Find("Main Camera")->GetComponent<platform::CameraBrain>();
    target = GameObject::Create("Bakery");
    target->transform().SetPosition({12, 0, 8});
  }
  bool On(const platform::Handle<VirtualCamera>& view) const { return view->gameObject()->activeSelf(); }
  Vector3 Follow() const { return overview->posCameraFollow->position(); }
  // Runs a frame before asking, so that the brain has seen the latest activation. A call therefore
  // also moves the clock, which counts in the timed tests.
  VirtualCamera* Live() {
    Frame();
    return brain->ActiveVirtualCamera();
  }

  CameraOverview* overview = nullptr;
  platform::CameraBrain* brain = nullptr;
  GameObject* target = nullptr;
};

TEST_F(CameraOverviewTest, TheOverviewIsTheCameraServiceAndTheMainViewIsLive) {
  ASSERT_NE(overview, nullptr);
  EXPECT_EQ(CameraService::instance, overview);
  EXPECT_EQ(Live(), overview->mainCam.Get());
  EXPECT_FALSE(On(overview->virtualCamera));
  EXPECT_FALSE(On(overview->virtualCameraCustomer));
  EXPECT_FALSE(On(overview->tutorialCamera));
}

TEST_F(CameraOverviewTest, CloseUpsLookAtTheirTargetWhileOn) {
  // Member pointers let one loop body test both close-ups; a case names its show call, its hide
  // call and the view they switch.
  struct Case {
    const char* name;
    void (CameraOverview::*view)(platform::Transform&);
    void (CameraOverview::*hide)();
    platform::Handle<VirtualCamera> CameraOverview::*camera;
  };
  const Case cases[] = {
      {"facility", &CameraOverview::ViewTarget, &CameraOverview::HideTarget, &CameraOverview::virtualCamera},
      {"customer", &CameraOverview::ViewTargetCustomer, &CameraOverview::HideTargetCustomer,
       &CameraOverview::virtualCameraCustomer},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    (overview->*c.view)(target->transform());
    // Read before any frame has run: the follow point jumps to the target at once and does not
    // glide as in the tutorial.
    EXPECT_EQ(Follow(), Vector3(12, 0, 8));
    EXPECT_EQ(Live(), (overview->*c.camera).Get());
    (overview->*c.hide)();
    EXPECT_FALSE(On(overview->*c.camera));
    EXPECT_EQ(Live(), overview->mainCam.Get());
  }
}

TEST_F(CameraOverviewTest, ZoomTogglesTheTargetAndTheFieldOfViewEasesATenthPerFrame) {
  VirtualCamera& main = *overview->mainCam.Get();
  overview->ZoomCamera();
  EXPECT_EQ(overview->targetFov, 80);
  Frame();
  // A step covers a tenth of the remaining gap: 60 + 0.1 × 20 = 62, then 62 + 0.1 × 18 = 63.8.
  // After the target returns to 60 it is 63.8 - 0.1 × 3.8 = 63.42.
  EXPECT_FLOAT_EQ(main.fieldOfView, 62);
  Frame();
  EXPECT_FLOAT_EQ(main.fieldOfView, 63.8f);
  overview->ZoomCamera();
  EXPECT_EQ(overview->targetFov, 60);
  Frame();
  EXPECT_NEAR(main.fieldOfView, 63.42f, 1e-4);
  overview->ZoomCamera();
  Seconds(1);
  // At 60 frames a second the gap of 16.58 shrinks by 0.9 to the power of 60, to about 0.03. The
  // easing nears 80 without reaching it, hence the strict upper bound.
  EXPECT_GT(main.fieldOfView, 79);
  EXPECT_LT(main.fieldOfView, 80);
  Frame();
  // The main camera shows the live view's field of view.
  EXPECT_NEAR(GameObject::Find("Main Camera")->GetComponent<platform::Camera>()->fieldOfView, main.fieldOfView, 0.2);
}

TEST_F(CameraOverviewTest, TutorialGlidesFromThePlayerToTheTargetAndGivesTheControlsBack) {
  // Taken before the call, as the start that the glide is measured from.
  const Vector3 from = player->transform().position();
  overview->ViewTargetTutorial(target->transform());
  EXPECT_TRUE(gameManager->pauseControl);
  EXPECT_TRUE(On(overview->tutorialCamera));
  EXPECT_EQ(Follow(), from);
  EXPECT_EQ(Live(), overview->tutorialCamera.Get());
  Seconds(0.5);
  // Halfway along a straight line (the glide started stepping a frame after the call).
  const Vector3 way = Vector3(12, 0, 8) - from;
  // Projects the distance covered onto the whole way, giving the fraction travelled. The 0.03
  // tolerance is just under two frames of a one-second glide at 60 frames a second; the next check
  // then proves the point lies on the line.
  const float along = glm::dot(Follow() - from, way) / glm::dot(way, way);
  EXPECT_NEAR(along, 0.5, 0.03);
  EXPECT_NEAR(glm::distance(Follow(), from + way * along), 0, 1e-3);
  Seconds(0.6);
  EXPECT_EQ(Follow(), Vector3(12, 0, 8));
  // About 2.9 s after the call: one second of glide and most of the two-second hold. The next wait
  // passes 3 s, when the controls come back.
  Seconds(1.8);
  EXPECT_TRUE(gameManager->pauseControl);
  Seconds(0.3);
  EXPECT_FALSE(gameManager->pauseControl);
  EXPECT_FALSE(On(overview->tutorialCamera));
}

TEST_F(CameraOverviewTest, ASecondGlideRestartsFromThePlayerAndTheFirstHoldStillEndsIt) {
  overview->ViewTargetTutorial(target->transform());
  Seconds(0.5);
  GameObject* other = GameObject::Create("Customer");
  other->transform().SetPosition({-10, 0, 4});
  overview->ViewTargetTutorial(other->transform());
  // The new glide starts again at the player at once, not at the point the first one had reached.
  EXPECT_EQ(Follow(), player->transform().position());
  Seconds(1.1);
  EXPECT_EQ(Follow(), Vector3(-10, 0, 4));
  // The first glide ended at 1 s: its 2 s hold ends the tutorial view at 3 s, not at 3.5 s.
  Seconds(1.3);
  // The clock stands at 0.5 + 1.1 + 1.3 = 2.9 s here and at 3.1 s after the next wait, on either
  // side of the first glide's end.
  EXPECT_TRUE(gameManager->pauseControl);
  Seconds(0.2);
  EXPECT_FALSE(gameManager->pauseControl);
  EXPECT_FALSE(On(overview->tutorialCamera));
}

// Screens of phones and tablets against the 1080 x 1920 reference.
class CanvasFitTest : public EngineFixture {};

TEST_F(CanvasFitTest, TallScreensGrowTheReferenceHeightSquarerOnesMatchTheHeight) {
  struct Case {
    Vector2 screen;
    Vector2 reference;
    float match;
  };
  // The reference is 1920 / 1080 = 1.78 times as high as wide. At 2.22 the first screen is taller,
  // so the height grows to 2400 and the width is matched (0). At 1.33 the last is squarer, so the
  // reference stays and the height is matched (1), which leaves a canvas 1536 × 1920 / 2048 = 1440
  // wide.
  const Case cases[] = {
      {{1080, 2400}, {1080, 2400}, 0},
      {{1080, 1920}, {1080, 1920}, 0},
      {{1536, 2048}, {1080, 1920}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
    // Set before the scaler is added, so that its first tick already sees this screen.
    engine.input.screenSize = c.screen;
    GameObject* root = GameObject::Create("Canvas", nullptr, true);
    auto* canvas = root->AddComponent<platform::Canvas>();
    root->AddComponent<CanvasReferenceScaler>();
    engine.Tick(1.0 / 60.0);
    EXPECT_NEAR(canvas->referenceResolution.x, c.reference.x, 0.5);
    EXPECT_NEAR(canvas->referenceResolution.y, c.reference.y, 0.5);
    EXPECT_EQ(canvas->matchWidthOrHeight, c.match);
  }
}

TEST_F(CanvasFitTest, PositionsOnTheCanvasAreRelativeToItsCentre) {
  GameObject* root = GameObject::Create("Canvas", nullptr, true);
  auto* canvas = root->AddComponent<platform::Canvas>();
  using Positions = CanvasPositioningExtensions;
  EXPECT_EQ(Positions::ViewportToCanvasPosition(*canvas, {0.5f, 0.5f, 0}), Vector3(0));
  // The top left corner: (0 - 0.5) × 1080 = -540 and (1 - 0.5) × 1920 = 960. The screen point
  // below gives 1080 - 540 = 540 and 480 - 960 = -480.
  EXPECT_EQ(Positions::ViewportToCanvasPosition(*canvas, {0, 1, 0}), Vector3(-540, 960, 0));
  EXPECT_EQ(Positions::ScreenToCanvasPosition(*canvas, {1080, 480, 0}), Vector3(540, -480, 0));

  GameObject* eye = GameObject::Create("Main Camera");
  eye->tag = "MainCamera";
  auto* camera = eye->AddComponent<platform::Camera>();
  const Vector3 ahead = Positions::WorldToCanvasPosition(*canvas, {0, 0, 10});
  EXPECT_NEAR(ahead.x, 0, 1e-3);
  EXPECT_NEAR(ahead.y, 0, 1e-3);
  // A camera drawn on the right half of the screen.
  camera->viewport = {0.5f, 0, 0.5f, 1};
  // The right half is centred at 0.75 of the screen width, so a point straight ahead lands at
  // (0.75 - 0.5) × 1080 = 270.
  const Vector3 right = Positions::WorldToCanvasPosition(*canvas, {0, 0, 10}, camera, true);
  EXPECT_NEAR(right.x, 270, 1e-2);
  EXPECT_NEAR(right.y, 0, 1e-2);
}

TEST_F(CanvasFitTest, OpeningTheMiniMapIsLogged) {
  FakeAnalytics analytics;
  AnalyticsService::instance = &analytics;
  auto* miniMap = GameObject::Create("BtnMiniMap")->AddComponent<UIMiniMap>();
  miniMap->Open();
  // The service pointer is static and the fake lives on this stack frame, so it must be cleared
  // before the test returns.
  AnalyticsService::instance = nullptr;
  miniMap->Open();  // without the service: skipped
  EXPECT_EQ(analytics.calls, std::vector<std::string>{"Open_MiniMap"});
}

}  // namespace
