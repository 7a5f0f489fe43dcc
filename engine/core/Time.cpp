/*
 * Keeps the clocks of the frame loop in one shared state. BeginFrame advances the scaled and real
 * clocks and returns the number of fixed steps due. The caller then wraps each step in
 * BeginFixedStep and EndFixedStep, between which deltaTime and time read the fixed clock.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

namespace {
struct TimeState {
  double time = 0.0;
  double unscaledTime = 0.0;
  double fixedTime = 0.0;
  double accumulator = 0.0;
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1.0f;
  int frameCount = 0;
  int targetFrameRate = -1;
  bool inFixedStep = false;
};
TimeState& state() {
  static TimeState s;
  return s;
}
constexpr float kMaximumDeltaTime = 1.0f / 3.0f;
// Absorbs the rounding of summed frame times, so 60 frames of 1/60 s give 60 steps.
constexpr double kStepSlack = 1e-7;
}  // namespace

float Time::deltaTime() { return state().inFixedStep ? state().fixedDeltaTime : state().deltaTime; }
float Time::unscaledDeltaTime() { return state().unscaledDeltaTime; }
float Time::time() { return static_cast<float>(timeAsDouble()); }
double Time::timeAsDouble() { return state().inFixedStep ? state().fixedTime : state().time; }
float Time::unscaledTime() { return static_cast<float>(state().unscaledTime); }
double Time::unscaledTimeAsDouble() { return state().unscaledTime; }
float Time::fixedDeltaTime() { return state().fixedDeltaTime; }
// The floor keeps the step above zero; with a zero step the loop in BeginFrame would never end.
void Time::SetFixedDeltaTime(float seconds) { state().fixedDeltaTime = std::max(seconds, 0.0001f); }
float Time::fixedTime() { return static_cast<float>(state().fixedTime); }
float Time::timeScale() { return state().timeScale; }
void Time::SetTimeScale(float scale) { state().timeScale = std::max(scale, 0.0f); }
int Time::frameCount() { return state().frameCount; }
int Time::targetFrameRate() { return state().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { state().targetFrameRate = fps; }
float Time::maximumDeltaTime() { return kMaximumDeltaTime; }
bool Time::inFixedTimeStep() { return state().inFixedStep; }

void Time::Reset() { state() = TimeState{}; }

int Time::BeginFrame(float unscaledDelta) {
  TimeState& s = state();
  // A long stall counts as 1/3 s, which at scale 1 and a 0.02 s step is 16 steps from an empty
  // accumulator.
  float real = std::clamp(unscaledDelta, 0.0f, kMaximumDeltaTime);
  s.frameCount += 1;
  s.unscaledDeltaTime = real;
  s.unscaledTime += real;
  s.deltaTime = real * s.timeScale;
  s.time += s.deltaTime;
  s.accumulator += s.deltaTime;
  int steps = 0;
  // The rest carries over to the next frame: 0.05 s at a 0.02 s step gives 2 steps and leaves 0.01
  // s.
  while (s.accumulator + kStepSlack >= s.fixedDeltaTime) {
    s.accumulator -= s.fixedDeltaTime;
    ++steps;
  }
  // The slack can start a step slightly early and leave a tiny negative remainder.
  if (s.accumulator < 0.0) s.accumulator = 0.0;
  return steps;
}

void Time::BeginFixedStep() {
  state().fixedTime += state().fixedDeltaTime;
  state().inFixedStep = true;
}

void Time::EndFixedStep() { state().inFixedStep = false; }

}  // namespace engine
