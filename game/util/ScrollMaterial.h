#pragma once

#include "engine/core/Behaviour.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Reflector.h"
#include "engine/render/Material.h"

// Scrolls a material's main texture upwards with game time (moving belts, water).
class ScrollMaterial : public engine::Behaviour {
 public:
  // The shared material: every renderer drawing it scrolls together.
  engine::AssetRef<engine::Material> material;
  float scrollSpeed = 0.0f;

  void FixedUpdate() override;

  static void Reflect(engine::Reflector<ScrollMaterial>& r);
};
