/*
 * Plays clips through the Animator and Animation components in a test world stepped at 1/60 s,
 * then reads back scale, position, active flags and received events. Most expectations follow from
 * linear curves: elapsed time over clip length gives the value. AnimatorTest works with the named
 * states of a controller, ClipPlayerTest with clips played directly by name.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Reflector.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

// Receives animation events through its data-callable methods.
class EventReceiver : public Behaviour {
 public:
  // Keeps one entry per call, so tests can count how often an event fired and check its argument.
  void Ping(int value) { pings.push_back({value, Time::time()}); }
  void Gone() { Object::Destroy(&gameObject()); }
  static void Reflect(Reflector<EventReceiver>& r) {
    // Clip events name their method by string, so these names must match the functionName values
    // used below.
    r.Method("Ping", &EventReceiver::Ping).Method("Gone", &EventReceiver::Gone);
  }
  struct PingAt {
    int value;
    float time;
  };
  std::vector<PingAt> pings;
};

// The empty path addresses the animated object itself. The fixed name "scale" matters to
// ClipPlayerTest, which looks the clip up by it.
std::shared_ptr<AnimationClip> ScaleClip(float from, float to, float length, WrapMode wrap = WrapMode::Once) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "scale";
  clip->wrapMode = wrap;
  clip->curves.push_back({"", AnimatedProperty::LocalScaleX, AnimationCurve::Linear(0, from, length, to)});
  return clip;
}

AnimationEvent PingEvent(float time, int value) {
  AnimationEvent e;
  e.time = time;
  e.functionName = "Ping";
  e.intParameter = value;
  return e;
}

// Gives one object a controller with four states: a constant Idle, Show with an event halfway,
// Hide with an event at its very end, and the looping Spin.
class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() {
    Reflection::RegisterComponent<EventReceiver>("EventReceiver");
    controller->layers.emplace_back();
    controller->layers[0].defaultState = "Idle";
    controller->AddState("Idle", ScaleClip(1, 1, 1));
    auto show = ScaleClip(0, 1, 0.5f);
    show->events = {PingEvent(0.25f, 7)};
    controller->AddState("Show", show);
    auto hide = ScaleClip(1, 0, 0.5f);
    AnimationEvent gone;
    gone.time = 0.5f;
    gone.functionName = "Gone";
    hide->events = {gone};
    controller->AddState("Hide", hide);
    auto spin = ScaleClip(0, 1, 0.25f, WrapMode::Loop);
    spin->events = {PingEvent(0.1f, 1)};
    controller->AddState("Spin", spin);
    receiver = go->AddComponent<EventReceiver>();
    animator = go->AddComponent<Animator>();
    animator->SetController(controller);
  }
  float scaleX() const { return go->transform().localScale().x; }

  // Declared first so that the world exists before go is created and is destroyed after the other
  // members.
  testing::World world;
  std::shared_ptr<AnimatorController> controller = std::make_shared<AnimatorController>();
  GameObject* go = GameObject::Create("Menu");
  EventReceiver* receiver = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultState) {
  world.Step();
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
}

TEST_F(AnimatorTest, PlayRunsTheStateClip) {
  animator->Play("Show");
  world.Step(15);  // 0.25 s
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Show"));
  // 0.25 s of a 0.5 s clip from 0 to 1 is half the range.
  EXPECT_NEAR(scaleX(), 0.5f, 1e-3f);
  world.Step(30);
  EXPECT_FLOAT_EQ(scaleX(), 1.0f);  // a clip played once holds its last pose
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 1.0f, 1e-5f);
}

TEST_F(AnimatorTest, PlayAtANormalizedTime) {
  animator->Play("Show", 0, 0.5f);
  world.Step();
  // The normalized start 0.5 is 0.25 s into the clip, scale 0.5; one frame of 1/60 s over 0.5 s
  // adds 2/60.
  EXPECT_NEAR(scaleX(), 0.5f + 2.0f / 60.0f, 1e-3f);
}

TEST_F(AnimatorTest, UnknownStateWarnsAndChangesNothing) {
  animator->Play("Show");
  world.Step(3);
  // A failed Play must leave Show running, both for an unknown name and for a layer index the
  // controller lacks.
  animator->Play("Nope");
  EXPECT_TRUE(world.Logged(LogLevel::Warning, "\"Nope\""));
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Show"));
  animator->Play("Show", 3);  // no such layer
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Show"));
}

TEST_F(AnimatorTest, EventFiresOnceAtItsTime) {
  animator->Play("Show");
  world.Step(14);  // 14/60 s < 0.25 s
  EXPECT_TRUE(receiver->pings.empty());
  // 16 frames are about 0.267 s, just past the event. The 60 frames after that show that a
  // finished clip does not fire it again.
  world.Step(2);
  ASSERT_EQ(receiver->pings.size(), 1u);
  EXPECT_EQ(receiver->pings[0].value, 7);
  world.Step(60);
  EXPECT_EQ(receiver->pings.size(), 1u);
}

TEST_F(AnimatorTest, LoopingClipFiresItsEventOncePerLap) {
  animator->Play("Spin");
  // The event lies 0.1 s into each lap, so none falls on a loop boundary where rounding could
  // change the count.
  world.Step(60);  // four laps of 0.25 s
  EXPECT_EQ(receiver->pings.size(), 4u);
}

TEST_F(AnimatorTest, ReplayingAStateFiresItsEventsAgain) {
  animator->Play("Show");
  world.Step(30);
  // Show is already the current state and has finished; playing it again must restart it from the
  // beginning for the event to repeat.
  animator->Play("Show");
  world.Step(30);
  EXPECT_EQ(receiver->pings.size(), 2u);
}

TEST_F(AnimatorTest, EventCanDestroyTheObject) {
  // The Ref turns false once the object is destroyed, where the raw pointer go would dangle.
  Ref<GameObject> menu(go);
  animator->Play("Hide");
  // 29 frames are about 0.483 s, short of the event at 0.5 s; two more pass it.
  world.Step(29);
  EXPECT_TRUE(menu);
  world.Step(2);
  EXPECT_FALSE(menu);
}

TEST_F(AnimatorTest, ActiveFlagsAndColoursOfChildrenByPath) {
  GameObject* panel = GameObject::Create("Panel");
  panel->transform().SetParent(&go->transform());
  GameObject* icon = GameObject::Create("Icon");
  icon->transform().SetParent(&panel->transform());
  auto clip = std::make_shared<AnimationClip>();
  clip->curves.push_back({"Panel/Icon", AnimatedProperty::Active, AnimationCurve({{0, 1, 0, 0}, {0.5f, 0, 0, 0}})});
  clip->curves.push_back({"Panel", AnimatedProperty::LocalPositionY, AnimationCurve::Linear(0, 0, 1, 10)});
  clip->length = 1.0f;
  // The animator was given this same controller earlier, so a state added after SetController can
  // still be played.
  controller->AddState("Blink", clip);
  animator->Play("Blink");
  world.Step(6);
  EXPECT_TRUE(icon->activeSelf());
  world.Step(30);  // past 0.5 s: the step key turns it off
  EXPECT_FALSE(icon->activeSelf());
  // 36 frames are 0.6 s, and the curve rises by 10 per second.
  EXPECT_NEAR(panel->transform().localPosition().y, 6.0f, 1e-3f);
}

// Uses the Animation component without a controller. The swing clip grows by 2 per second and
// loops after one second.
class ClipPlayerTest : public ::testing::Test {
 protected:
  testing::World world;
  GameObject* go = GameObject::Create("Obstacle");
  Animation* anim = go->AddComponent<Animation>();
  std::shared_ptr<AnimationClip> swing = ScaleClip(0, 2, 1.0f, WrapMode::Loop);
  float scaleX() const { return go->transform().localScale().x; }
};

TEST_F(ClipPlayerTest, StartsWhereItsTimeWasSet) {
  anim->SetClip(swing);
  // Leaves the explicit Play below as the one thing that starts the clip.
  anim->playAutomatically = false;
  AnimationState* state = (*anim)["scale"];
  ASSERT_NE(state, nullptr);
  // Half of the one second clip is scale 1; six frames add 0.1 s at 2 per second.
  state->SetTime(state->length() * 0.5f);
  state->SetSpeed(1.0f);
  EXPECT_TRUE(anim->Play());
  world.Step(6);
  EXPECT_NEAR(scaleX(), 1.0f + 2.0f * 0.1f, 1e-3f);
  EXPECT_TRUE(anim->isPlaying());
}

TEST_F(ClipPlayerTest, SpeedZeroHoldsAndStopRewinds) {
  anim->AddClip(swing, "swing");
  anim->Play("swing");
  world.Step(15);
  float held = scaleX();
  // Speed zero freezes the pose without stopping the clip; Stop is what puts the time back to 0.
  anim->State("swing")->SetSpeed(0.0f);
  world.Step(15);
  EXPECT_FLOAT_EQ(scaleX(), held);
  anim->Stop();
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_FLOAT_EQ(anim->State("swing")->time(), 0.0f);
}

TEST_F(ClipPlayerTest, OnceClipStopsAtItsEnd) {
  anim->AddClip(ScaleClip(0, 1, 0.25f), "once");
  anim->Play("once");
  // 20 frames are about 0.333 s, past the 0.25 s end. The clip counts as stopped, yet its last
  // pose remains.
  world.Step(20);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_FLOAT_EQ(scaleX(), 1.0f);
  EXPECT_FALSE(anim->Play("missing"));
}

TEST_F(ClipPlayerTest, PlaysAutomatically) {
  anim->SetClip(swing);
  world.Step(31);
  EXPECT_TRUE(anim->IsPlaying("scale"));
  // 31 frames give 1.033 and 30 give 1.0, so the tolerance allows for one frame of start delay.
  EXPECT_NEAR(scaleX(), 1.0f, 0.05f);
}

}  // namespace
}  // namespace engine
