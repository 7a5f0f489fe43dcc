#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;
class Collider2D;
class Collision;

// A component with an enabled flag and the engine's hooks. Every game behaviour derives
// from it.
class Behaviour : public Component {
 public:
  // Types may hide this with their own value; lower runs first (see game/ExecutionOrder.h).
  static constexpr int ExecutionOrder = 0;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool isActiveAndEnabled() const;

  // Runs the routine at once up to its first wait. The routine belongs to this behaviour:
  // it ends when the behaviour is destroyed or its object deactivated.
  Coroutine StartCoroutine(Routine routine);
  void StopCoroutine(Coroutine handle);
  void StopAllCoroutines();

  int executionOrder() const { return executionOrder_; }
  uint64_t creationSerial() const { return serial_; }
  bool hasAwoken() const { return awoken_; }
  bool hasStarted() const { return started_; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(Collision&) {}
  virtual void OnCollisionExit(Collision&) {}
  virtual void OnTriggerEnter2D(Collider2D&) {}

  virtual void OnMouseDown() {}
  virtual void OnMouseUp() {}
  virtual void OnMouseUpAsButton() {}
  virtual void OnMouseEnter() {}
  virtual void OnMouseExit() {}

  virtual void OnApplicationPause(bool) {}

 private:
  friend class ObjectManager;
  friend class GameObject;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableHooked_ = false;  // OnEnable ran and OnDisable is owed
  bool listed_ = false;
  bool destroyHooked_ = false;
  int executionOrder_ = 0;
  uint64_t serial_ = 0;
};

}  // namespace engine
