/*
 * Derives the tiling from local scale divided by the multiplier, at Awake and again whenever
 * UpdateTiling is called. The result is written into the shared material, so the last object to
 * run it decides the tiling.
 */
#include "game/util/SetMaterialTiling.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void SetMaterialTiling::Reflect(engine::Reflector<SetMaterialTiling>& r) {
  r.Field("material", &SetMaterialTiling::material);
  r.Field("tilingScaleMultiplier", &SetMaterialTiling::tilingScaleMultiplier);
  r.Method("UpdateTiling", &SetMaterialTiling::UpdateTiling);
}

void SetMaterialTiling::UpdateTiling() {
  std::shared_ptr<engine::Material> m = material.shared();
  if (!m) return;
  // A zero multiplier would give an infinite tiling; leave the material as it is.
  if (tilingScaleMultiplier.x == 0.0f || tilingScaleMultiplier.y == 0.0f) {
    engine::Log::Error("SetMaterialTiling on '" + gameObject().name() + "': tilingScaleMultiplier must not be zero");
    return;
  }
  // The y scale plays no part: scale (10, 1, 4) with multiplier (2, 2) tiles 5 by 2.
  engine::Vector3 s = transform().localScale();
  m->SetMainTextureScale(engine::Vector2(s.x / tilingScaleMultiplier.x, s.z / tilingScaleMultiplier.y));
}
