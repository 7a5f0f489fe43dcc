#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "engine/render/SpriteRenderer.h"

// Brightens a sprite by a flash colour scaled by colorAmount, which animations or events
// drive from outside (a hit flash).
class ColorLerp : public engine::Behaviour {
 public:
  engine::Color originalColor;  // recorded before the first frame
  engine::Color flashColor{0.2f, 0.2f, 0.2f, 0.2f};
  engine::Ref<engine::SpriteRenderer> sprite;
  float colorAmount = 0.0f;

  void SetColorAmount(float amount) { colorAmount = amount; }
  void Start() override;
  void Update() override;

  static void Reflect(engine::Reflector<ColorLerp>& r);
};
