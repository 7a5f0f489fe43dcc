/*
 * Scales the physics step with the time scale when that changes: 0.5 gives about 0.0083 s, and 0
 * is held at 0.0016666668.
 */
#include "game/util/MatchPhysicsStepWithTimeScale.h"

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "game/util/TimeScaleLerper.h"

void MatchPhysicsStepWithTimeScale::Update() {
  float now = engine::Time::timeScale();
  if (TimeScaleLerper::Approximately(now, timeScale)) return;
  timeScale = now;
  engine::Time::SetFixedDeltaTime(engine::Mathf::Clamp(now * 0.016666668f, 0.0016666668f, 1.0f));
}
