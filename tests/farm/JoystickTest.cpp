// The joystick: directions from drags, the fixed and the following base, pause and keyboard.
#include <cmath>

#include "farm/PlayerFixture.h"

using platform::Key;
using platform::Vector2;

namespace {

// Drives the joystick with simulated presses, drags and keys, then reads back its direction, its
// visibility and the positions of its base and knob. A press shows the base under the finger, a
// drag sets a direction of length one, and a release hides the joystick and zeroes the direction.
// Pausing the controls or removing the farm's GameManager keeps it hidden.
class JoystickTest : public PlayerFixture {
 protected:
  Vector2 BaseAt() const { return joystick->center->anchoredPosition; }
  Vector2 KnobAt() const { return joystick->knob->anchoredPosition; }
};

TEST_F(JoystickTest, DragsGiveUnitDirectionsAndZeroAtTheCentre) {
  struct Case {
    Vector2 drag;
    Vector2 direction;
  };
  // Directions are the drag divided by its length: (30, 40) has length 50 and gives (0.6, 0.8).
  // The 500 by 500 drag shows that distance doesn't raise the result above one.
  const Case cases[] = {
      {{100, 0}, {1, 0}}, {{0, -60}, {0, -1}}, {{30, 40}, {0.6f, 0.8f}}, {{-500, 500}, {-0.70710678f, 0.70710678f}},
      {{0, 0}, {0, 0}},
  };
  const Vector2 start(300, 600);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "drag " << c.drag.x << "," << c.drag.y);
    EXPECT_FALSE(joystick->isShown());
    Press(start);
    EXPECT_TRUE(joystick->isShown());
    EXPECT_EQ(joystick->direction, Vector2(0, 0));  // not changed on the press frame
    EXPECT_EQ(BaseAt(), start);
    DragTo(start + c.drag);
    EXPECT_NEAR(joystick->direction.x, c.direction.x, 1e-5);
    EXPECT_NEAR(joystick->direction.y, c.direction.y, 1e-5);
    // A zero drag has no direction, so the unit length check doesn't apply to it.
    if (c.drag != Vector2(0, 0)) {
      EXPECT_NEAR(glm::length(joystick->direction), 1, 1e-5);
    }
    Release();
    EXPECT_FALSE(joystick->isShown());
    EXPECT_EQ(joystick->direction, Vector2(0, 0));
  }
}

TEST_F(JoystickTest, AFarDragClampsTheKnobOnTheRimAndDragsTheBaseOnlyWhenNotFixed) {
  // Base 260 wide, range 0.5: the knob may leave the centre by 130.
  struct Case {
    bool fixedJoystick;
    Vector2 base, knob;
  };
  // The drag is 400 to the right. A fixed base stays at 300 and the knob stops at 300 + 130 = 430;
  // a following base is pulled to 700 - 130 = 570 so that the knob stays under the finger.
  const Case cases[] = {{true, {300, 600}, {430, 600}}, {false, {570, 600}, {700, 600}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixedJoystick ? "fixed" : "following");
    joystick->fixedJoystick = c.fixedJoystick;
    Press({300, 600});
    DragTo({700, 600});
    EXPECT_EQ(BaseAt(), c.base);
    EXPECT_EQ(KnobAt(), c.knob);
    EXPECT_EQ(joystick->direction, Vector2(1, 0));
    Release();
  }
}

TEST_F(JoystickTest, HiddenAndSilentWhileControlsArePaused) {
  Press({300, 600});
  DragTo({400, 600});
  ASSERT_EQ(joystick->direction, Vector2(1, 0));
  // Paused in the middle of a drag: the next movement must hide the joystick and stop the farmer
  // without waiting for a release.
  gameManager->pauseControl = true;
  DragTo({450, 600});
  EXPECT_FALSE(joystick->isShown());
  EXPECT_FALSE(joystick->center->gameObject()->activeSelf());
  EXPECT_FALSE(joystick->knob->gameObject()->activeSelf());
  EXPECT_EQ(joystick->direction, Vector2(0, 0));
  Release();
  // A new press while paused shows nothing either.
  Press({300, 600});
  DragTo({300, 700});
  EXPECT_FALSE(joystick->isShown());
  EXPECT_EQ(joystick->direction, Vector2(0, 0));
  Release();
  gameManager->pauseControl = false;
  Press({300, 600});
  DragTo({300, 700});
  EXPECT_EQ(joystick->direction, Vector2(0, 1));
}

TEST_F(JoystickTest, StaysHiddenWhileNoFarmIsLoaded) {
  platform::GameObject::Destroy(gameManager->gameObject());
  // A frame has to pass for the destruction to take effect before the press.
  Frame();
  Press({300, 600});
  DragTo({400, 600});
  EXPECT_FALSE(joystick->isShown());
  EXPECT_EQ(joystick->direction, Vector2(0, 0));
}

TEST_F(JoystickTest, PressesOnTheRightThirdAreLeftToTheActionButtons) {
  Press({900, 400});
  // Dragging left doesn't help: where the press began decides who gets it.
  DragTo({700, 400});
  EXPECT_FALSE(joystick->isShown());
  EXPECT_EQ(joystick->direction, Vector2(0, 0));
}

TEST_F(JoystickTest, ArrowAndWasdKeysSteerWhileNoFingerIsDown) {
  struct Case {
    Key first, second;
    Vector2 direction;
  };
  // Naming a key twice tests it alone. S with D is scaled to unit length, and A with D cancel out.
  const Case cases[] = {{Key::W, Key::W, {0, 1}},
                        {Key::Left, Key::Left, {-1, 0}},
                        {Key::S, Key::D, {0.70710678f, -0.70710678f}},
                        {Key::A, Key::D, {0, 0}}};
  for (const Case& c : cases) {
    engine.input.SetKey(c.first, true);
    engine.input.SetKey(c.second, true);
    Frame();
    EXPECT_NEAR(joystick->direction.x, c.direction.x, 1e-5);
    EXPECT_NEAR(joystick->direction.y, c.direction.y, 1e-5);
    engine.input.SetKey(c.first, false);
    engine.input.SetKey(c.second, false);
    // Lets the release be seen, so that no key carries over into the next case.
    Frame();
    EXPECT_EQ(joystick->direction, Vector2(0, 0));
  }
}

}  // namespace
