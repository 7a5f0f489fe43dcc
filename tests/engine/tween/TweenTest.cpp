/*
 * Drives tweens frame by frame in a test world and compares positions, callback counts and playing
 * counts with values worked out by hand. A fixed table checks the easing curves on their own; the
 * fixtures then start tweens on one object and let world.Step(n) advance them. The numbers rest on
 * 60 steps making one second, so a 0.5 s tween spans 30 steps. Checks on a finished tween step
 * past its nominal end, so that rounding in the summed frame time can't leave it just short. The
 * later fixture puts a tween component on the same object, which can be started by its id.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/AlphaTarget.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/Tweens.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

struct EaseCase {
  Ease ease;
  const char* name;
  // Expected curve values at a quarter, half and three quarters of the duration. They may leave
  // the 0..1 range: the Back and Elastic curves overshoot on purpose.
  float at25;
  float at50;
  float at75;
};

// Reference values of the standard easing formulas (back overshoot 1.70158).
const EaseCase kEaseCases[] = {
    {Ease::Linear, "Linear", 0.25f, 0.5f, 0.75f},
    {Ease::InSine, "InSine", 0.076120f, 0.292893f, 0.617317f},
    {Ease::OutSine, "OutSine", 0.382683f, 0.707107f, 0.923880f},
    {Ease::InOutSine, "InOutSine", 0.146447f, 0.500000f, 0.853553f},
    {Ease::InQuad, "InQuad", 0.062500f, 0.250000f, 0.562500f},
    {Ease::OutQuad, "OutQuad", 0.437500f, 0.750000f, 0.937500f},
    {Ease::InOutQuad, "InOutQuad", 0.125000f, 0.500000f, 0.875000f},
    {Ease::InCubic, "InCubic", 0.015625f, 0.125000f, 0.421875f},
    {Ease::OutCubic, "OutCubic", 0.578125f, 0.875000f, 0.984375f},
    {Ease::InOutCubic, "InOutCubic", 0.062500f, 0.500000f, 0.937500f},
    {Ease::InQuart, "InQuart", 0.003906f, 0.062500f, 0.316406f},
    {Ease::OutQuart, "OutQuart", 0.683594f, 0.937500f, 0.996094f},
    {Ease::InOutQuart, "InOutQuart", 0.031250f, 0.500000f, 0.968750f},
    {Ease::InQuint, "InQuint", 0.000977f, 0.031250f, 0.237305f},
    {Ease::OutQuint, "OutQuint", 0.762695f, 0.968750f, 0.999023f},
    {Ease::InOutQuint, "InOutQuint", 0.015625f, 0.500000f, 0.984375f},
    {Ease::InExpo, "InExpo", 0.005524f, 0.031250f, 0.176777f},
    {Ease::OutExpo, "OutExpo", 0.823223f, 0.968750f, 0.994476f},
    {Ease::InOutExpo, "InOutExpo", 0.015625f, 0.500000f, 0.984375f},
    {Ease::InCirc, "InCirc", 0.031754f, 0.133975f, 0.338562f},
    {Ease::OutCirc, "OutCirc", 0.661438f, 0.866025f, 0.968246f},
    {Ease::InOutCirc, "InOutCirc", 0.066987f, 0.500000f, 0.933013f},
    {Ease::InBack, "InBack", -0.064137f, -0.087698f, 0.182590f},
    {Ease::OutBack, "OutBack", 0.817410f, 1.087697f, 1.064137f},
    {Ease::InOutBack, "InOutBack", -0.099682f, 0.500000f, 1.099682f},
    {Ease::InElastic, "InElastic", -0.005524f, -0.015625f, 0.088388f},
    {Ease::OutElastic, "OutElastic", 0.911612f, 1.015625f, 1.005524f},
    {Ease::InOutElastic, "InOutElastic", 0.011969f, 0.500000f, 0.988031f},
    {Ease::InBounce, "InBounce", 0.027344f, 0.234375f, 0.527344f},
    {Ease::OutBounce, "OutBounce", 0.472656f, 0.765625f, 0.972656f},
    {Ease::InOutBounce, "InOutBounce", 0.117188f, 0.500000f, 0.882812f},
};

TEST(Easing, EveryEaseMatchesTheStandardFormula) {
  for (const EaseCase& c : kEaseCases) {
    // Adds the curve's name to a failure message, since the loop reports the same source lines for
    // each entry.
    SCOPED_TRACE(c.name);
    // The end points are checked apart from the table because some formulas miss them: 2^(10t -
    // 10) for InExpo gives about 0.000977 at t = 0, far outside this tolerance, so it has to be
    // handled specially.
    EXPECT_NEAR(Easing::Evaluate(c.ease, 0.0f), 0.0f, 1e-6f);
    // The table has six decimals, so the tolerance leaves room for its rounding as well as for
    // float error.
    EXPECT_NEAR(Easing::Evaluate(c.ease, 0.25f), c.at25, 2e-6f);
    EXPECT_NEAR(Easing::Evaluate(c.ease, 0.5f), c.at50, 2e-6f);
    EXPECT_NEAR(Easing::Evaluate(c.ease, 0.75f), c.at75, 2e-6f);
    EXPECT_NEAR(Easing::Evaluate(c.ease, 1.0f), 1.0f, 1e-6f);
  }
}

// A UI-like element with an opacity, standing in for images and texts.
class FadingThing : public Component, public AlphaTarget {
 public:
  float alpha() const override { return alpha_; }
  void SetAlpha(float a) override { alpha_ = a; }

 private:
  // Starts opaque, so a fade to 0 has a real distance to cover.
  float alpha_ = 1.0f;
};

class TweenTest : public ::testing::Test {
 protected:
  // Declared first so that the world exists before Create runs below, and outlives the other
  // members.
  testing::World world;
  GameObject* go = GameObject::Create("Mover");
  // Bound once to the object's transform, so neither t nor x() may be used after a test has
  // destroyed go.
  Transform& t = go->transform();

  float x() const { return t.position().x; }
};

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  Tween& tween = Tweens::MoveX(t, 10.0f, 1.0f);
  EXPECT_EQ(tween.ease(), Ease::OutQuad);
  world.Step(30);  // half of the duration
  // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, hence 7.5 of 10; a linear tween would be at 5.
  EXPECT_NEAR(x(), 7.5f, 1e-3f);
}

TEST_F(TweenTest, RunsItsDurationAndCompletesOnce) {
  int completed = 0;
  Tweens::Move(t, Vector3(4.0f, 2.0f, -1.0f), 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
  world.Step(15);
  EXPECT_NEAR(x(), 2.0f, 1e-3f);
  EXPECT_EQ(completed, 0);
  // Makes 31 frames in total, one more than the 30 the tween needs.
  world.Step(16);
  // An exact comparison: the last update must land on the end value itself, not on an interpolated
  // value close to it.
  EXPECT_EQ(t.position(), Vector3(4.0f, 2.0f, -1.0f));
  EXPECT_EQ(completed, 1);
  world.Step(10);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(Tweens::IsTweening(t));
}

TEST_F(TweenTest, DelayWaitsThenStartsFromTheValueAtThatMoment) {
  Tweens::MoveX(t, 10.0f, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
  world.Step(15);
  EXPECT_FLOAT_EQ(x(), 0.0f);
  t.SetPosition(Vector3(2.0f, 0.0f, 0.0f));  // moved by something else during the delay
  world.Step(30);                              // 0.25 s into the tween
  // 45 frames have passed, 30 of them delay, so the tween is half done: 2 + (10 - 2) / 2 = 6. A
  // start value captured at creation would give 5 instead.
  EXPECT_NEAR(x(), 6.0f, 1e-3f);
  world.Step(20);
  EXPECT_FLOAT_EQ(x(), 10.0f);
}

TEST_F(TweenTest, DiesSilentlyWithItsTarget) {
  bool completed = false;
  Tweens::ScaleY(t, 3.0f, 1.0f).OnComplete([&] { completed = true; });
  // One tween targets the transform and the other a component, so both kinds of target are covered
  // by a single Destroy of their object.
  FadingThing* fader = go->AddComponent<FadingThing>();
  Tweens::Fade(*fader, 0.0f, 1.0f);
  world.Step(5);
  EXPECT_EQ(Tweens::PlayingCount(), 2);
  Object::Destroy(go);
  // Twice the duration, long enough for the callback to have fired if the tween had outlived its
  // target.
  world.Step(120);
  EXPECT_EQ(Tweens::PlayingCount(), 0);
  EXPECT_FALSE(completed);
}

TEST_F(TweenTest, KillByTargetOrIdStopsWhereItIs) {
  GameObject* other = GameObject::Create("Other");
  Tweens::MoveX(t, 10.0f, 1.0f);
  Tweens::MoveY(other->transform(), 10.0f, 1.0f).SetId("up");
  world.Step(10);
  // The tween was started on the transform but is killed through its object. The count stays at 1
  // because the other tween belongs to a different object.
  EXPECT_EQ(Tweens::Kill(*go), 1);  // the object's transform tween counts
  EXPECT_EQ(Tweens::Kill("up"), 1);
  float stoppedX = x(), stoppedY = other->transform().position().y;
  world.Step(10);
  EXPECT_FLOAT_EQ(x(), stoppedX);
  EXPECT_FLOAT_EQ(other->transform().position().y, stoppedY);
  // A killed tween is forgotten, so the same id now matches nothing.
  EXPECT_EQ(Tweens::Kill("up"), 0);
}

TEST_F(TweenTest, CompleteJumpsToTheEndAndCallsBack) {
  int completed = 0;
  Tweens::LocalMoveZ(t, -1.0f, 1.0f).SetDelay(2.0f).SetId("z").OnComplete([&] { ++completed; });
  // Only 3 of the 120 delay frames pass, so Complete has to work on a tween that has not begun to
  // move.
  world.Step(3);
  EXPECT_EQ(Tweens::Complete("z"), 1);
  EXPECT_FLOAT_EQ(t.localPosition().z, -1.0f);
  // Checked before another frame is stepped: the callback runs inside Complete. The steps below
  // make sure that it doesn't run a second time.
  EXPECT_EQ(completed, 1);
  world.Step(3);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, TimeScaleZeroFreezesOnlyGameTimeTweens) {
  GameObject* ui = GameObject::Create("Ui");
  Tweens::MoveX(t, 10.0f, 1.0f).SetEase(Ease::Linear);
  // SetUpdate(true) makes this tween follow unscaled time, so a paused game doesn't stop it.
  Tweens::MoveX(ui->transform(), 10.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
  world.Step(6);
  float frozenX = x();
  Time::SetTimeScale(0.0f);
  world.Step(30);
  EXPECT_FLOAT_EQ(x(), frozenX);
  // The unscaled tween has counted 6 + 30 = 36 frames, which is 0.6 s and x = 6.
  EXPECT_NEAR(ui->transform().position().x, 6.0f, 1e-3f);
  Time::SetTimeScale(1.0f);
  world.Step(6);
  // Only 6 + 6 = 12 frames count for the scaled tween: it resumes where it froze and doesn't catch
  // up on the pause.
  EXPECT_NEAR(x(), 2.0f, 1e-3f);
}

TEST_F(TweenTest, YoyoLoopsComeBack) {
  // The way back counts as a loop of its own, so two loops take 60 frames and end at the start
  // value.
  Tweens::MoveX(t, 4.0f, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
  world.Step(45);  // half-way back
  EXPECT_NEAR(x(), 2.0f, 1e-3f);
  world.Step(20);
  EXPECT_FLOAT_EQ(x(), 0.0f);
  EXPECT_EQ(Tweens::PlayingCount(), 0);
}

TEST_F(TweenTest, TweenStartedFromACallbackRunsFromTheNextFrame) {
  // A zero duration finishes within the first step, so the callback starts the second tween while
  // tweens are being updated.
  Tweens::MoveX(t, 1.0f, 0.0f).OnComplete([this] { Tweens::MoveY(t, 5.0f, 1.0f).SetEase(Ease::Linear); });
  world.Step(1);
  EXPECT_FLOAT_EQ(x(), 1.0f);
  // The new tween must not advance in the frame that created it; the 30 frames below then give
  // exactly half of 5.
  EXPECT_FLOAT_EQ(t.position().y, 0.0f);
  world.Step(30);
  EXPECT_NEAR(t.position().y, 2.5f, 1e-3f);
}

class TweenAnimationTest : public TweenTest {
 protected:
  // Builds an animation of 30 delay frames and 30 moving frames that waits to be played. The
  // fields are set after AddComponent, so a test can still change them before the first step. The
  // object owns the component, and the listener counts completions in the fixture.
  TweenAnimation* MakeAnimation(const std::string& id) {
    auto* a = go->AddComponent<TweenAnimation>();
    a->id = id;
    a->animationType = TweenKind::LocalMove;
    a->endValueV3 = Vector3(10.0f, 0.0f, 0.0f);
    a->duration = 0.5f;
    a->delay = 0.5f;
    a->easeType = Ease::Linear;
    a->autoPlay = false;
    a->onComplete.AddListener([this] { ++completed; });
    return a;
  }
  int completed = 0;
};

TEST_F(TweenAnimationTest, PlayByIdStartsOnlyMatchingAnimations) {
  MakeAnimation("OBJECTIVE_POPUP_HIDE");
  // Longer than the delay, so an animation that had started by itself would already be visible in
  // x.
  world.Step(40);
  EXPECT_FLOAT_EQ(x(), 0.0f);  // not autoplayed
  EXPECT_EQ(Tweens::Play("SOMETHING_ELSE"), 0);
  EXPECT_EQ(Tweens::Play("OBJECTIVE_POPUP_HIDE"), 1);
  world.Step(45);
  // 45 frames after Play: the 30 of the delay and half of the 30 that move.
  EXPECT_NEAR(x(), 5.0f, 1e-3f);
  world.Step(30);
  EXPECT_FLOAT_EQ(x(), 10.0f);
  EXPECT_EQ(completed, 1);
  Tweens::Play("OBJECTIVE_POPUP_HIDE");  // a finished animation stays finished
  world.Step(5);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenAnimationTest, RestartReplaysFromTheStartIncludingTheDelay) {
  MakeAnimation("HIDE");
  Tweens::Play("HIDE");
  world.Step(70);
  ASSERT_FLOAT_EQ(x(), 10.0f);
  EXPECT_EQ(Tweens::Restart("HIDE"), 1);
  // Read without a step in between, so Restart itself has to put the position back.
  EXPECT_FLOAT_EQ(x(), 0.0f);  // back at the start at once
  world.Step(25);
  EXPECT_FLOAT_EQ(x(), 0.0f);  // waiting its delay again
  world.Step(20);
  EXPECT_NEAR(x(), 5.0f, 1e-3f);
  world.Step(30);
  EXPECT_FLOAT_EQ(x(), 10.0f);
  // The completion event fires once for each run, the replay included.
  EXPECT_EQ(completed, 2);
}

TEST_F(TweenAnimationTest, AutoPlayStartsBeforeTheFirstFrame) {
  TweenAnimation* a = MakeAnimation("");
  a->autoPlay = true;
  a->delay = 0.0f;
  world.Step(15);
  // A start one frame later would give 14 / 30 of the way, about 4.67, which the tolerance
  // rejects.
  EXPECT_NEAR(x(), 5.0f, 1e-3f);  // started in the first frame, before tweens advance
  EXPECT_TRUE(a->isPlaying());
}

TEST_F(TweenAnimationTest, DestroyedAnimationIsNoLongerFound) {
  TweenAnimation* a = MakeAnimation("GONE");
  Object::Destroy(a);
  // The ids are looked up only after a frame has passed, so the test says nothing about the frame
  // in which Destroy was called.
  world.Step(1);
  EXPECT_EQ(Tweens::Play("GONE"), 0);
  EXPECT_EQ(Tweens::Restart("GONE"), 0);
}

}  // namespace
}  // namespace engine
