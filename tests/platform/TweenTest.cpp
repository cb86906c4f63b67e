// Tweens: curves, timing, loops, sequences, target binding, clocks, shakes and widget shortcuts.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/Ease.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/TweenSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTweens.h"

using platform::Color;
using platform::Ease;
using platform::GameObject;
using platform::Handle;
using platform::LoopType;
using platform::Quaternion;
using platform::Sequence;
using platform::Tween;
using platform::Tweens;
using platform::TweenSystem;
using platform::Vector2;
using platform::Vector3;

namespace {

// Runs the tween tests on an engine with a tween system added, so that stepping frames advances
// the tweens. Frames are 1/60 s long: Frames(30) is half a second.
class TweenTest : public EngineFixture {
 protected:
  // The engine takes ownership of the system; the pointer kept here is only for looking at it and
  // is valid as long as the engine is.
  TweenTest() { system = &engine.AddSystem(std::make_unique<TweenSystem>()); }

  // The inverse of a times b is the turn that leads from a to b, so equal rotations give about 0
  // degrees. Normalizing first keeps rounding from upsetting the angle calculation.
  static float Degrees(const Quaternion& a, const Quaternion& b) {
    return glm::degrees(glm::angle(glm::normalize(glm::inverse(a) * b)));
  }

  TweenSystem* system = nullptr;
};

struct CurveCase {
  Ease ease;
  float at[3];  // values at t = 0.25, 0.5, 0.75
};

// Values worked out separately from the published equations.
const CurveCase kCurves[] = {
    {Ease::Linear, {0.2500000f, 0.5000000f, 0.7500000f}},
    {Ease::InQuad, {0.0625000f, 0.2500000f, 0.5625000f}},
    {Ease::OutQuad, {0.4375000f, 0.7500000f, 0.9375000f}},
    {Ease::InOutQuad, {0.1250000f, 0.5000000f, 0.8750000f}},
    {Ease::InCubic, {0.0156250f, 0.1250000f, 0.4218750f}},
    {Ease::OutCubic, {0.5781250f, 0.8750000f, 0.9843750f}},
    {Ease::InOutCubic, {0.0625000f, 0.5000000f, 0.9375000f}},
    {Ease::InSine, {0.0761205f, 0.2928932f, 0.6173166f}},
    {Ease::OutSine, {0.3826834f, 0.7071068f, 0.9238795f}},
    {Ease::InOutSine, {0.1464466f, 0.5000000f, 0.8535534f}},
    {Ease::InQuart, {0.0039062f, 0.0625000f, 0.3164062f}},
    {Ease::OutQuint, {0.7626953f, 0.9687500f, 0.9990234f}},
    {Ease::InExpo, {0.0055243f, 0.0312500f, 0.1767767f}},
    {Ease::OutExpo, {0.8232233f, 0.9687500f, 0.9944757f}},
    {Ease::InOutCirc, {0.0669873f, 0.5000000f, 0.9330127f}},
    {Ease::InBack, {-0.0641366f, -0.0876975f, 0.1825903f}},
    {Ease::OutBack, {0.8174097f, 1.0876975f, 1.0641366f}},
    {Ease::InOutBack, {-0.0996818f, 0.5000000f, 1.0996818f}},
    {Ease::InElastic, {-0.0055243f, -0.0156250f, 0.0883883f}},
    {Ease::OutElastic, {0.9116117f, 1.0156250f, 1.0055243f}},
    {Ease::InOutElastic, {0.0119694f, 0.5000000f, 0.9880306f}},
    {Ease::InBounce, {0.0273438f, 0.2343750f, 0.5273438f}},
    {Ease::OutBounce, {0.4726562f, 0.7656250f, 0.9726562f}},
    {Ease::InOutBounce, {0.1171875f, 0.5000000f, 0.8828125f}},
};

TEST(EaseTest, CurvesMatchTheirEquations) {
  for (const CurveCase& c : kCurves) {
    SCOPED_TRACE(platform::EaseName(c.ease));
    // The two ends are compared exactly, the points between within 1e-6 because the table is
    // rounded to seven decimals. InQuad at 0.25, for instance, is 0.25 squared, 0.0625. Some
    // curves leave the range from 0 to 1 on the way, such as OutBack with 1.0877 at half time, and
    // still must end on exactly 1.
    EXPECT_EQ(platform::EvaluateEase(c.ease, 0), 0.0f);
    EXPECT_NEAR(platform::EvaluateEase(c.ease, 0.25f), c.at[0], 1e-6);
    EXPECT_NEAR(platform::EvaluateEase(c.ease, 0.5f), c.at[1], 1e-6);
    EXPECT_NEAR(platform::EvaluateEase(c.ease, 0.75f), c.at[2], 1e-6);
    EXPECT_EQ(platform::EvaluateEase(c.ease, 1), 1.0f);
  }
}

TEST(EaseTest, EveryCurveEndsExactlyAndIsFoundByName) {
  for (int i = 0; i < platform::kEaseCount; ++i) {
    // The cast relies on the curves being numbered from 0 without gaps up to kEaseCount.
    const auto ease = static_cast<Ease>(i);
    SCOPED_TRACE(platform::EaseName(ease));
    EXPECT_EQ(platform::EvaluateEase(ease, 0), 0.0f);
    EXPECT_EQ(platform::EvaluateEase(ease, 1), 1.0f);
    // A time past the end is held at the end value instead of following the curve further.
    EXPECT_EQ(platform::EvaluateEase(ease, 1.5f), 1.0f);
    bool ok = false;
    EXPECT_EQ(platform::ParseEase(platform::EaseName(ease), &ok), ease);
    EXPECT_TRUE(ok);
  }
  bool ok = false;
  EXPECT_EQ(platform::ParseEase("outbounce", &ok), Ease::OutBounce);
  EXPECT_TRUE(ok);
  // An unknown name gives Linear and reports failure. The flag is still true from the call before,
  // so ParseEase has to write false itself.
  EXPECT_EQ(platform::ParseEase("Flash", &ok), Ease::Linear);
  EXPECT_FALSE(ok);
}

TEST_F(TweenTest, MoveLandsExactlyOnItsEndAndCompletesOnce) {
  GameObject* box = GameObject::Create("box");
  box->transform().localPosition = Vector3(1, 1, 1);
  const Vector3 end(3.3f, -2.1f, 7.7f);
  int starts = 0, updates = 0, completes = 0;
  Tween* move = platform::DOMove(box->transform(), end, 1)
                    ->OnStart([&] { ++starts; })
                    ->OnUpdate([&] { ++updates; })
                    ->OnComplete([&] { ++completes; });
  // A tween goes away after it completes, so the raw pointer must not be used from then on. The
  // handle can still be asked, and reads empty.
  const Handle<Tween> kept(move);
  Frames(30);
  // OutQuad by default: three quarters of the way at half time.
  EXPECT_NEAR(box->transform().position().x, 1 + 2.3f * 0.75f, 1e-4);
  EXPECT_EQ(completes, 0);
  EXPECT_TRUE(move->IsPlaying());
  Frames(30);
  // The comparison is exact: the last step has to land on the end value itself, without leftover
  // rounding from the steps before it.
  EXPECT_EQ(box->transform().position(), end);
  EXPECT_EQ(starts, 1);
  // One update per frame over 60 frames, the final one included.
  EXPECT_EQ(updates, 60);
  EXPECT_EQ(completes, 1);
  Frames(30);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(updates, 60);
  EXPECT_FALSE(kept.Get());
  EXPECT_EQ(system->ActiveCount(), 0u);
}

TEST_F(TweenTest, DelayWaitsAndStartValueIsReadWhenItEnds) {
  GameObject* box = GameObject::Create("box");
  int starts = 0;
  platform::DOLocalMoveX(box->transform(), 10, 0.5f)->SetDelay(0.5f)->SetEase(Ease::Linear)->OnStart([&] { ++starts; });
  // The delay lasts 30 frames. These 15 and the 14 below stop one frame short of its end, so the
  // box must still be where the test put it and OnStart must not have run.
  Frames(15);
  box->transform().localPosition.x = 2;  // moved by someone else during the delay
  Frames(14);
  EXPECT_EQ(box->transform().localPosition.x, 2);
  EXPECT_EQ(starts, 0);
  Frames(16);  // 0.25 s into the move
  EXPECT_EQ(starts, 1);
  // Frame 45 is 0.25 s into a move of 0.5 s, so half way from 2 to 10 is 6. A start value read
  // when the tween was made, 0, would give 5.
  EXPECT_NEAR(box->transform().localPosition.x, 6, 1e-3);
  Frames(15);
  EXPECT_EQ(box->transform().localPosition.x, 10);
}

struct LoopCase {
  LoopType type;
  int loops;
  float atSixTenths;  // value 0.6 s in (0.1 s into the second loop)
  float atEnd;
};

TEST_F(TweenTest, LoopsRestartYoyoAndIncrementCountedPerLoop) {
  // At 0.6 s the second loop is one fifth done. Restart begins again at 0 and stands at 0.2, Yoyo
  // runs back from 1 to 0.8, and Incremental adds to the first loop's end for 1.2. Yoyo ends on 0
  // after two loops and on 1 after three; three Incremental loops end on 3.
  const LoopCase cases[] = {
      {LoopType::Restart, 3, 0.2f, 1},
      {LoopType::Yoyo, 2, 0.8f, 0},
      {LoopType::Yoyo, 3, 0.8f, 1},
      {LoopType::Incremental, 3, 1.2f, 3},
  };
  for (const LoopCase& c : cases) {
    // The trace number packs both parts of the case: the last digit is the loop count, the digits
    // before it the loop type.
    SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.loops);
    GameObject* box = GameObject::Create("box");
    int steps = 0, completes = 0;
    platform::DOLocalMoveX(box->transform(), 1, 0.5f)
        ->SetEase(Ease::Linear)
        ->SetLoops(c.loops, c.type)
        ->OnStepComplete([&] { ++steps; })
        ->OnComplete([&] { ++completes; });
    Frames(36);
    EXPECT_NEAR(box->transform().localPosition.x, c.atSixTenths, 1e-4);
    EXPECT_EQ(steps, 1);
    // Together with the 0.6 s already run, this goes past the end of all loops, so the checks
    // below also show that nothing moves or fires afterwards.
    Seconds(0.5f * c.loops);
    EXPECT_EQ(box->transform().localPosition.x, c.atEnd);
    // The last loop counts as a step too, in addition to the single OnComplete.
    EXPECT_EQ(steps, c.loops);
    EXPECT_EQ(completes, 1);
    GameObject::Destroy(box);
    Frames(1);
  }
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilled) {
  GameObject* box = GameObject::Create("box");
  int steps = 0, completes = 0, kills = 0;
  // A loop count of -1 means no end, so OnStepComplete fires for the finished loops and OnComplete
  // never does.
  Tween* spin = platform::DOLocalMoveY(box->transform(), 1, 0.5f)
                    ->SetLoops(-1, LoopType::Yoyo)
                    ->OnStepComplete([&] { ++steps; })
                    ->OnComplete([&] { ++completes; })
                    ->OnKill([&] { ++kills; });
  // Ten seconds hold 20 loops of 0.5 s; the extra hundredth keeps the end of the 20th from
  // depending on rounding.
  Seconds(10.01);
  EXPECT_EQ(steps, 20);
  EXPECT_TRUE(spin->IsPlaying());
  spin->Complete();  // no end to jump to
  EXPECT_TRUE(spin->IsActive());
  spin->Kill();
  // The tween is read right after being killed, so Kill may mark it ended but must not free it on
  // the spot.
  EXPECT_FALSE(spin->IsActive());
  Frames(1);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(system->ActiveCount(), 0u);
}

TEST_F(TweenTest, SequencePlaysItemsInOrderWithIntervalsAndChainsStartValues) {
  GameObject* box = GameObject::Create("box");
  platform::Transform& t = box->transform();
  std::vector<std::string> log;
  Sequence* seq = Tweens::NewSequence();
  // Append places an item after everything so far, and Join starts one together with the last
  // appended. The first move runs from 0 to 0.5 s, the interval lasts until 0.75 s, where the
  // callback sits, and the way back and the scaling share 0.75 to 1.25 s.
  seq->Append(platform::DOLocalMoveX(t, 1, 0.5f)->SetEase(Ease::Linear)->OnComplete([&] { log.push_back("out"); }))
      ->AppendInterval(0.25f)
      ->AppendCallback([&] { log.push_back("call"); })
      ->Append(platform::DOLocalMoveX(t, 0, 0.5f)->SetEase(Ease::Linear)->OnComplete([&] { log.push_back("back"); }))
      ->Join(platform::DOScale(t, 2, 0.5f)->SetEase(Ease::Linear))
      ->OnComplete([&] { log.push_back("done"); });
  EXPECT_FLOAT_EQ(seq->Duration(), 1.25f);
  EXPECT_EQ(system->ActiveCount(), 1u);  // the nested tweens are the sequence's
  Frames(36);                            // 0.6 s: in the interval
  EXPECT_EQ(t.localPosition.x, 1);
  EXPECT_EQ(t.localScale.x, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"out"}));
  Frames(24);  // 1.0 s: a quarter into the way back, which starts where the first move ended
  // 0.25 s of a 0.5 s move is half of it: x is half way from 1 to 0, and the scale half way from 1
  // to 2.
  EXPECT_NEAR(t.localPosition.x, 0.5f, 1e-4);
  EXPECT_NEAR(t.localScale.x, 1.5f, 1e-4);
  EXPECT_EQ(log, (std::vector<std::string>{"out", "call"}));
  Frames(15);
  EXPECT_EQ(t.localPosition.x, 0);
  EXPECT_EQ(t.localScale, Vector3(2));
  // The nested tween's own OnComplete comes before that of the sequence, although both end on this
  // frame.
  EXPECT_EQ(log, (std::vector<std::string>{"out", "call", "back", "done"}));
  Frames(5);
  EXPECT_EQ(log.size(), 4u);
  EXPECT_EQ(system->ActiveCount(), 0u);
}

// Sequences and shakes that come and go (a hop every few seconds) reuse the room of ended ones:
// what the new one plays must be its own items only, never an ended one's.
TEST_F(TweenTest, ASequenceMadeAfterEndedOnesPlaysOnlyItsOwnItems) {
  GameObject* box = GameObject::Create("box");
  platform::Transform& t = box->transform();
  int oldCalls = 0;
  for (int round = 0; round < 3; ++round) {
    // No frame runs between the rounds, so the three sequences play side by side. Each takes six
    // moves of 0.05 s and a shake of 0.2 s, 0.5 s in all, well within the 60 frames below.
    Sequence* old = Tweens::NewSequence();
    for (int i = 0; i < 6; ++i) old->Append(platform::DOLocalMoveY(t, static_cast<float>(i), 0.05f));
    old->AppendCallback([&] { ++oldCalls; });
    old->Append(platform::DOShakeRotation(t, 0.2f, 30, 20));
  }
  Frames(60);
  EXPECT_EQ(oldCalls, 3);
  EXPECT_EQ(system->ActiveCount(), 0u);

  // The old moves last led y to 5. With y back at 0, a leftover move taking part in the new
  // sequence would show in the checks below.
  t.localPosition = Vector3(0);
  int calls = 0;
  Sequence* fresh = Tweens::NewSequence();
  fresh->Append(platform::DOLocalMoveX(t, 4, 0.5f)->SetEase(Ease::Linear))->AppendCallback([&] { ++calls; });
  EXPECT_FLOAT_EQ(fresh->Duration(), 0.5f);
  Frames(15);
  EXPECT_NEAR(t.localPosition.x, 2, 1e-4);
  EXPECT_EQ(t.localPosition.y, 0) << "an ended sequence's move came back";
  Frames(20);
  EXPECT_EQ(t.localPosition, Vector3(4, 0, 0));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(oldCalls, 3);
  const Quaternion rest = t.localRotation;
  platform::DOShakeRotation(t, 0.3f, 40, 10);
  // The shake lasts 0.3 s, 18 frames, so it is long over when the rotation is compared with the
  // one saved before it.
  Frames(30);
  EXPECT_LT(Degrees(t.localRotation, rest), 1e-3f) << "a shake made after ended ones ends at rest";
}

TEST_F(TweenTest, SequenceLoopsReplayTheirItems) {
  GameObject* box = GameObject::Create("box");
  platform::Transform& t = box->transform();
  int calls = 0, steps = 0, completes = 0;
  Tweens::NewSequence()
      ->Insert(0, platform::DOLocalMoveX(t, 2, 0.5f)->SetEase(Ease::Linear))
      ->InsertCallback(0, [&] { ++calls; })
      ->SetLoops(3, LoopType::Restart)
      ->OnStepComplete([&] { ++steps; })
      ->OnComplete([&] { ++completes; });
  Frames(45);  // 0.25 s into the second loop: back at the start and on the way again
  // 45 frames are 0.75 s, half way through the second loop of 0.5 s, so x is half way from 0 to 2.
  EXPECT_NEAR(t.localPosition.x, 1, 1e-4);
  EXPECT_EQ(calls, 2);
  Seconds(2);
  EXPECT_EQ(t.localPosition.x, 2);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, KillByTargetFindsTransformAndGameObjectTweens) {
  GameObject* box = GameObject::Create("box");
  GameObject* other = GameObject::Create("other");
  int completes = 0, otherCompletes = 0;
  platform::DOMove(box->transform(), Vector3(5), 1)->OnComplete([&] { ++completes; });
  platform::DOScale(box->transform(), 3, 1)->OnComplete([&] { ++completes; });
  platform::DOScale(other->transform(), 3, 1)->OnComplete([&] { ++otherCompletes; });
  Frames(10);
  EXPECT_TRUE(Tweens::IsTweening(box));
  // The tweens were made on the transform, but the game object finds them too. The count covers
  // the move and the scaling of this box and leaves the other object's tween running.
  EXPECT_EQ(Tweens::Kill(box), 2);
  EXPECT_FALSE(Tweens::IsTweening(box));
  Seconds(2);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(otherCompletes, 1);

  // Killing with complete jumps to the end first.
  platform::DOLocalMove(box->transform(), Vector3(9, 8, 7), 1)->OnComplete([&] { ++completes; });
  Frames(5);
  // Here the transform is the key instead of the game object. The true argument puts the tween on
  // its end value and runs its OnComplete before it goes.
  EXPECT_EQ(Tweens::Kill(&box->transform(), true), 1);
  EXPECT_EQ(box->transform().localPosition, Vector3(9, 8, 7));
  EXPECT_EQ(completes, 1);
  // A null target matches nothing and gives a count of 0.
  EXPECT_EQ(Tweens::Kill(nullptr), 0);
}

TEST_F(TweenTest, DestroyedTargetEndsItsTweensSilently) {
  GameObject* box = GameObject::Create("box");
  GameObject* keeper = GameObject::Create("keeper");
  int updates = 0, completes = 0, kills = 0, seqCompletes = 0;
  platform::DOMove(box->transform(), Vector3(4), 1)
      ->OnUpdate([&] { ++updates; })
      ->OnComplete([&] { ++completes; })
      ->OnKill([&] { ++kills; });
  // The sequence first scales the keeper for 0.2 s, then moves the box until 0.7 s. At 0.3 s, when
  // the box is destroyed, the scaling is finished and the move is under way, so the keeper stays
  // at 2 while the callback and the completion never come.
  Tweens::NewSequence()
      ->Append(platform::DOScale(keeper->transform(), 2, 0.2f))
      ->Append(platform::DOMoveY(box->transform(), 3, 0.5f))
      ->AppendCallback([&] { ++seqCompletes; })
      ->OnComplete([&] { ++seqCompletes; });
  platform::DOShakeRotation(box->transform(), 1, 30);
  Frames(18);
  GameObject::Destroy(box);
  Frames(1);  // the object is freed at the end of this frame
  // Taken after the frame of the destruction, because the tween may still be updated in that
  // frame.
  const int updatesAtDestroy = updates;
  Seconds(2);
  EXPECT_EQ(updates, updatesAtDestroy);
  EXPECT_EQ(completes, 0);
  // Losing the target is not a kill in this sense: OnKill stays silent as well as OnComplete.
  EXPECT_EQ(kills, 0);
  EXPECT_EQ(seqCompletes, 0);
  EXPECT_EQ(keeper->transform().localScale, Vector3(2));
  EXPECT_EQ(system->ActiveCount(), 0u);
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweens) {
  GameObject* box = GameObject::Create("box");
  int otherCompletes = 0, laterCompletes = 0, selfUpdates = 0;
  Tween* self = nullptr;
  platform::DOLocalMoveX(box->transform(), 1, 0.1f)->OnComplete([&] {
    // Kills the tweens that are running, including the scaling below, from inside a callback of
    // the system that is stepping them. The move created right after it must survive and complete.
    Tweens::KillAll();
    platform::DOLocalMoveY(box->transform(), 2, 0.1f)->OnComplete([&] { ++laterCompletes; });
  });
  platform::DOScale(box->transform(), 2, 1)->OnComplete([&] { ++otherCompletes; });
  // The lambda captures the variable, not its value, and updates run only once frames do, so self
  // has been assigned by the time it is used. Killing itself in its first update leaves the count
  // at 1.
  self = platform::DOLocalMoveZ(box->transform(), 5, 1)->OnUpdate([&] {
    ++selfUpdates;
    self->Kill();
  });
  Seconds(1.5);
  EXPECT_EQ(otherCompletes, 0);
  EXPECT_EQ(laterCompletes, 1);
  EXPECT_EQ(box->transform().localPosition.y, 2);
  EXPECT_EQ(selfUpdates, 1);
}

TEST_F(TweenTest, GameTimeTweenPausesAtTimeScaleZeroWhileUnscaledOneRuns) {
  GameObject* box = GameObject::Create("box");
  platform::Time::SetTimeScale(0);
  platform::DOLocalMoveX(box->transform(), 1, 1);
  // SetUpdate(true) puts this tween on unscaled time, so it finishes while the time scale is 0 and
  // the one above stands still.
  platform::DOLocalMoveY(box->transform(), 1, 1)->SetUpdate(true);
  Frames(60);
  EXPECT_EQ(box->transform().localPosition.x, 0);
  EXPECT_EQ(box->transform().localPosition.y, 1);
  platform::Time::SetTimeScale(1);
  // The first move made no progress while time stood still, so it needs its full 60 frames now.
  Frames(60);
  EXPECT_EQ(box->transform().localPosition.x, 1);
}

TEST_F(TweenTest, ShakeRotationFadesOutAndReturnsToTheStartRotation) {
  GameObject* box = GameObject::Create("box");
  const Quaternion start = platform::EulerDegrees(Vector3(10, 20, 30));
  // Puts back the start rotation and the random seed before each shake, so two runs can be
  // compared. It then steps the 60 frames of the shake singly and notes how far the box is from
  // its start after each.
  auto shakeOnce = [&](std::vector<float>& deviation) {
    box->transform().localRotation = start;
    platform::Random::InitState(7);
    platform::DOShakeRotation(box->transform(), 1, Vector3(30), 10, 90, true)->SetEase(Ease::Linear);
    for (int frame = 0; frame < 60; ++frame) {
      Frames(1);
      deviation.push_back(Degrees(start, box->transform().localRotation));
    }
  };
  std::vector<float> first, second;
  shakeOnce(first);
  // Compared exactly: the shake must restore the start rotation, not merely come close to it.
  EXPECT_EQ(box->transform().localRotation, start);
  shakeOnce(second);
  EXPECT_EQ(first, second);  // same seed, same shake
  // Strength fades with time: the last quarter shakes far less than the first third.
  float early = 0, late = 0;
  for (size_t frame = 0; frame < 20; ++frame) early = std::max(early, first[frame]);
  for (size_t frame = 45; frame < 60; ++frame) late = std::max(late, first[frame]);
  EXPECT_GT(early, 15);
  EXPECT_LT(late, early / 2);
}

TEST_F(TweenTest, ShortcutsLandOnTheirEndValues) {
  GameObject* box = GameObject::Create("box");
  // The last argument makes this an object with a RectTransform, which is dereferenced below
  // without a check.
  GameObject* panel = GameObject::Create("panel", nullptr, true);
  platform::Transform& t = box->transform();
  t.localPosition = Vector3(2, 0, 0);
  // A relative move adds its value to the start: from 2 by 1 it ends on 3, where an absolute one
  // would end on 1.
  platform::DOLocalMove(t, Vector3(1, 0, 0), 1)->SetRelative();
  platform::DOLocalRotate(t, Vector3(0, 90, 0), 1);
  platform::DOPunchScale(t, Vector3(0.5f), 1);
  platform::RectTransform& rect = *panel->rectTransform();
  platform::DOAnchorPos(rect, Vector2(-40, 25), 1);
  platform::DOSizeDelta(rect, Vector2(300, 120), 1);
  float value = 0;
  // This tween has no target object and works through the getter and setter alone. Both refer to
  // the local value, which has to live as long as the tween does.
  Tweens::To(
      nullptr, [&] { return value; }, [&](float v) { value = v; }, 8, 1);
  int delayed = 0;
  Tweens::DelayedCall(0.5f, [&] { ++delayed; });
  Frames(30);
  // A punch ends where it began, so only a look at half time can show that it moved the scale at
  // all.
  EXPECT_NE(t.localScale, Vector3(1));
  EXPECT_EQ(delayed, 1);
  Frames(30);
  EXPECT_EQ(t.localPosition, Vector3(3, 0, 0));
  EXPECT_LT(Degrees(t.localRotation, platform::EulerDegrees(Vector3(0, 90, 0))), 0.01f);
  EXPECT_EQ(t.localScale, Vector3(1));
  EXPECT_EQ(rect.anchoredPosition, Vector2(-40, 25));
  EXPECT_EQ(rect.sizeDelta, Vector2(300, 120));
  EXPECT_EQ(value, 8);
}

TEST_F(TweenTest, JumpHopsAndLandsOnTheEnd) {
  GameObject* box = GameObject::Create("box");
  const Vector3 end(4, 1, -2);
  // Two hops in one second take 30 frames each, on top of a straight line from the origin to the
  // end.
  platform::DOJump(box->transform(), end, 2, 2, 1)->SetEase(Ease::Linear);
  Frames(15);  // top of the first hop
  // After 15 of 60 frames the line has covered a quarter of the way, x 1 and y 0.25, and the peak
  // of the hop adds its full height of 2.
  EXPECT_NEAR(box->transform().position().y, 0.25f + 2, 1e-4);
  EXPECT_NEAR(box->transform().position().x, 1, 1e-4);
  Frames(15);  // between hops
  // Between the hops nothing is added, so y is that of the line at half time, 0.5.
  EXPECT_NEAR(box->transform().position().y, 0.5f, 1e-4);
  Frames(30);
  EXPECT_EQ(box->transform().position(), end);
}

TEST_F(TweenTest, WidgetShortcutsTweenColourFillAndGroupAlpha) {
  GameObject* panel = GameObject::Create("panel", nullptr, true);
  auto* image = panel->AddComponent<platform::Image>();
  auto* group = panel->AddComponent<platform::CanvasGroup>();
  image->fillAmount = 0;
  platform::DOFillAmount(*image, 1, 1)->SetEase(Ease::Linear);
  platform::DOColor(*image, Color(1, 0, 0, 1), 1);
  platform::DOFade(*group, 0, 0.5f);
  Frames(30);
  EXPECT_NEAR(image->fillAmount, 0.5f, 1e-4);
  EXPECT_EQ(group->alpha, 0);
  // The colour tween is still running and sets alpha as well, and both end on the same frame. The
  // final colour must take its alpha from this later fade, and its red, green and blue from the
  // other.
  platform::DOFade(*image, 0.25f, 0.5f);
  Frames(30);
  EXPECT_EQ(image->fillAmount, 1);
  EXPECT_EQ(image->color, Color(1, 0, 0, 0.25f));
  GameObject::Destroy(panel);
  // The panel is only marked for destruction at this point, so the group can still be given a
  // tween. Once the panel is freed that tween must end too, long before its second is over.
  platform::DOFade(*group, 1, 1);
  Frames(3);
  EXPECT_EQ(system->ActiveCount(), 0u);
}

}  // namespace
