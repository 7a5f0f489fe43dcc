/*
 * Checks how scenes are swapped at the end of a frame and how game time drives fixed steps. The
 * scene fixture registers three scenes, and the order of those calls gives them build indexes 0, 1
 * and 2. A test then loads by name or index, steps the world and looks at which objects remain.
 * Counters outside the world record what teardown did, so the fixture clears them before each
 * test. The time tests build a world of their own instead.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::SceneManager;

int roundsPlayed = 0;
void ResetRounds() { roundsPlayed = 0; }

// Reports whether its scene still counted as loaded when it was destroyed.
class Probe : public engine::Behaviour {
 public:
  // Static because the component is gone by the time a test reads the counts.
  static inline int destroyedWhileLoaded = 0;
  static inline int destroyedWhileUnloading = 0;
  void OnDestroy() override {
    (gameObject().scene().isLoaded() ? destroyedWhileLoaded : destroyedWhileUnloading) += 1;
  }
};

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Probe::destroyedWhileLoaded = 0;
    Probe::destroyedWhileUnloading = 0;
    world.scenes().AddScene("Boot", [](engine::Scene, std::string&) {
      GameObject::Create("boot-object");
      return true;
    });
    world.scenes().AddScene("Game", [](engine::Scene, std::string&) {
      GameObject::Create("level")->AddComponent<Probe>();
      return true;
    });
    // The builder accepts, so a refusal can come only from the second callable, whose error text
    // the test looks for in the log.
    world.scenes().AddScene(
        "Broken", [](engine::Scene, std::string&) { return true; },
        [](std::string& error) {
          error = "missing file scenes/Broken.json";
          return false;
        });
  }
  engine::testing::World world;
};

TEST_F(SceneTest, LoadHappensAtEndOfFrameAndReplacesTheScene) {
  world.scenes().LoadNow(0);
  EXPECT_NE(GameObject::Find("boot-object"), nullptr);
  SceneManager::LoadScene("Game");
  // LoadScene only queues the change, so the old object is still found until Step finishes the
  // frame.
  EXPECT_NE(GameObject::Find("boot-object"), nullptr);
  world.Step();
  EXPECT_EQ(GameObject::Find("boot-object"), nullptr);
  EXPECT_NE(GameObject::Find("level"), nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Game");
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
}

TEST_F(SceneTest, ReloadKeepsDontDestroyOnLoadAndStaticsButRebuildsSceneObjects) {
  engine::Statics::Register("rounds", &ResetRounds);
  world.scenes().LoadNow(1);
  GameObject* keeper = GameObject::Create("keeper");
  engine::Object::DontDestroyOnLoad(keeper);
  // A Ref tests false once its object is destroyed, where a raw pointer would be left dangling by
  // the reload.
  engine::Ref<GameObject> firstLevel(GameObject::Find("level"));
  roundsPlayed = 3;
  SceneManager::LoadScene(1);
  world.Step();
  EXPECT_FALSE(firstLevel);
  EXPECT_NE(GameObject::Find("level"), nullptr);
  EXPECT_EQ(GameObject::Find("keeper"), keeper);
  EXPECT_EQ(roundsPlayed, 3);
  // The level holds one Probe, so the reload runs one OnDestroy, and by then isLoaded() must
  // already be false.
  EXPECT_EQ(Probe::destroyedWhileUnloading, 1);
  EXPECT_EQ(Probe::destroyedWhileLoaded, 0);
}

TEST_F(SceneTest, ANewWorldResetsStatics) {
  engine::Statics::Register("rounds", &ResetRounds);
  roundsPlayed = 5;
  // Building a second world, even while the fixture's is alive, runs the registered reset and
  // takes 5 back to 0.
  engine::testing::World next;
  EXPECT_EQ(roundsPlayed, 0);
}

TEST_F(SceneTest, RefusedSceneLeavesTheRunningOneUntouched) {
  world.scenes().LoadNow(1);
  SceneManager::LoadScene("Broken");
  world.Step();
  EXPECT_NE(GameObject::Find("level"), nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Game");
  EXPECT_TRUE(world.Logged(engine::LogLevel::Error, "missing file scenes/Broken.json"));
}

TEST_F(SceneTest, UnknownSceneIsAnError) {
  SceneManager::LoadScene("Nowhere");
  // The last index is 2, so 9 is out of range. Both errors are logged by the calls themselves,
  // with no Step.
  SceneManager::LoadScene(9);
  EXPECT_TRUE(world.Logged(engine::LogLevel::Error, "Scene 'Nowhere' is not in the build"));
  EXPECT_TRUE(world.Logged(engine::LogLevel::Error, "build index 9"));
}

class Stepper : public engine::Behaviour {
 public:
  int steps = 0;
  void FixedUpdate() override { ++steps; }
};

struct ScaleCase {
  float scale;
  int expectedSteps;  // over 60 frames of 1/60 s with a 1/60 s physics step
};

class FixedSteps : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(FixedSteps, FollowScaledTime) {
  engine::testing::World world;
  engine::Time::SetFixedDeltaTime(1.0f / 60.0f);
  engine::Time::SetTimeScale(GetParam().scale);
  Stepper* s = GameObject::Create("s")->AddComponent<Stepper>();
  // Sixty frames of 1/60 s make one unscaled second. At scale 0.5 that is 0.5 s of game time, or
  // 30 steps; at 0 time stands still and no step runs.
  world.Step(60);
  EXPECT_EQ(s->steps, GetParam().expectedSteps);
  EXPECT_NEAR(engine::Time::time(), GetParam().scale * 1.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Scales, FixedSteps,
                         ::testing::Values(ScaleCase{0.0f, 0}, ScaleCase{0.5f, 30}, ScaleCase{1.0f, 60},
                                           ScaleCase{2.0f, 120}));

TEST(TimeTest, FrameDeltaIsCappedAtAThirdOfASecond) {
  engine::testing::World world;
  world.SetFrameDelta(2.0f);
  world.Step();
  EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 1.0f / 3.0f);
}

}  // namespace
