/*
 * Exercises the camera, viewpoint, time-scale, axis-lock, hierarchy and slot-marker code in a test
 * world whose frames advance when Step is called. Tests that need frames build objects by hand,
 * fill the components' public fields, step the world and read back transforms, camera values or
 * logged text. Fields are set before the first Step, so that components start with them. The level
 * reaches game code through the stored Level setting.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "game/GameTypes.h"
#include "game/flow/ScoreManager.h"
#include "game/puzzle/PlaceHolder.h"
#include "game/runner/CameraController.h"
#include "game/runner/CameraFollower.h"
#include "game/util/LockGlobalPosition.h"
#include "game/util/MathUtils.h"
#include "game/util/TimeScaleLerper.h"
#include "game/util/TransformLerper.h"
#include "game/util/Utils.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// GoogleTest builds a new fixture for each test, so the world exists before SetUp runs and is not
// shared between tests.
class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGameTypes();
    world.scenes().CreateScene("Game");
  }
  void StartAtLevel(int level) {
    engine::Settings::SetInt("Level", level);
    GameObject::Create("Score")->AddComponent<ScoreManager>();
  }
  engine::testing::World world;
};

TEST(CameraFieldOfView, FollowsTheAspectLineWithinBounds) {
  engine::testing::World world;
  CameraController c;
  // The line through (0.46182266, 100) and (0.75, 80) drops about 69.4 degrees per unit of aspect,
  // so 0.5625 gives 100 - 69.4 * 0.1007 = 93.01. At 16:9 it would fall to about 8.7, and the
  // result stops at 60 instead. The narrow 0.2 still follows the line up to 118.17.
  const std::pair<float, float> cases[] = {
      {0.46182266f, 100.0f}, {0.75f, 80.0f}, {0.5625f, 93.01f}, {1.0f, 62.65f}, {16.0f / 9.0f, 60.0f}, {0.2f, 118.17f}};
  for (auto [aspect, fov] : cases) EXPECT_NEAR(c.FieldOfViewFor(aspect), fov, 0.01f) << aspect;
  EXPECT_NEAR(Larkspur::MathUtils::GetYValueFromLine(0.5625f, Vector2(0.46182266f, 100), Vector2(0.75f, 80)), 93.01f,
              0.01f);
  EXPECT_NEAR(Larkspur::MathUtils::GetXValueFromLine(80, Vector2(0.46182266f, 100), Vector2(0.75f, 80)), 0.75f, 1e-5f);
}

TEST_F(SceneTest, CameraFitsItsViewFromLevelThreeOnly) {
  for (int level : {2, 3}) {
    StartAtLevel(level);
    GameObject* rig = GameObject::Create("Camera Rig");
    auto* camera = rig->AddComponent<engine::Camera>();
    // 45 lies below the floor of 60, so an untouched camera cannot be mistaken for a fitted one.
    camera->SetFieldOfView(45.0f);
    auto* controller = rig->AddComponent<CameraController>();
    controller->mainCamera = camera;
    controller->adjustFOV = true;
    world.Step();
    float expected = controller->FieldOfViewFor(camera->aspect());
    EXPECT_FLOAT_EQ(camera->fieldOfView(), level >= 3 ? expected : 45.0f) << "level " << level;
    EXPECT_EQ(CameraController::Instance(), controller);
    world.scenes().CreateScene("Game");
  }
}

TEST_F(SceneTest, FollowerWithoutATargetWarnsAndStops) {
  auto* follower = GameObject::Create("Rig")->AddComponent<CameraFollower>();
  follower->findTargetByTag = true;
  follower->targetTag = "Player";
  world.Step();
  EXPECT_TRUE(world.Logged("CameraFollower couldn't find the Target"));
  EXPECT_FALSE(follower->enabled());
}

TEST_F(SceneTest, FollowerClosesAFixedShareOfTheGapPerStep) {
  GameObject* target = GameObject::Create("Target");
  auto* follower = GameObject::Create("Rig")->AddComponent<CameraFollower>();
  follower->target = &target->transform();
  engine::Time::SetFixedDeltaTime(0.02f);
  world.SetFrameDelta(0.02f);
  world.Step();  // takes the offset (0) from the placement
  // The gap is now 10, and one step of 0.02 s closes 2 % of it, which gives 0.2. Moving the target
  // before the first step would have made the 10 units part of the offset.
  target->transform().SetPosition(Vector3(10, 0, 0));
  world.Step();
  EXPECT_NEAR(follower->transform().position().x, 0.2f, 1e-4f);
}

TEST_F(SceneTest, ViewpointsAccumulateShiftsAndReportUnknownNames) {
  auto* lerper = GameObject::Create("Viewpoints")->AddComponent<TransformLerper>();
  lerper->targets.resize(2);
  lerper->targets[1].name = "Finish";
  lerper->LerpToTarget(1, Vector3(0, 1, 0));
  lerper->LerpToTarget(1, Vector3(0, 1, 0));
  EXPECT_EQ(lerper->targets[1].position.y, 2.0f);
  EXPECT_EQ(lerper->FindTargetIndex("Finish"), 1);
  // Index 0 is also a valid target, so the log is what tells a failed lookup from a hit on the
  // first entry.
  EXPECT_EQ(lerper->FindTargetIndex("Nowhere"), 0);
  EXPECT_TRUE(world.Logged("No Target contains the name: Nowhere"));
}

TEST_F(SceneTest, TimeScaleEasesAFixedFractionPerFrame) {
  auto* lerper = GameObject::Create("Slow Motion")->AddComponent<TimeScaleLerper>();
  // Each frame covers a tenth of the remaining distance: 1 + (0.2 - 1) * 0.1 = 0.92, then 0.92 +
  // (0.2 - 0.92) * 0.1 = 0.848. The fixed step follows as time scale / 60.
  lerper->LerpTimeScale(0.2f);
  world.Step();
  EXPECT_NEAR(engine::Time::timeScale(), 0.92f, 1e-5f);
  EXPECT_NEAR(engine::Time::fixedDeltaTime(), 0.92f / 60.0f, 1e-6f);
  world.Step();
  EXPECT_NEAR(engine::Time::timeScale(), 0.848f, 1e-5f);
  lerper->LerpTimeScale(0.0f);
  // After 400 frames the scale is close to 0, but the fixed step must not sink below its floor of
  // 1/300 s.
  world.Step(400);
  EXPECT_GE(engine::Time::fixedDeltaTime(), 0.0033333336f - 1e-9f);
}

TEST_F(SceneTest, LockedAxisStaysWhileOthersFollowTheParent) {
  GameObject* parent = GameObject::Create("Parent");
  GameObject* child = GameObject::Create("Child");
  child->transform().SetParent(&parent->transform(), false);
  child->transform().SetLocalPosition(Vector3(1, 2, 3));
  child->AddComponent<LockGlobalPosition>()->y = true;
  // Runs once with the parent at the origin, so the held y is 2. Without the lock, the later move
  // by 5 would put the child at (6, 7, 8).
  world.Step();
  parent->transform().SetPosition(Vector3(5, 5, 5));
  world.Step();
  EXPECT_TRUE(Vector3::ExactlyEqual(child->transform().position(), Vector3(6, 2, 8)));
}

TEST_F(SceneTest, HierarchyHelpers) {
  GameObject* root = GameObject::Create("Root");
  GameObject* child = GameObject::Create("Child");
  child->transform().SetParent(&root->transform(), false);
  EXPECT_EQ(&Larkspur::Utils::RootParent(child->transform()), &root->transform());
  EXPECT_EQ(&Larkspur::Utils::RootParent(root->transform()), &root->transform());
  EXPECT_TRUE(Larkspur::Utils::IsDescendentOf(child->transform(), root->transform()));
  EXPECT_FALSE(Larkspur::Utils::IsDescendentOf(root->transform(), root->transform()));
}

struct SlotCase {
  int level;
  float groundWidth;
  int markersLeft;
  Vector3 first;  // local position of the first remaining marker
  Vector3 last;
};

// Level 1 keeps one of the three markers, level 2 keeps two, and levels 3 and 4 keep all three.
// With three, the last marker stands one ground width from the first: width 7 runs from -3.5 to
// 3.5, and width 6 from -3.5 to 2.5, so an even width shifts the row half a unit left.
TEST_F(SceneTest, SlotMarkersFollowTheLevelLayout) {
  const SlotCase cases[] = {
      {1, 3, 1, {-0.5f, 1.5f, 2}, {-0.5f, 1.5f, 2}},
      {2, 4, 2, {-2, 1.5f, 2}, {1, 1.5f, 2}},
      {3, 7, 3, {-3.5f, 0, 2}, {3.5f, 0, 2}},
      {3, 6, 3, {-3.5f, 0, 2}, {2.5f, 0, 2}},
      {4, 8, 3, {-4.5f, 0, 2}, {3.5f, 0, 2}},
  };
  for (const SlotCase& c : cases) {
    world.scenes().CreateScene("Game");
    StartAtLevel(c.level);
    GameObject* ground = GameObject::Create("Ground");
    ground->transform().SetLocalScale(Vector3(c.groundWidth, c.groundWidth, 1));
    GameObject* holder = GameObject::Create("Place Holders");
    for (int i = 0; i < 3; ++i) GameObject::Create("Slot")->transform().SetParent(&holder->transform(), false);
    holder->AddComponent<PlaceHolder>()->ground = ground;
    world.Step();
    ASSERT_EQ(holder->transform().childCount(), c.markersLeft) << "level " << c.level;
    Vector3 first = holder->transform().GetChild(0)->localPosition();
    Vector3 last = holder->transform().GetChild(c.markersLeft - 1)->localPosition();
    EXPECT_TRUE(Vector3::ExactlyEqual(first, c.first)) << "level " << c.level << " width " << c.groundWidth;
    EXPECT_TRUE(Vector3::ExactlyEqual(last, c.last)) << "level " << c.level << " width " << c.groundWidth;
  }
}

}  // namespace
