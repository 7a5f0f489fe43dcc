/*
 * Checks how level, score, high score and coins are read from settings, changed, announced and
 * written back. The values are reached through static calls, but a manager must be created first
 * to load them. Creation is therefore left to each test instead of SetUp, which lets a test store
 * numbers beforehand. Level and high score are read back from settings while the manager lives,
 * whereas a plain coin change is stored later.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Settings.h"
#include "game/GameTypes.h"
#include "game/flow/GameController.h"
#include "game/flow/ScoreManager.h"
#include "tests/support/TestWorld.h"

using engine::Settings;

namespace {

class ScoreStore : public ::testing::Test {
 protected:
  void SetUp() override { RegisterGameTypes(); }

  ScoreManager* Create() {
    world.scenes().CreateScene("Game");
    return engine::GameObject::Create("Score")->AddComponent<ScoreManager>();
  }

  engine::testing::World world;
};

TEST_F(ScoreStore, FirstLaunchStartsAtLevelOneWithNothing) {
  Create();
  EXPECT_EQ(ScoreManager::Level(), 1);
  EXPECT_EQ(ScoreManager::HighScore(), 0);
  EXPECT_EQ(ScoreManager::Coins(), 0);
  EXPECT_EQ(ScoreManager::Score(), 0);
}

TEST_F(ScoreStore, ReadsTheStoredNumbers) {
  Settings::SetInt("Level", 7);
  Settings::SetInt("High Score", 4200);
  Settings::SetInt("Coins", 33);
  Create();
  EXPECT_EQ(ScoreManager::Level(), 7);
  EXPECT_EQ(ScoreManager::HighScore(), 4200);
  EXPECT_EQ(ScoreManager::Coins(), 33);
  EXPECT_EQ(ScoreManager::CoinsAtStartOfRound, 33);
}

TEST_F(ScoreStore, SettingTheHeldValueRaisesAndWritesNothing) {
  ScoreManager* s = Create();
  int raised = 0;
  // All four events feed one counter, so a single stray event from any setter fails the test.
  for (auto* e : {&s->OnLevelValueChanged, &s->OnScoreValueChanged, &s->OnHighScoreValueChanged,
                  &s->OnCoinsValueChanged}) {
    e->Subscribe([&] { ++raised; });
  }
  ScoreManager::SetLevel(1);
  ScoreManager::SetScore(0);
  ScoreManager::SetHighScore(0);
  ScoreManager::SetCoins(0);
  EXPECT_EQ(raised, 0);
  EXPECT_FALSE(Settings::HasKey("High Score"));
}

TEST_F(ScoreStore, HighScoreFollowsTheScoreUpwardAndPersists) {
  Settings::SetInt("High Score", 100);
  ScoreManager* s = Create();
  // 90 stays below the stored 100, and the subscriptions come afterwards, so order records only
  // what the step to 120 raises: first the score, then the high score it pulls up.
  ScoreManager::SetScore(90);
  std::vector<std::string> order;
  s->OnScoreValueChanged.Subscribe([&] { order.push_back("score"); });
  s->OnHighScoreValueChanged.Subscribe([&] { order.push_back("high"); });
  ScoreManager::SetScore(120);
  EXPECT_EQ(order, (std::vector<std::string>{"score", "high"}));
  EXPECT_EQ(Settings::GetInt("High Score"), 120);
  ScoreManager::SetScore(50);
  EXPECT_EQ(ScoreManager::HighScore(), 120);
}

TEST_F(ScoreStore, CoinsArePersistedWhenTheStoreGoes) {
  ScoreManager* s = Create();
  ScoreManager::SetCoins(25);
  // The default of -1 tells "never written" apart from a stored 0.
  EXPECT_EQ(Settings::GetInt("Coins", -1), -1);
  engine::Object::Destroy(&s->gameObject());
  world.Step();
  EXPECT_EQ(Settings::GetInt("Coins"), 25);
}

TEST_F(ScoreStore, LevelCompleteAdvancesAndPersistsEachCall) {
  ScoreManager* s = Create();
  ScoreManager::SetCoins(9);
  s->LevelComplete();
  s->LevelComplete();
  EXPECT_EQ(ScoreManager::Level(), 3);
  EXPECT_EQ(Settings::GetInt("Level"), 3);
  // Coins are written by completing a level too, without the manager being destroyed first.
  EXPECT_EQ(Settings::GetInt("Coins"), 9);
}

TEST_F(ScoreStore, LevelEndMultiplierRoundsUp) {
  struct Case {
    int earned;
    float multiplier;
    int bonus;
  };
  // The bonus is the multiplied earnings, rounded up, minus the earnings: 12 * 2.5 = 30 gives 18,
  // and 11 * 0.5 = 5.5 rounds to 6 and gives -5. A multiplier below 1 therefore takes coins away.
  for (Case c : {Case{12, 2.5f, 18}, Case{12, 1.0f, 0}, Case{11, 0.5f, -5}}) {
    ScoreManager* s = Create();
    // Counting from the round's starting balance keeps a case independent of the coins an earlier
    // pass left in settings.
    ScoreManager::SetCoins(ScoreManager::CoinsAtStartOfRound + c.earned);
    int before = ScoreManager::Coins();
    s->AddLevelEndCoinsMultiplier(c.multiplier);
    EXPECT_EQ(ScoreManager::CoinsEarnedAtLevelEnd, c.bonus) << c.multiplier;
    EXPECT_EQ(ScoreManager::Coins(), before + c.bonus);
    EXPECT_EQ(ScoreManager::CoinsEarnedThisRound, c.earned + c.bonus);
    EXPECT_EQ(ScoreManager::CoinsEarnedBeforeLevelEnd, c.earned);
    engine::Object::DestroyImmediate(&s->gameObject());
  }
}

TEST_F(ScoreStore, RoundStartTakesTheCoinBalance) {
  ScoreManager* s = Create();
  world.Step();  // subscribes to the round start
  ScoreManager::SetCoins(40);
  GameController::OnStartGameEvent().Invoke();
  // The round start moves the baseline to 40, so the later 45 counts as 5 earned and not 45.
  EXPECT_EQ(ScoreManager::CoinsAtStartOfRound, 40);
  ScoreManager::SetCoins(45);
  EXPECT_EQ(ScoreManager::CoinsEarnedThisRound, 5);
  (void)s;
}

TEST_F(ScoreStore, ScoreMeterWithoutAResetCompletesAtOnce) {
  ScoreManager* s = Create();
  s->AddScore(10);
  EXPECT_EQ(ScoreManager::Score(), 10);
  // The level goes from 1 to 2 inside the AddScore call, as no frame is run in between.
  EXPECT_EQ(ScoreManager::Level(), 2);
}

}  // namespace
