/*
 * Checks when coroutines start, resume and stop by stepping a test world frame by frame. Runner
 * supplies small routines that write to a log or note the frame in which they resumed. A test
 * starts them through StartCoroutine, advances with world.Step and compares what was recorded.
 * Parameterised suites cover wait lengths and the ways an owner can stop its routines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Behaviour;
using engine::GameObject;
using engine::Routine;
using engine::Time;

class Runner : public Behaviour {
 public:
  std::vector<std::string> log;
  // Stays -1 until a wait has ended, which matches no expected frame, so a wait that never resumes
  // fails.
  int resumedFrame = -1;

  Routine WaitGame(float s) {
    log.push_back("begin");
    co_await engine::WaitForSeconds(s);
    resumedFrame = Time::frameCount();
    log.push_back("end");
  }
  Routine WaitReal(float s) {
    co_await engine::WaitForSecondsRealtime(s);
    resumedFrame = Time::frameCount();
    log.push_back("real");
  }
  Routine Child() {
    log.push_back("child-begin");
    co_await engine::NextFrame{};
    log.push_back("child-end");
  }
  Routine Parent() {
    log.push_back("parent-begin");
    // Awaiting a routine runs it in place up to its first wait. The parent continues in the same
    // frame in which the child ends.
    co_await Child();
    log.push_back("parent-end");
  }
  Routine Forever() {
    // Has no end of its own and logs once per frame, so growth of the log shows whether it is
    // still running.
    for (;;) {
      log.push_back("tick");
      co_await engine::NextFrame{};
    }
  }
  Routine Until(const bool* flag) {
    // Captures the pointer, so a change made by the test while the routine is suspended is seen.
    // The bool must outlive the routine.
    auto ready = [flag] { return *flag; };
    co_await engine::WaitUntil(ready);
    log.push_back("until");
  }
  Routine Fixed() {
    co_await engine::WaitForFixedUpdate{};
    log.push_back(Time::inFixedTimeStep() ? "fixed-in-step" : "fixed-outside");
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  // Declared before runner so that it is constructed first: members initialise in this order, and
  // the object is created once the world exists.
  engine::testing::World world;
  Runner* runner = GameObject::Create("runner")->AddComponent<Runner>();
};

TEST_F(RoutineTest, StartRunsAtOnceUpToFirstWait) {
  runner->StartCoroutine(runner->WaitGame(1.0f));
  EXPECT_EQ(runner->log, (std::vector<std::string>{"begin"}));
}

struct WaitCase {
  float seconds;
  // The wait in frames, rounded up and at least 1: 0.02 s is 1.2 frames and ends in frame 2, 0.51
  // s is 30.6 and ends in frame 31.
  int expectedFrame;
};

class WaitResolution : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitResolution, ResumesInFirstFrameWithEnoughGameTime) {
  runner->StartCoroutine(runner->WaitGame(GetParam().seconds));
  // More frames than the longest wait in the table needs, which is 138.
  world.Step(200);
  EXPECT_EQ(runner->resumedFrame, GetParam().expectedFrame);
}

// Started before frame 1 at 60 frames per second; a wait never ends in the frame it began.
INSTANTIATE_TEST_SUITE_P(Waits, WaitResolution,
                         ::testing::Values(WaitCase{0.0f, 1}, WaitCase{0.01f, 1}, WaitCase{1.0f / 60.0f, 1},
                                           WaitCase{0.02f, 2}, WaitCase{0.5f, 30}, WaitCase{0.51f, 31},
                                           WaitCase{1.0f, 60}, WaitCase{2.3f, 138}));

TEST_F(RoutineTest, GameTimeWaitsStandStillAtTimeScaleZeroRealTimeGoesOn) {
  runner->StartCoroutine(runner->WaitGame(0.1f));
  runner->StartCoroutine(runner->WaitReal(0.1f));
  Time::SetTimeScale(0.0f);
  // Thirty frames are half a second of real time, well past the 0.1 s wait, while game time has
  // not moved. Once the scale is back at 1, the game wait still needs its full 0.1 * 60 = 6
  // frames.
  world.Step(30);
  EXPECT_EQ(runner->log, (std::vector<std::string>{"begin", "real"}));
  Time::SetTimeScale(1.0f);
  world.Step(6);
  EXPECT_EQ(runner->log.back(), "end");
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeParentContinues) {
  runner->StartCoroutine(runner->Parent());
  EXPECT_EQ(runner->log, (std::vector<std::string>{"parent-begin", "child-begin"}));
  world.Step();
  EXPECT_EQ(runner->log, (std::vector<std::string>{"parent-begin", "child-begin", "child-end", "parent-end"}));
}

TEST_F(RoutineTest, StopCoroutineEndsOnlyThatRoutine) {
  engine::Coroutine a = runner->StartCoroutine(runner->Forever());
  runner->StartCoroutine(runner->WaitGame(0.05f));
  runner->StopCoroutine(a);
  world.Step(5);
  // The single tick was logged by the start itself, before the stop. The other wait takes 0.05 *
  // 60 = 3 frames and finishes within the five steps.
  EXPECT_EQ(runner->log, (std::vector<std::string>{"tick", "begin", "end"}));
}

struct StopCase {
  // Becomes the test name suffix, so it must be unique and use only characters gtest accepts in
  // names.
  const char* name;
  void (*act)(Runner&);
  bool keepsRunning;
};

class StopOwnership : public RoutineTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopOwnership, RoutineFollowsItsOwner) {
  runner->StartCoroutine(runner->Forever());
  world.Step();
  GetParam().act(*runner);
  size_t before = runner->log.size();
  world.Step(3);
  // A live routine adds one tick per frame, so three steps add three entries, and a stopped one
  // adds none.
  EXPECT_EQ(runner->log.size(), before + (GetParam().keepsRunning ? 3u : 0u));
}

// Disabling the behaviour leaves its routines running, but deactivating the game object ends them
// for good: activating it again does not bring them back.
INSTANTIATE_TEST_SUITE_P(
    Owners, StopOwnership,
    ::testing::Values(StopCase{"Disabled", [](Runner& r) { r.SetEnabled(false); }, true},
                      StopCase{"Deactivated", [](Runner& r) { r.gameObject().SetActive(false); }, false},
                      StopCase{"ReactivatedStaysStopped",
                               [](Runner& r) {
                                 r.gameObject().SetActive(false);
                                 r.gameObject().SetActive(true);
                               },
                               false},
                      StopCase{"StopAll", [](Runner& r) { r.StopAllCoroutines(); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, DestroyedOwnerNeverResumes) {
  // Taken while the object is alive. After the destruction the raw runner pointer must not be
  // used, but the Ref can still be tested.
  engine::Ref<Runner> ref(runner);
  runner->StartCoroutine(runner->WaitGame(0.05f));
  engine::Object::Destroy(&runner->gameObject());
  world.Step(10);
  EXPECT_FALSE(ref);
  // The routine has to be dropped, not merely left suspended.
  EXPECT_EQ(world.routines().runningCount(), 0);
}

TEST_F(RoutineTest, StartOnInactiveObjectIsRefusedWithWarning) {
  runner->gameObject().SetActive(false);
  engine::Coroutine c = runner->StartCoroutine(runner->WaitGame(0.1f));
  EXPECT_FALSE(c);
  // Calling WaitGame only creates the routine and StartCoroutine runs it, so a refused start
  // leaves even "begin" unlogged.
  EXPECT_TRUE(runner->log.empty());
  EXPECT_TRUE(world.Logged(engine::LogLevel::Warning, "inactive"));
}

TEST_F(RoutineTest, WaitUntilChecksEachFrame) {
  bool flag = false;
  runner->StartCoroutine(runner->Until(&flag));
  world.Step(3);
  EXPECT_TRUE(runner->log.empty());
  flag = true;
  world.Step();
  EXPECT_EQ(runner->log, (std::vector<std::string>{"until"}));
}

TEST_F(RoutineTest, WaitForFixedUpdateResumesInsideAStep) {
  // With the fixed step as long as one frame, a single Step is enough to reach a fixed update.
  Time::SetFixedDeltaTime(1.0f / 60.0f);
  runner->StartCoroutine(runner->Fixed());
  world.Step();
  EXPECT_EQ(runner->log, (std::vector<std::string>{"fixed-in-step"}));
}

}  // namespace
