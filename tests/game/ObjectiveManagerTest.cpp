/*
 * Checks how objectives in a manager advance, complete and raise events, and how the move counter
 * reports changes. SetUp creates a new world and one manager before each test body, because the
 * static calls name no manager. Add hands over an objective, AddProgress or SetCurrentAmount moves
 * its amount, and the two manager events subscribed in SetUp append "one" or "all" to the shared
 * log, so a single vector shows both count and order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "game/objective/ObjectiveManager.h"
#include "tests/support/TestWorld.h"

using Larkspur::Objective::LevelObjective;
using Larkspur::Objective::ObjectiveEnum;
using Larkspur::Objective::ObjectiveManager;

namespace {

class Objectives : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGameTypes();
    world.scenes().CreateScene("Game");
    manager = engine::GameObject::Create("Objectives")->AddComponent<ObjectiveManager>();
    manager->OnObjectiveCompleted.Subscribe([this] { log.push_back("one"); });
    manager->OnAllObjectivesCompleted.Subscribe([this] { log.push_back("all"); });
  }

  // The returned shared pointer refers to the same objective the manager was given, so a test can
  // read amounts that static calls changed.
  std::shared_ptr<LevelObjective> Add(ObjectiveEnum kind, int goal) {
    auto o = std::make_shared<LevelObjective>(kind, goal);
    ObjectiveManager::AddObjective(o);
    return o;
  }

  engine::testing::World world;
  ObjectiveManager* manager = nullptr;
  std::vector<std::string> log;
};

// With a goal of 12, progress of 11 leaves it open and the next 1 completes it. One more takes the
// amount to 13: the change event fires a third time, completion does not, and the remainder stays
// at 0 instead of going to -1.
TEST_F(Objectives, AGoalCompletesOnceAndKeepsCounting) {
  auto red = Add(ObjectiveEnum::CollectRed, 12);
  int changed = 0, completed = 0;
  red->OnCurrentAmountChanged.Subscribe([&] { ++changed; });
  red->OnCompleted.Subscribe([&] { ++completed; });
  ObjectiveManager::AddProgress(ObjectiveEnum::CollectRed, 11);
  EXPECT_EQ(completed, 0);
  ObjectiveManager::AddProgress(ObjectiveEnum::CollectRed, 1);
  EXPECT_EQ(changed, 2);
  EXPECT_EQ(completed, 1);
  ObjectiveManager::AddProgress(ObjectiveEnum::CollectRed, 1);
  EXPECT_EQ(red->CurrentAmount(), 13);
  EXPECT_EQ(red->RemainingObjectiveAmount(), 0);
  EXPECT_EQ(changed, 3);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"one", "all"}));
}

// The two queries differ on purpose: completed() stays true once the goal was reached, while
// IsCompleted() follows the present amount, here 50 of 100.
TEST_F(Objectives, LoweringTheAmountDoesNotUndoCompletion) {
  auto score = Add(ObjectiveEnum::Score, 100);
  score->SetCurrentAmount(100);
  score->SetCurrentAmount(50);
  EXPECT_TRUE(score->completed());
  EXPECT_FALSE(score->IsCompleted());
}

TEST_F(Objectives, ObjectivesOfOneKindAdvanceTogetherAndOthersWait) {
  auto a = Add(ObjectiveEnum::CollectBlue, 5);
  auto b = Add(ObjectiveEnum::CollectBlue, 3);
  auto c = Add(ObjectiveEnum::Score, 300);
  ObjectiveManager::AddProgress(ObjectiveEnum::CollectBlue, 3);
  EXPECT_EQ(a->CurrentAmount(), 3);
  EXPECT_EQ(b->CurrentAmount(), 3);
  EXPECT_EQ(c->CurrentAmount(), 0);
  // Three blue finish b (3 of 3) but leave a at 3 of 5 and c at 0 of 300, so "all" must not appear
  // yet.
  EXPECT_EQ(log, (std::vector<std::string>{"one"}));
  ObjectiveManager::AddProgress(ObjectiveEnum::Score, 300);
  ObjectiveManager::AddProgress(ObjectiveEnum::CollectBlue, 2);
  // Score adds the second "one", and the last two blue bring a to 5 of 5 for the third. Since b
  // was already complete it adds nothing, and "all" follows the last "one".
  EXPECT_EQ(log, (std::vector<std::string>{"one", "one", "one", "all"}));
  // Progress for a kind without an objective changes nothing.
  ObjectiveManager::AddProgress(ObjectiveEnum::CollectGreen, 4);
  EXPECT_EQ(log.size(), 4u);
}

TEST_F(Objectives, AnEmptyListIsCompleteButRaisesNothing) {
  EXPECT_TRUE(manager->AreAllObjectivesComplete());
  ObjectiveManager::AddProgress(ObjectiveEnum::Score, 100);
  EXPECT_TRUE(log.empty());
}

TEST_F(Objectives, FlyingProgressWithoutABannerCountsAtOnce) {
  auto green = Add(ObjectiveEnum::CollectGreen, 2);
  ObjectiveManager::AddProgress(ObjectiveEnum::CollectGreen, 1, engine::Vector2(300, 800));
  EXPECT_EQ(green->CurrentAmount(), 1);
}

TEST_F(Objectives, AddingRaisesObjectiveAddedAndClearingEmptiesTheList) {
  int added = 0;
  manager->OnObjectiveAdded.Subscribe([&] { ++added; });
  Add(ObjectiveEnum::Score, 1);
  Add(ObjectiveEnum::CollectRed, 1);
  EXPECT_EQ(added, 2);
  ObjectiveManager::ClearObjectives();
  EXPECT_TRUE(manager->objectives.empty());
}

TEST_F(Objectives, MovesRaiseChangeThenExhaustion) {
  std::vector<std::string> moves;
  manager->OnMovesValueChanged.Subscribe([&] { moves.push_back("changed"); });
  manager->OnMovesExhausted.Subscribe([&] { moves.push_back("exhausted"); });
  ObjectiveManager::SetMoves(0);
  // The counter already stands at 0, so setting 0 is no change and must not count as running out.
  EXPECT_TRUE(moves.empty());
  ObjectiveManager::SetMoves(1);
  ObjectiveManager::SetMoves(0);
  EXPECT_EQ(moves, (std::vector<std::string>{"changed", "changed", "exhausted"}));
  EXPECT_EQ(ObjectiveManager::Moves(), 0);
}

TEST_F(Objectives, DebugProgressAddsFiveToEach) {
  auto a = Add(ObjectiveEnum::Score, 100);
  auto b = Add(ObjectiveEnum::CollectRed, 100);
  manager->DEBUGAddProgressToEveryObjective();
  EXPECT_EQ(a->CurrentAmount(), 5);
  EXPECT_EQ(b->CurrentAmount(), 5);
}

}  // namespace
