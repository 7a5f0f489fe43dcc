/*
 * Checks that a level can be saved, restored and replayed, and that a cursor follows the pointer
 * while switching animation states. The saved level tests go through the manager's static calls
 * and share one sample level, built in SetUp, with the save store in between. The cursor tests
 * feed simulated presses, moves and releases and then step the world, since the result is read
 * only after a frame has run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/data/DataSystem.h"
#include "engine/input/InputSimulator.h"
#include "engine/platform/SaveStore.h"
#include "game/GameTypes.h"
#include "game/objective/ObjectiveData.h"
#include "game/objective/ObjectiveManager.h"
#include "game/puzzle/Cursor.h"
#include "tests/support/TestWorld.h"

using engine::Vector2;
using engine::Vector3;
using Larkspur::Objective::Difficulty;
using Larkspur::Objective::ObjectiveData;
using Larkspur::Objective::ObjectiveEnum;
using Larkspur::Objective::ObjectiveManager;

namespace {

class SavedLevel : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGameTypes();
    world.scenes().CreateScene("Game");
    data = std::make_shared<ObjectiveData>();
    data->replayObjectivesUntilCompleted = true;
    // The path is the link between the two: the asset reference given to the manager below must
    // use the same string to find this data.
    engine::DataSystem::Current().dataAssets()["data/Objectives.json"] = data;
    // The batch holds back waking until EndBatch, so objectiveData is already assigned when the
    // manager wakes.
    world.objects().BeginBatch();
    manager = engine::GameObject::Create("Objectives")->AddComponent<ObjectiveManager>();
    manager->objectiveData = engine::AssetRef<ObjectiveData>("data/Objectives.json");
    world.objects().EndBatch();
    saved.moves = 17;
    saved.difficulty = Difficulty::Hard;
    saved.levelObjectives = {{ObjectiveEnum::CollectBlue, 9}, {ObjectiveEnum::Score, 1500}};
  }

  engine::testing::World world;
  std::shared_ptr<ObjectiveData> data;
  ObjectiveManager* manager = nullptr;
  ObjectiveData::Level saved;
};

// Every field is compared after the round trip, including the order of the objectives, because
// replay rebuilds the list by position.
TEST_F(SavedLevel, RoundTripsThroughTheSaveStoreAndClears) {
  EXPECT_FALSE(ObjectiveManager::GetSavedLevel().has_value());
  ObjectiveManager::SaveLevel(saved);
  EXPECT_TRUE(engine::SaveStore::KeyExists(ObjectiveManager::SavedLevelKey));
  std::optional<ObjectiveData::Level> back = ObjectiveManager::GetSavedLevel();
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->moves, 17);
  EXPECT_EQ(back->difficulty, Difficulty::Hard);
  ASSERT_EQ(back->levelObjectives.size(), 2u);
  EXPECT_EQ(back->levelObjectives[0].objectiveEnum, ObjectiveEnum::CollectBlue);
  EXPECT_EQ(back->levelObjectives[0].objectiveAmount, 9);
  EXPECT_EQ(back->levelObjectives[1].objectiveEnum, ObjectiveEnum::Score);
  EXPECT_EQ(back->levelObjectives[1].objectiveAmount, 1500);
  ObjectiveManager::ClearSavedLevel();
  EXPECT_FALSE(ObjectiveManager::GetSavedLevel().has_value());
}

// With no authored level for the current number, an unfinished generated level is replayed.
TEST_F(SavedLevel, IsReplayedInsteadOfGeneratingANewOne) {
  ObjectiveManager::SaveLevel(saved);
  ObjectiveManager::JustDoEverythingForMeThanks(ObjectiveManager::Heading::Difficulty, "");
  EXPECT_EQ(ObjectiveManager::Moves(), 17);
  EXPECT_EQ(manager->currentDifficulty, Difficulty::Hard);
  ASSERT_EQ(manager->objectives.size(), 2u);
  EXPECT_EQ(manager->objectives[0]->objectiveEnum, ObjectiveEnum::CollectBlue);
  EXPECT_EQ(manager->objectives[0]->objectiveAmount, 9);
  // A saved entry carries a kind and a goal but no progress, so the replayed blue objective starts
  // at 0 of 9.
  EXPECT_EQ(manager->objectives[0]->CurrentAmount(), 0);
  EXPECT_EQ(manager->objectives[1]->objectiveAmount, 1500);
}

TEST_F(SavedLevel, LoadingWithoutASaveChangesNothing) {
  // A value other than zero is needed here: a load that wrongly reset the counter would otherwise
  // go unnoticed.
  ObjectiveManager::SetMoves(5);
  ObjectiveManager::LoadSavedLevel();
  EXPECT_EQ(ObjectiveManager::Moves(), 5);
  EXPECT_TRUE(manager->objectives.empty());
}

class CursorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGameTypes();
    world.scenes().CreateScene("Game");
  }
  // Builds the pointer inside a batch so that the animator, when wanted, is present with its
  // controller before the cursor wakes. Without one, the animator field stays null and State()
  // must not be called.
  Cursor* MakeCursor(bool withAnimator) {
    world.objects().BeginBatch();
    engine::GameObject* pointer = engine::GameObject::Create("Pointer");
    // Pointer input has only x and y, so a depth of 5 shows that following keeps z as it was.
    pointer->transform().SetPosition(Vector3(0, 0, 5));
    if (withAnimator) {
      auto controller = std::make_shared<engine::AnimatorController>();
      controller->layers.emplace_back();
      controller->layers[0].defaultState = "Idle";
      auto clip = std::make_shared<engine::AnimationClip>();
      clip->length = 1.0f;
      // All three states share one clip because the tests look at state names only. It lasts 1 s,
      // or 60 frames at 1/60 s, far longer than the 9 frames the click test runs, so no state
      // changes because its clip ran out.
      for (const char* state : {"Idle", "Click", "Release"}) controller->AddState(state, clip);
      animator = pointer->AddComponent<engine::Animator>();
      animator->SetController(controller);
    }
    Cursor* cursor = pointer->AddComponent<Cursor>();
    world.objects().EndBatch();
    return cursor;
  }
  std::string State() { return animator->GetCurrentAnimatorStateInfo().name; }

  engine::testing::World world;
  // Must stay below world: members are initialised in declaration order, and the simulator is
  // built from the world.
  engine::InputSimulator input{world};
  engine::Animator* animator = nullptr;
};

TEST_F(CursorTest, FollowsThePointerAndPlaysClickThenRelease) {
  Cursor* cursor = MakeCursor(true);
  world.Step();
  EXPECT_EQ(State(), "Idle");
  input.Press(0, Vector2(100, 200));
  world.Step();
  EXPECT_EQ(cursor->transform().position(), Vector3(100, 200, 5));
  EXPECT_EQ(State(), "Click");
  input.Move(0, Vector2(150, 260));
  world.Step(3);  // held: no state change, keeps following
  EXPECT_EQ(cursor->transform().position(), Vector3(150, 260, 5));
  EXPECT_EQ(State(), "Click");
  input.Release(0);
  world.Step();
  EXPECT_EQ(State(), "Release");
  // Release is not left on its own: three more frames with no input must not bring back Idle or
  // play Click again.
  world.Step(3);
  EXPECT_EQ(State(), "Release");
}

// Two frames cover both the press and the held pointer, so each has to work with no animator on
// the object.
TEST_F(CursorTest, FollowsWithoutAnAnimator) {
  Cursor* cursor = MakeCursor(false);
  input.Press(0, Vector2(40, 30));
  world.Step(2);
  EXPECT_EQ(cursor->transform().position(), Vector3(40, 30, 5));
}

}  // namespace
