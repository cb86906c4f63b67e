// The farmer: walking from joystick drags, speeds and the booster, work statuses with their
// tools, triggers and the watering sound, the sleep and rain effects.
#include <string>
#include <vector>

#include "farm/PlayerFixture.h"
#include "platform/Animator.h"

using Observer::EventID;
using platform::GameObject;
using platform::Vector3;

namespace {

class PlayerControllerTest : public PlayerFixture {
 protected:
  Vector3 Position() const { return player->transform().position(); }
  bool Shown(const platform::Handle<GameObject>& object) const { return object->activeSelf(); }
  // Returns the index of the one visible tool, -1 for none and 99 for two or more. With tools 0
  // and 2 both visible the result goes from 0 to 99, so no expected index can match by accident.
  int ShownTool() const {
    int shown = -1;
    for (int i = 0; i < 3; ++i) {
      if (Shown(controller->FarmTools[i])) shown = shown == -1 ? i : 99;
    }
    return shown;
  }
  float Velocity() const { return controller->anim->GetFloat("velocity"); }
  // The press at (300, 600) is the origin of the drag and the pointer ends 100 to its right. Both
  // helpers tick a frame, so the farmer is already under way when this returns.
  void WalkRight() {
    Press({300, 600});
    DragTo({400, 600});
  }
};

TEST_F(PlayerControllerTest, SetUpHidesToolsEffectsAndTheActionColliderAndTagsThePlayer) {
  EXPECT_EQ(player->tag, "MainPlayer");
  EXPECT_EQ(controller->colliderAction->tag, "MainPlayer");
  EXPECT_FALSE(Shown(controller->colliderAction));
  EXPECT_EQ(ShownTool(), -1);
  EXPECT_FALSE(Shown(controller->fxSleep));
  EXPECT_FALSE(Shown(controller->fxRain));
  EXPECT_EQ(controller->currentStatusPlayer, StatusPlayer::none);
  EXPECT_FLOAT_EQ(controller->_speed, controller->speed);
  EXPECT_EQ(gameManager->player.Get(), &player->transform());
  EXPECT_EQ(controller->joystick.Get(), joystick);
}

TEST_F(PlayerControllerTest, WalksAtFullSpeedFacingTheDragAndStopsOnRelease) {
  WalkRight();
  // Taken after the frames inside WalkRight, so the distance below covers just the one second that
  // follows.
  const Vector3 start = Position();
  Seconds(1);
  EXPECT_NEAR(Position().x - start.x, controller->speed, 0.15);
  EXPECT_NEAR(Position().z, start.z, 1e-4);
  EXPECT_NEAR(Position().y, 0, 0.02);
  EXPECT_NEAR(player->transform().forward().x, 1, 1e-4);
  EXPECT_FLOAT_EQ(Velocity(), 1);

  Release();
  // Release has already ticked the frame that reads the lifted pointer, so from here on x must not
  // change at all.
  const Vector3 stopped = Position();
  Frames(10);
  EXPECT_EQ(Position().x, stopped.x);  // no deceleration
  EXPECT_NEAR(player->transform().forward().x, 1, 1e-4);
  // Only the blend fades: 1 s from walking to idle.
  Seconds(0.5 - 10 / 60.0);
  // The ten frames above and the shortened wait add up to half a second, half of the fade. The
  // frame inside Release adds about 0.02, which the tolerance covers.
  EXPECT_NEAR(Velocity(), 0.5, 0.05);
  Seconds(0.6);
  EXPECT_NEAR(Velocity(), 0, 0.02);
}

TEST_F(PlayerControllerTest, WalkBlendRisesToOneInAFifthOfASecond) {
  WalkRight();
  Seconds(0.1);
  // Rising to 1 in 0.2 seconds means 5 per second, so 0.1 seconds gives 0.5. The drag frame in
  // WalkRight can add about 0.08, hence the wide tolerance.
  EXPECT_NEAR(Velocity(), 0.5, 0.1);
  Seconds(0.15);
  // A quarter of a second has passed, more than the rise needs, so the blend must be held at
  // exactly 1 and not run past it.
  EXPECT_FLOAT_EQ(Velocity(), 1);
}

TEST_F(PlayerControllerTest, AirborneItKeepsDriftingTheWayItLeftTheGround) {
  WalkRight();
  // A few frames on the ground give the character a rightward direction to keep once it is lifted.
  Frames(3);
  player->transform().SetPosition(Position() + Vector3(0, 3, 0));
  DragTo({200, 600});  // the joystick now says left
  // Measured after the leftward drag has had its frame, so moving right from here cannot be left
  // over from the old joystick position.
  const Vector3 airborne = Position();
  Frames(10);
  EXPECT_GT(Position().x, airborne.x);
  EXPECT_LT(Position().y, airborne.y);
  // Shows that the character was still in the air for all ten frames. Had it landed, the drift
  // check above would say nothing about airborne movement.
  EXPECT_GT(Position().y, 0.5);
  Seconds(2);  // landed: the joystick counts again
  const float landed = Position().x;
  Frames(10);
  EXPECT_LT(Position().x, landed);
  EXPECT_NEAR(Position().y, 0, 0.02);
}

TEST_F(PlayerControllerTest, WorkStatusesShowTheirToolFireTriggersAndPlayTheWateringSound) {
  struct Step {
    StatusPlayer status;
    const char* trigger;  // fired by this step, "" for none
    int tool;             // index of the tool in hand, -1 for none
    std::vector<std::string> sounds;
    float speedFactor;
  };
  // The steps run in order on one controller, so a row depends on those before it. The "stop" in
  // the sixth row is expected because the fifth left the watering sound playing, and posting
  // watering twice plays it again without a stop in between.
  const Step steps[] = {
      {StatusPlayer::gieohat, "gieohat", 0, {}, 0.5f},
      {StatusPlayer::gieohat, "", 0, {}, 0.5f},  // same status: no trigger, tool and speed again
      {StatusPlayer::thuhoach, "thuhoach", 1, {}, 0.5f},
      {StatusPlayer::tuoinuoc, "tuoinuoc", 2, {"play 14"}, 0.5f},
      {StatusPlayer::tuoinuoc, "", 2, {"play 14"}, 0.5f},
      {StatusPlayer::gieohat, "gieohat", 0, {"stop"}, 0.5f},  // leaving watering stops the sound
      {StatusPlayer::free, "free", -1, {}, 1},
      {StatusPlayer::tuoinuoc, "tuoinuoc", 2, {"play 14"}, 0.5f},
      {StatusPlayer::free, "free", -1, {"stop"}, 1},
      {StatusPlayer::none, "none", -1, {}, 1},
  };
  platform::Animator& animator = *controller->anim.Get();
  for (const Step& step : steps) {
    SCOPED_TRACE(StatusPlayerName(step.status));
    // The count is kept because lastTrigger alone could not show that a repeated status fired
    // nothing: it would still hold the earlier name.
    const size_t fired = animator.firedTriggers().size();
    sounds.calls.clear();
    Post(EventID::OnChangeAnimPlayer, step.status);
    EXPECT_EQ(controller->currentStatusPlayer, step.status);
    if (std::string(step.trigger).empty()) {
      EXPECT_EQ(animator.firedTriggers().size(), fired);
    } else {
      ASSERT_EQ(animator.firedTriggers().size(), fired + 1);
      EXPECT_EQ(animator.lastTrigger(), step.trigger);
    }
    EXPECT_EQ(ShownTool(), step.tool);
    EXPECT_EQ(sounds.calls, step.sounds);
    EXPECT_FLOAT_EQ(controller->_speed, controller->speed * step.speedFactor);
  }
}

TEST_F(PlayerControllerTest, BoosterGivesFullBoostedOrNormalSpeedUntilTheNextStatusChange) {
  const float speed = controller->speed;
  struct Step {
    // Selects which event the row posts; booster rows ignore their status field.
    enum { Status, BoosterOn, BoosterOff } what;
    StatusPlayer status;
    float expected;
  };
  // With a base speed of 4 the rows expect 2, 6, 3, 6, 3, 4 and 2. Boosting multiplies by 1.5 and
  // working halves the result, but a booster event sets 6 or 4 even while a work status is held.
  // The halving returns with the next status post.
  const Step steps[] = {
      {Step::Status, StatusPlayer::gieohat, speed * 0.5f},
      {Step::BoosterOn, StatusPlayer::none, speed * 1.5f},  // the half speed is not kept
      {Step::Status, StatusPlayer::gieohat, speed * 0.75f},
      {Step::Status, StatusPlayer::free, speed * 1.5f},
      {Step::Status, StatusPlayer::thuhoach, speed * 0.75f},
      {Step::BoosterOff, StatusPlayer::none, speed},
      {Step::Status, StatusPlayer::thuhoach, speed * 0.5f},
  };
  for (const Step& step : steps) {
    if (step.what == Step::Status) {
      Post(EventID::OnChangeAnimPlayer, step.status);
    } else {
      // The flag is set before the post because the event has no payload: the new state travels
      // through the shared booster object.
      boosters.speedBooster = step.what == Step::BoosterOn;
      Post(EventID::OnBoostSpeed);
    }
    EXPECT_FLOAT_EQ(controller->_speed, step.expected);
  }
  // Despite its name the call adds half of the base speed: 4 gets an increase of 2 and becomes 6.
  // The booster flag is still off from the last row, so the 0.75 walk below relies on the increase
  // kept by the controller.
  controller->DoubleSpeed(true);
  EXPECT_FLOAT_EQ(controller->speedIncrease, speed * 0.5f);
  EXPECT_FLOAT_EQ(controller->_speed, speed * 1.5f);

  // The effective speed is what the character walks at.
  Post(EventID::OnChangeAnimPlayer, StatusPlayer::gieohat);
  WalkRight();
  const float start = Position().x;
  Seconds(1);
  EXPECT_NEAR(Position().x - start, speed * 0.75f, 0.15);
}

TEST_F(PlayerControllerTest, SleepEffectShowsAfterSixIdleSecondsAndGoesOnTheFirstStep) {
  // A farmer who has not walked yet waits for the player's first drag awake.
  Seconds(30);
  EXPECT_FALSE(Shown(controller->fxSleep));
  WalkRight();
  Frame();
  Release();
  // The two waits straddle the six seconds: nothing at 5.8, asleep by 6.2. The frame inside
  // Release also counts as idle, and the margins leave room for it.
  Seconds(5.8);
  EXPECT_FALSE(Shown(controller->fxSleep));
  Seconds(0.4);
  EXPECT_TRUE(Shown(controller->fxSleep));
  WalkRight();
  Frame();
  EXPECT_FALSE(Shown(controller->fxSleep));
  // A popup that takes control zeroes the joystick: the character idles and may fall asleep.
  gameManager->pauseControl = true;
  // The pointer is still held to the right, so the idling comes from the paused control and not
  // from a release. The wait starts over at zero.
  Seconds(5.8);
  EXPECT_FALSE(Shown(controller->fxSleep));
  Seconds(0.4);
  EXPECT_TRUE(Shown(controller->fxSleep));
}

TEST_F(PlayerControllerTest, EveryRainPostTogglesTheRainEffect) {
  // The event carries no value, so the result depends on how many posts came before: from hidden,
  // three posts give shown, hidden, shown.
  for (bool expected : {true, false, true}) {
    Post(EventID::OnActiveRainvfx);
    EXPECT_EQ(Shown(controller->fxRain), expected);
  }
}

TEST_F(PlayerControllerTest, AnInactiveCharacterHearsNothing) {
  player->SetActive(false);
  Post(EventID::OnChangeAnimPlayer, StatusPlayer::gieohat);
  Post(EventID::OnActiveRainvfx);
  EXPECT_EQ(controller->currentStatusPlayer, StatusPlayer::none);
  // Reactivating makes the character listen again, but posts made meanwhile are lost and not
  // replayed. A replayed rain post would have toggled the effect on, which the last check rules
  // out.
  player->SetActive(true);
  Post(EventID::OnChangeAnimPlayer, StatusPlayer::gieohat);
  EXPECT_EQ(controller->currentStatusPlayer, StatusPlayer::gieohat);
  EXPECT_FALSE(Shown(controller->fxRain));
}

TEST_F(PlayerControllerTest, TestAnimForcesItsStatusEveryFrameAndSidePosSteps) {
  controller->testAnim = StatusPlayer::thuhoach;
  Frame();
  EXPECT_EQ(controller->currentStatusPlayer, StatusPlayer::thuhoach);
  // The status is forced on each frame, yet the trigger fires once, because setting the status it
  // already has fires nothing. Three more frames leave the count at 1.
  EXPECT_EQ(controller->anim->FiredCount("thuhoach"), 1);
  Frames(3);
  EXPECT_EQ(controller->anim->FiredCount("thuhoach"), 1);
  const Vector3 before = Position();
  // No frame runs between the two readings, so the step of 2.5 along x is applied by the call
  // itself.
  controller->SidePos();
  EXPECT_NEAR(Position().x - before.x, 2.5f, 1e-4);
}

}  // namespace
