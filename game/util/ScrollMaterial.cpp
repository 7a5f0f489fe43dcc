#include "game/util/ScrollMaterial.h"

#include <memory>

#include "engine/core/Time.h"

void ScrollMaterial::Reflect(engine::Reflector<ScrollMaterial>& r) {
  r.Field("material", &ScrollMaterial::material);
  r.Field("scrollSpeed", &ScrollMaterial::scrollSpeed);
}

void ScrollMaterial::FixedUpdate() {
  std::shared_ptr<engine::Material> m = material.shared();
  // Inside a physics step the game time is that step's time.
  if (m) m->SetMainTextureOffset(engine::Vector2(0.0f, scrollSpeed * engine::Time::time()));
}
