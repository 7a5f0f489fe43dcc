/*
 * Keeps level, score, high score and coins in the live store and announces changes through events.
 * The static setters do nothing without a store or when the value is unchanged, so listeners hear
 * only real changes. Awake loads the saved numbers, and Start subscribes to the round-start event,
 * which fixes the coin count that round earnings are measured from. A new high score is saved at
 * once, while coins are saved at a level's completion, at game over and on destruction.
 */
#include "game/flow/ScoreManager.h"

#include <cmath>
#include <string>

#include "engine/core/Mathf.h"
#include "engine/platform/Settings.h"
#include "game/flow/GameController.h"
#include "game/runner/ProgressManager.h"
#include "game/store/CoinMenu.h"

engine::Ref<ScoreManager> ScoreManager::instance_;
int ScoreManager::CoinsAtStartOfRound = 0;
int ScoreManager::CoinsEarnedThisRound = 0;
int ScoreManager::CoinsEarnedAtLevelEnd = 0;
int ScoreManager::CoinsEarnedBeforeLevelEnd = 0;
float ScoreManager::LevelEndMultiplier = 1.0f;

void ScoreManager::ResetStatics() {
  instance_ = nullptr;
  CoinsAtStartOfRound = 0;
  CoinsEarnedThisRound = 0;
  CoinsEarnedAtLevelEnd = 0;
  CoinsEarnedBeforeLevelEnd = 0;
  LevelEndMultiplier = 1.0f;
}

void ScoreManager::Reflect(engine::Reflector<ScoreManager>& r) {
  r.Field("scoreText", &ScoreManager::scoreText);
  r.Method("StartRound", &ScoreManager::StartRound);
  r.Method("AddScore", &ScoreManager::AddScore);
  r.Method("LevelComplete", &ScoreManager::LevelComplete);
  r.Method("GameOver", &ScoreManager::GameOver);
  r.Method("AddLevelEndCoinsMultiplier", &ScoreManager::AddLevelEndCoinsMultiplier);
}

// Without a live store the four getters return 0.
int ScoreManager::Level() { return Instance() ? Instance()->_level : 0; }
int ScoreManager::Score() { return Instance() ? Instance()->_score : 0; }
int ScoreManager::HighScore() { return Instance() ? Instance()->_highScore : 0; }
int ScoreManager::Coins() { return Instance() ? Instance()->_coins : 0; }

void ScoreManager::SetLevel(int value) {
  ScoreManager* s = Instance();
  if (!s || s->_level == value) return;
  s->_level = value;
  s->OnLevelValueChanged.Invoke();
}

void ScoreManager::SetScore(int value) {
  ScoreManager* s = Instance();
  if (!s || s->_score == value) return;
  s->_score = value;
  s->OnScoreValueChanged.Invoke();
  // Runs after the score event, so listeners hear of the score before the high score it sets.
  if (s->_score > s->_highScore) SetHighScore(s->_score);
}

void ScoreManager::SetHighScore(int value) {
  ScoreManager* s = Instance();
  if (!s || s->_highScore == value) return;
  s->_highScore = value;
  s->OnHighScoreValueChanged.Invoke();
  engine::Settings::SetInt(HighScoreKey, value);
}

void ScoreManager::SetCoins(int value) {
  ScoreManager* s = Instance();
  if (!s || s->_coins == value) return;
  s->_coins = value;
  CoinMenu* menu = CoinMenu::Instance();
  // The menu is optional; coins change the same way without one.
  if (menu && menu->coinText) menu->coinText->SetText(std::to_string(value));
  s->OnCoinsValueChanged.Invoke();
  // Earnings are derived from the starting count, so spending lowers them: starting at 100 and
  // dropping to 90 gives -10.
  CoinsEarnedThisRound = value - CoinsAtStartOfRound;
  CoinsEarnedBeforeLevelEnd = CoinsEarnedThisRound - CoinsEarnedAtLevelEnd;
}

void ScoreManager::Awake() {
  // Must come first, since the static setters below reach this object through Instance().
  instance_ = this;
  SetHighScore(engine::Settings::GetInt(HighScoreKey, 0));
  SetLevel(engine::Settings::GetInt(LevelKey, 1));
  // Assigned directly so that loading saved coins raises no event and does not count as earnings;
  // ResetLevelValues then takes the loaded amount as the starting count.
  _coins = engine::Settings::GetInt(CoinsKey, 0);
  ResetLevelValues();
}

void ScoreManager::Start() { GameController::OnStartGameEvent().Subscribe(this, &ScoreManager::StartRound); }

void ScoreManager::OnDestroy() {
  // Saves this object's own field, as Coins() would read whichever store is current, possibly a
  // newer one.
  engine::Settings::SetInt(CoinsKey, _coins);
  // The event list is static and outlives the scene, so a subscription left in it would point at a
  // destroyed store.
  GameController::OnStartGameEvent().Unsubscribe(this, &ScoreManager::StartRound);
  if (instance_.Get() == this) instance_ = nullptr;
}

void ScoreManager::ResetLevelValues() {
  levelScore = 0;
  levelPercentComplete = 0.0f;
  SetScore(0);
  CoinsEarnedThisRound = 0;
  CoinsEarnedAtLevelEnd = 0;
  LevelEndMultiplier = 1.0f;
  CoinsAtStartOfRound = Coins();
}

void ScoreManager::ResetLevelProgress() {
  levelScore = 0;
  levelPercentComplete = 0.0f;
  levelScoreRequired = engine::Mathf::Clamp(35 + 5 * Level(), 0, 130);
  if (ProgressManager* bar = ProgressManager::Instance()) bar->InitializeProgressBar(Level());
}

void ScoreManager::StartRound() { CoinsAtStartOfRound = Coins(); }

void ScoreManager::AddScore(int scoreAmount) {
  SetScore(Score() + scoreAmount);
  if (scoreText) scoreText->SetText(std::to_string(Score()));
  levelScore += scoreAmount;
  // Before any level-progress reset the requirement is 0 and any score completes it.
  levelPercentComplete = levelScoreRequired > 0
                             ? static_cast<float>(levelScore) / static_cast<float>(levelScoreRequired)
                             : 1.0f;
  if (ProgressManager* bar = ProgressManager::Instance()) bar->UpdatePlayerProgress(levelPercentComplete);
  if (levelScore >= levelScoreRequired) LevelComplete();
}

void ScoreManager::LevelComplete() {
  SetLevel(Level() + 1);
  // Saved after the increment, so the next load starts on the new level.
  engine::Settings::SetInt(LevelKey, Level());
  engine::Settings::SetInt(CoinsKey, Coins());
}

void ScoreManager::GameOver() { engine::Settings::SetInt(CoinsKey, Coins()); }

void ScoreManager::AddLevelEndCoinsMultiplier(float multiplier) {
  LevelEndMultiplier = multiplier;
  float bonus = (multiplier - 1.0f) * static_cast<float>(CoinsEarnedThisRound);
  // Stored before SetCoins, which subtracts it to find the earnings before the bonus. With 100
  // coins at the start, 140 now and a multiplier of 2.5, the bonus is 1.5 * 40 = 60; coins become
  // 200, the round total 100 and the part before the bonus 40. Fractions round up, so 2.5 becomes
  // 3.
  CoinsEarnedAtLevelEnd = static_cast<int>(std::ceil(bonus));
  SetCoins(Coins() + CoinsEarnedAtLevelEnd);
}
