#pragma once

namespace engine {

// A facility of the world (physics, input, tweens, rendering, ...) driven by the frame loop.
// Systems run in the order they were added to the world.
class System {
 public:
  virtual ~System() = default;
  // Inside each physics step, after FixedUpdates and routines waiting for the step.
  virtual void FixedStep() {}
  // Before Updates: read devices, raise input notifications.
  virtual void ProcessInput() {}
  // After routines resumed (tweens).
  virtual void AfterRoutines() {}
  // After tweens (animators).
  virtual void Animate() {}
  // After LateUpdates.
  virtual void Render() {}
  // After deferred destructions and a scene load (commit stores).
  virtual void EndOfFrame() {}
  // Before the current scene's objects are destroyed for a scene load.
  virtual void BeforeSceneUnload() {}
};

}  // namespace engine
