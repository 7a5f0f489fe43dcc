#include "game/puzzle/Cursor.h"

#include "engine/input/Input.h"
#if __has_include("engine/anim/Animator.h")
#include "engine/anim/Animator.h"
#define RINGS_HAS_ANIMATOR 1
#endif

void Cursor::Start() {
#ifdef RINGS_HAS_ANIMATOR
  animator = GetComponent<engine::Animator>();
#endif
}

void Cursor::Update() {
  engine::Vector3 mouse = engine::Input::mousePosition();
  transform().SetPosition(engine::Vector3(mouse.x, mouse.y, transform().position().z));
#ifdef RINGS_HAS_ANIMATOR
  if (!animator) return;
  if (engine::Input::GetMouseButtonDown(0)) {
    animator->Play("Click");
  } else if (engine::Input::GetMouseButtonUp(0)) {
    animator->Play("Release");
  }
#endif
}
