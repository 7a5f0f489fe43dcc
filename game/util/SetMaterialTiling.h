#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Reflector.h"
#include "engine/render/Material.h"

// Tiles a material's main texture by the object's local x and z scale, so a stretched
// floor keeps its texel size.
class SetMaterialTiling : public engine::Behaviour {
 public:
  // The shared material: every renderer drawing it takes the tiling.
  engine::AssetRef<engine::Material> material;
  // Local scale units per texture repeat, for x and z.
  engine::Vector2 tilingScaleMultiplier = engine::Vector2::one();

  void Awake() override { UpdateTiling(); }
  // Also callable from configured events after the object was resized.
  void UpdateTiling();

  static void Reflect(engine::Reflector<SetMaterialTiling>& r);
};
