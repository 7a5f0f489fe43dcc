#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "game/ExecutionOrder.h"

// Driver of a round. This part holds what the board, the score store and the objectives
// need of it: the singleton, the level-loaded and round-start notifications, and the two
// round endings with their once-per-round guards.
class GameController : public engine::Behaviour {
 public:
  static constexpr int ExecutionOrder = ::ExecutionOrder::GameController;

  static GameController* Instance() { return instance_.Get(); }

  // Static lists live across scene reloads; scene behaviours unsubscribe when destroyed.
  static engine::Event<>& OnStartGameEvent();

  // Raised once the level is loaded.
  engine::Event<> OnLevelLoaded;

  // A completed level: once per round; advances and persists the level number.
  void LevelComplete();
  // A lost round: once per round.
  void GameOver();

  static int roundsPlayed;
  static bool gameOver;
  static bool levelComplete;

  void Awake() override;
  void OnDestroy() override;

  static void Reflect(engine::Reflector<GameController>& r);
  static void ResetStatics();

 private:
  static engine::Ref<GameController> instance_;
};
