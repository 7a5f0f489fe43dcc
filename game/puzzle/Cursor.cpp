/*
 * Start caches the animator; Update moves the object each frame and plays a clip when button 0
 * changes.
 */
#include "game/puzzle/Cursor.h"

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"

void Cursor::Start() {
  animator = GetComponent<engine::Animator>();
}

void Cursor::Update() {
  engine::Vector3 mouse = engine::Input::mousePosition();
  // Keeps the object's own z, so its depth is unaffected.
  transform().SetPosition(engine::Vector3(mouse.x, mouse.y, transform().position().z));
  if (!animator) return;
  if (engine::Input::GetMouseButtonDown(0)) {
    animator->Play("Click");
  } else if (engine::Input::GetMouseButtonUp(0)) {
    animator->Play("Release");
  }
}
