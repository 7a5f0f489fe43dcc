/*
 * Holds the state of a round in statics and lets each ending count once, passing a completed level
 * on to ScoreManager. Awake opens a new round by clearing both guards, while roundsPlayed carries
 * on across scene loads until ResetStatics.
 */
#include "game/flow/GameController.h"

#include "game/flow/ScoreManager.h"

engine::Ref<GameController> GameController::instance_;
int GameController::roundsPlayed = 0;
bool GameController::gameOver = false;
bool GameController::levelComplete = false;

namespace {
engine::Event<>& StartGameList() {
  // Built on first use, so subscribing works whatever the order of static initialisation.
  static engine::Event<> list;
  return list;
}
}  // namespace

engine::Event<>& GameController::OnStartGameEvent() { return StartGameList(); }

void GameController::ResetStatics() {
  instance_ = nullptr;
  roundsPlayed = 0;
  gameOver = false;
  levelComplete = false;
  StartGameList().Clear();
}

void GameController::Reflect(engine::Reflector<GameController>& r) {
  r.Method("LevelComplete", &GameController::LevelComplete);
  r.Method("GameOver", &GameController::GameOver);
}

void GameController::Awake() {
  instance_ = this;
  gameOver = false;
  levelComplete = false;
}

void GameController::OnDestroy() {
  // Leaves the reference alone if a newer controller has already replaced this one.
  if (instance_.Get() == this) instance_ = nullptr;
}

void GameController::LevelComplete() {
  if (levelComplete) return;
  levelComplete = true;
  roundsPlayed += 1;
  if (ScoreManager* store = ScoreManager::Instance()) store->LevelComplete();
}

void GameController::GameOver() {
  if (gameOver) return;
  gameOver = true;
  roundsPlayed += 1;
}
