#pragma once

#include <string>

namespace engine {

// The analytics service: game started and game finished events, and the switch that
// limits user tracking (kept across launches).
class Analytics {
 public:
  static void GameStarted(const std::string& level);
  static void GameFinished(bool completed, int score, const std::string& level);

  static bool limitUserTracking();
  static void SetLimitUserTracking(bool limit);

  static constexpr const char* kGameStarted = "game_started";
  static constexpr const char* kGameFinished = "game_finished";
};

}  // namespace engine
