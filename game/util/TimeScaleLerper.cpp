/*
 * Closes part of the gap to the target time scale per frame, adjusts the physics step with it and
 * disables itself on arrival. LerpTimeScale sets a new target and enables it again.
 */
#include "game/util/TimeScaleLerper.h"

#include <cmath>
#include <limits>

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"

void TimeScaleLerper::Reflect(engine::Reflector<TimeScaleLerper>& r) {
  r.Field("targetTimeScale", &TimeScaleLerper::targetTimeScale);
  r.Field("lerpSpeed", &TimeScaleLerper::lerpSpeed);
  r.Method("LerpTimeScale", &TimeScaleLerper::LerpTimeScale);
}

bool TimeScaleLerper::Approximately(float a, float b) {
  float larger = std::fmax(std::fabs(a), std::fabs(b));
  float tolerance = std::fmax(0.000001f * larger, 8.0f * std::numeric_limits<float>::denorm_min());
  return std::fabs(b - a) < tolerance;
}

void TimeScaleLerper::LerpTimeScale(float time) {
  targetTimeScale = time;
  SetEnabled(true);
}

void TimeScaleLerper::Update() {
  using engine::Mathf;
  using engine::Time;
  // From 1 towards 0 at lerpSpeed 0.1 the scale runs 1, 0.9, 0.81.
  float scale = Time::timeScale() + (targetTimeScale - Time::timeScale()) * Mathf::Clamp01(lerpSpeed);
  Time::SetTimeScale(scale);
  // A scale of 0.5 gives a step of about 0.00833 s; below 0.2 the lower bound holds.
  Time::SetFixedDeltaTime(Mathf::Clamp(scale * 0.016666668f, 0.0033333336f, 1.0f));
  if (Approximately(Time::timeScale(), targetTimeScale)) SetEnabled(false);
}
