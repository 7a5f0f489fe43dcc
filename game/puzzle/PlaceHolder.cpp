/*
 * Positions the child markers once at start, by level: the tutorial levels drop the markers they
 * do not need, and other levels space them by half the ground's width.
 */
#include "game/puzzle/PlaceHolder.h"

#include "game/flow/ScoreManager.h"

using engine::Vector3;

void PlaceHolder::Reflect(engine::Reflector<PlaceHolder>& r) { r.Field("ground", &PlaceHolder::ground); }

void PlaceHolder::Start() {
  engine::Transform& self = transform();
  int count = self.childCount();
  auto marker = [&](int i) -> engine::Transform* { return i < count ? self.GetChild(i) : nullptr; };
  int level = ScoreManager::Level();
  if (level == 1) {
    for (int i = 0; i < 2; ++i) {
      if (engine::Transform* t = marker(i)) Destroy(&t->gameObject());
    }
    if (engine::Transform* t = marker(2)) t->SetLocalPosition(Vector3(-0.5f, 1.5f, 2.0f));
    return;
  }
  if (level == 2) {
    if (engine::Transform* t = marker(0)) Destroy(&t->gameObject());
    // Marker 1 lands at x = -2 and marker 2 at x = 1.
    for (int i = 1; i < count; ++i) marker(i)->SetLocalPosition(Vector3(3.0f * i - 5.0f, 1.5f, 2.0f));
    return;
  }
  float w = ground ? ground->transform().localScale().x : 0.0f;
  bool odd = static_cast<int>(w) % 2 != 0;
  for (int i = 0; i < count; ++i) {
    // Width 6 gives x = -3.5, -0.5 and 2.5; width 5 gives -2.5, 0 and 2.5.
    float x = w * 0.5f * static_cast<float>(i - 1) - (odd ? 0.0f : 0.5f);
    marker(i)->SetLocalPosition(Vector3(x, 0.0f, 2.0f));
  }
}
