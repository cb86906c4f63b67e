// The small animation behaviours: press-and-hold repeats, self-hiding, badge wobbles, punches,
// pulses, slide-ins, billboards, ground circles and the decoration drop-in.
#include <memory>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "fakes/FakeEffects.h"
#include "platform/Camera.h"
#include "platform/Look.h"
#include "platform/Random.h"
#include "platform/TweenSystem.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"
#include "presentation/anim/AnimAppearDeco.h"
#include "presentation/anim/AnimButton.h"
#include "presentation/anim/AnimNoti.h"
#include "presentation/anim/AnimScaleLoop.h"
#include "presentation/anim/AnimUIMove.h"
#include "presentation/anim/CircleArea.h"
#include "presentation/anim/DelayDisableObj.h"
#include "presentation/anim/DetectLongPress.h"
#include "presentation/anim/IconScale.h"
#include "presentation/anim/RotateToCamera.h"

using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

namespace {

class AnimationBehavioursTest : public GameFixture {
 protected:
  AnimationBehavioursTest() {
    engine.AddSystem(std::make_unique<platform::TweenSystem>());
    ui = &engine.AddSystem(std::make_unique<platform::UiSystem>());
    // A fixed seed makes the random waits of the behaviours the same in every run.
    platform::Random::InitState(5);
    canvas = GameObject::Create("Canvas", nullptr, true);
    canvas->AddComponent<platform::Canvas>();
  }
  // The service pointer is global while the fake is a member of this fixture, so it is cleared
  // here before the fake goes away. A service that some other code has set is left alone.
  ~AnimationBehavioursTest() override {
    if (EffectService::instance == &effects) EffectService::instance = nullptr;
  }
  // Widgets are 120 x 120 so that the pointer tests have an area to press; the tests here use one
  // widget at a time, as by default they all land on the same spot.
  GameObject* Widget(const std::string& name, Vector2 at = {0, 0}) {
    GameObject* object = GameObject::Create(name, canvas, true);
    object->rectTransform()->SetAnchoredPosition(at);
    object->rectTransform()->SetSizeDelta({120, 120});
    object->AddComponent<platform::Image>();
    return object;
  }
  Vector2 CentreOf(GameObject* object) { return ui->ScreenCenterOf(*object->rectTransform()); }

  platform::UiSystem* ui = nullptr;
  GameObject* canvas = nullptr;
  FakeEffects effects;
};

TEST_F(AnimationBehavioursTest, APressFiresOnceAtOnceThenEveryTenthFromOneSecondOn) {
  struct Case {
    double held;
    int fired;
    int slack;  // the press lands a frame after the pointer goes down
  };
  // The press itself fires once. 0.5 s ends before the repeats, 1.15 s adds one of them, and 2.5 s
  // adds about 1.5 / 0.1 = 15. Only the long case ends just where a repeat is due, hence its slack
  // of 1.
  for (const Case c : {Case{2.5, 16, 1}, Case{0.5, 1, 0}, Case{1.15, 2, 0}}) {
    SCOPED_TRACE(c.held);
    GameObject* widget = Widget("Hold");
    auto* press = widget->AddComponent<DetectLongPress>();
    int fired = 0;
    press->onPressedOverSeconds.push_back([&fired] { ++fired; });
    const Vector2 at = CentreOf(widget);
    engine.input.SetPointer(true, at);
    Seconds(c.held);
    engine.input.SetPointer(false, at);
    Frames(1);
    // A full second after the release shows that no repeat is still running.
    Seconds(1);
    EXPECT_NEAR(fired, c.fired, c.slack);
    // The widget has to be gone before the next round: it would lie under the next one's press
    // point, and its callback refers to the local counter that ends with this round.
    GameObject::Destroy(widget);
    Frames(1);
  }
}

TEST_F(AnimationBehavioursTest, SlidingOffTheWidgetStopsTheRepeat) {
  GameObject* widget = Widget("Hold");
  auto* press = widget->AddComponent<DetectLongPress>();
  int fired = 0;
  press->onPressedOverSeconds.push_back([&fired] { ++fired; });
  const Vector2 at = CentreOf(widget);
  engine.input.SetPointer(true, at);
  Seconds(1.25);
  const int whileHeld = fired;
  EXPECT_GE(whileHeld, 2);
  // The pointer is still down and only its position changes, so it is the leaving and not a
  // release that has to end the hold.
  engine.input.SetPointer(true, at + Vector2(500, 500));
  Seconds(1);
  EXPECT_EQ(fired, whileHeld);
  EXPECT_FALSE(press->IsHeld());
}

TEST_F(AnimationBehavioursTest, ReactivatingASelfHidingObjectRestartsItsTenSeconds) {
  GameObject* object = Widget("Toast");
  object->AddComponent<DelayDisableObj>();
  Seconds(9);
  // 9 + 9.5 s would be well past ten seconds had the first countdown gone on. Only one restarted
  // by the activation ends between 9.5 and 10.1 s.
  object->SetActive(false);
  object->SetActive(true);
  Seconds(9.5);
  EXPECT_TRUE(object->activeSelf());
  Seconds(0.6);
  EXPECT_FALSE(object->activeSelf());
}

TEST_F(AnimationBehavioursTest, ABadgeDeactivatedMidWobbleStartsAgainFromItsOrigin) {
  GameObject* badge = Widget("Dot", {40, 60});
  badge->AddComponent<AnimNoti>();
  // Up to the first hop: the period is at most 10 s and the hop starts within 0.7 s after it.
  bool moved = false;
  // Steps frame by frame for up to 11 s, which covers the longest wait of 10.7 s, and stops as
  // soon as the badge is more than one unit above its resting 60.
  for (int i = 0; i < 60 * 11 && !moved; ++i) {
    Frames(1);
    moved = badge->rectTransform()->anchoredPosition.y > 61;
  }
  ASSERT_TRUE(moved);
  badge->SetActive(false);
  badge->SetActive(true);
  // Checked with no frame in between, so the origin must be restored by the switching off and on
  // itself.
  EXPECT_EQ(badge->rectTransform()->anchoredPosition, Vector2(40, 60));
  // The interrupted wobble does not come back to carry the badge off.
  Seconds(0.5);
  EXPECT_EQ(badge->rectTransform()->anchoredPosition, Vector2(40, 60));
}

TEST_F(AnimationBehavioursTest, AClickedButtonShrinksAndComesBack) {
  GameObject* object = Widget("Button");
  auto* button = object->AddComponent<platform::Button>();
  object->AddComponent<AnimButton>();
  Frames(1);
  const Vector2 at = CentreOf(object);
  engine.input.SetPointer(true, at);
  // The press and the release each get a frame of their own, so that both are seen and make a
  // click.
  Frames(1);
  engine.input.SetPointer(false, at);
  Frames(1);
  (void)button;
  // Looks once during the shrink and again about 0.28 s after the click, when the scale must be
  // back at 1.
  Seconds(0.08);
  EXPECT_LT(object->transform().localScale.x, 0.9f);
  Seconds(0.2);
  EXPECT_NEAR(object->transform().localScale.x, 1, 1e-4);
}

TEST_F(AnimationBehavioursTest, AnIconScaleJumpsToOnePointOneAndSettlesInAFifth) {
  GameObject* icon = Widget("Icon");
  auto* scale = icon->AddComponent<IconScale>();
  Frames(1);
  scale->Scale();
  // The jump to 1.1 happens inside the call, before any frame has run.
  EXPECT_NEAR(icon->transform().localScale.x, 1.1f, 1e-5);
  Seconds(0.1);
  EXPECT_GT(icon->transform().localScale.x, 1.0f);
  // The two waits add up to 0.22 s, just over the fifth of a second the icon takes to settle.
  Seconds(0.12);
  EXPECT_FLOAT_EQ(icon->transform().localScale.x, 1);
  EXPECT_FALSE(scale->IsPunching());
}

TEST_F(AnimationBehavioursTest, AnOfferPulsesEveryThreeToFourSecondsAndRestsWhenHidden) {
  GameObject* offer = Widget("Offer");
  offer->AddComponent<AnimScaleLoop>();
  float largest = 0;
  // The largest scale is gathered on each frame because the moment of the pulse is random. Five
  // seconds hold the longest wait of four and leave time for the pulse to reach its peak.
  for (int i = 0; i < 60 * 5; ++i) {
    Frames(1);
    largest = std::max(largest, offer->transform().localScale.x);
  }
  EXPECT_GT(largest, 1.15f);
  offer->SetActive(false);
  // Hiding must put the scale back at once, in whatever phase the pulse is.
  EXPECT_FLOAT_EQ(offer->transform().localScale.x, 1);
}

TEST_F(AnimationBehavioursTest, ASlideInStartsAtItsFromPositionOnEveryActivation) {
  GameObject* panel = Widget("Slide");
  // The panel is inactive while the component is added and filled in, so the first activation
  // already sees the positions and the duration set below.
  panel->SetActive(false);
  auto* move = panel->AddComponent<AnimUIMove>();
  move->posFrom = {0, -400};
  move->posTo = {0, 0};
  move->timeMove = 0.5f;
  // The second round begins with the panel resting at posTo, so it shows that each activation goes
  // back to posFrom instead of carrying on.
  for (int round = 0; round < 2; ++round) {
    panel->SetActive(true);
    EXPECT_EQ(panel->rectTransform()->anchoredPosition, Vector2(0, -400));
    Seconds(0.55);
    EXPECT_NEAR(glm::length(panel->rectTransform()->anchoredPosition), 0, 1e-3);
    panel->SetActive(false);
  }
}

TEST_F(AnimationBehavioursTest, ABillboardTurnsToTheCameraWithoutSnapping) {
  GameObject* eye = GameObject::Create("Main Camera");
  eye->tag = "MainCamera";
  eye->transform().SetLocalEulerAngles({50, 0, 0});
  eye->AddComponent<platform::Camera>();
  GameObject* sign = GameObject::Create("Sign");
  sign->AddComponent<RotateToCamera>();
  Frames(1);
  // The angle still left between the two rotations. The sign starts 50 degrees off, about 0.87
  // radians; more than 0.1 left after one frame means that it turns gradually.
  const float afterOne = glm::angle(sign->transform().rotation() * glm::inverse(eye->transform().rotation()));
  EXPECT_GT(afterOne, 0.1f);
  Seconds(2);
  EXPECT_LT(glm::angle(sign->transform().rotation() * glm::inverse(eye->transform().rotation())), 1e-3f);
}

TEST_F(AnimationBehavioursTest, AGroundCircleLightsWhileTheFarmerStandsInIt) {
  GameObject* facility = GameObject::Create("Facility");
  GameObject* circle = GameObject::Create("Glow", facility);
  // The ring starts red, so the white checked below has to come from the CircleArea.
  auto* look = circle->AddComponent<platform::Look>(platform::ShapeKind::Ring, platform::Color(1, 0, 0, 1));
  auto* area = facility->AddComponent<CircleArea>();
  area->objCircle = platform::Handle<platform::Look>(look);
  // The circle is assigned after the component was added, so the facility is switched off and on
  // to run its activation with the circle in place.
  facility->SetActive(false);
  facility->SetActive(true);
  EXPECT_FLOAT_EQ(look->opacity, 0);
  EXPECT_EQ(look->color, platform::Color(1, 1, 1, 1));

  GameObject* farmer = GameObject::Create("Farmer");
  farmer->tag = "MainPlayer";
  auto* body = farmer->AddComponent<platform::SphereCollider>();
  GameObject* cow = GameObject::Create("Cow");
  auto* other = cow->AddComponent<platform::SphereCollider>();
  // The trigger methods are called directly, without any physics step. The cow lacks the player's
  // tag and must leave the circle dark.
  area->OnTriggerEnter(*other);
  Seconds(0.6);
  EXPECT_FLOAT_EQ(look->opacity, 0);
  area->OnTriggerEnter(*body);
  // 0.25 s falls in the middle of the fade and 0.55 s after its end, so the light has to rise
  // gradually and then stay full. The exit is given the same 0.55 s.
  Seconds(0.25);
  EXPECT_GT(look->opacity, 0.2f);
  EXPECT_LT(look->opacity, 1);
  Seconds(0.3);
  EXPECT_FLOAT_EQ(look->opacity, 1);
  area->OnTriggerExit(*body);
  Seconds(0.55);
  EXPECT_FLOAT_EQ(look->opacity, 0);
}

TEST_F(AnimationBehavioursTest, ADecorationDropsInAndBurstsAtItsPlace) {
  // The fake has to be in place before the decoration is activated, as the burst is sent through
  // this pointer.
  EffectService::instance = &effects;
  GameObject* room = GameObject::Create("Room");
  room->transform().localPosition = {10, 0, 0};
  GameObject* deco = GameObject::Create("Sofa", room);
  deco->transform().localPosition = {1, 0, 2};
  // Inactive while the component is added, so that the drop begins with the activation below and
  // the times count from there.
  deco->SetActive(false);
  deco->AddComponent<AnimAppearDeco>();
  deco->SetActive(true);
  // The lift to height 20 is done by the activation itself, before the first frame.
  EXPECT_NEAR(deco->transform().localPosition.y, 20, 1e-4);
  // Brackets the burst: none after 0.75 s and exactly one after 0.85 s.
  Seconds(0.75);
  EXPECT_EQ(effects.Count("fx"), 0);
  Seconds(0.1);
  ASSERT_EQ(effects.Names(), std::vector<std::string>{"fx 0"});
  // The burst is given in world space at the resting place, room (10, 0, 0) plus local (1, 0, 2),
  // and is not attached to any node.
  EXPECT_NEAR(glm::length(effects.calls[0].pos - Vector3(11, 0, 2)), 0, 1e-4);
  EXPECT_EQ(effects.calls[0].node, nullptr);
  Seconds(0.2);
  EXPECT_NEAR(glm::length(deco->transform().localPosition - Vector3(1, 0, 2)), 0, 1e-4);
}

}  // namespace
