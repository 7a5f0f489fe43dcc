#pragma once

#include <cstdint>

namespace engine {

// Frame timing of the current world. Inside a physics step deltaTime() and time() give
// the fixed step's values.
class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();
  static float unscaledTime();
  static double timeAsDouble();
  static double unscaledTimeAsDouble();
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  static float fixedTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  static int frameCount();
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  static float maximumDeltaTime();
  static bool inFixedTimeStep();

  // Used by the world's frame loop.
  static void Reset();
  // Starts a frame of the given real duration; returns how many physics steps are due.
  static int BeginFrame(float unscaledDelta);
  static void BeginFixedStep();
  static void EndFixedStep();
};

}  // namespace engine
