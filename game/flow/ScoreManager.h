#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "engine/ui/Text.h"

// Owner of the player's progression numbers: level, round score, high score and coins.
// The four numbers are static properties acting on the live store.
class ScoreManager : public engine::Behaviour {
 public:
  static constexpr const char* LevelKey = "Level";
  static constexpr const char* HighScoreKey = "High Score";
  static constexpr const char* CoinsKey = "Coins";

  static ScoreManager* Instance() { return instance_.Get(); }

  static int Level();
  static void SetLevel(int value);
  static int Score();
  static void SetScore(int value);
  static int HighScore();
  static void SetHighScore(int value);
  static int Coins();
  static void SetCoins(int value);

  // Round coin tally (static: it belongs to the round, not to one store).
  static int CoinsAtStartOfRound;
  static int CoinsEarnedThisRound;
  static int CoinsEarnedAtLevelEnd;
  static int CoinsEarnedBeforeLevelEnd;
  static float LevelEndMultiplier;

  void StartRound();
  void AddScore(int scoreAmount);
  void LevelComplete();
  void GameOver();
  void AddLevelEndCoinsMultiplier(float multiplier);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  int levelScore = 0;
  int levelScoreRequired = 0;
  float levelPercentComplete = 0.0f;
  engine::Ref<engine::Text> scoreText;

  engine::Event<> OnLevelValueChanged;
  engine::Event<> OnCoinsValueChanged;
  engine::Event<> OnScoreValueChanged;
  engine::Event<> OnHighScoreValueChanged;

  static void Reflect(engine::Reflector<ScoreManager>& r);
  static void ResetStatics();

 private:
  void ResetLevelValues();
  void ResetLevelProgress();

  int _coins = 0;
  int _level = 0;
  int _score = 0;
  int _highScore = 0;

  static engine::Ref<ScoreManager> instance_;
};
