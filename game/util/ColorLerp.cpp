#include "game/util/ColorLerp.h"

void ColorLerp::Reflect(engine::Reflector<ColorLerp>& r) {
  r.Field("flashColor", &ColorLerp::flashColor);
  r.Field("sprite", &ColorLerp::sprite);
  r.Field("colorAmount", &ColorLerp::colorAmount);
  r.Method("SetColorAmount", &ColorLerp::SetColorAmount);
}

void ColorLerp::Start() {
  if (sprite) originalColor = sprite->color();
}

void ColorLerp::Update() {
  // Not clamped: a flash may push channels past 1 on purpose.
  if (sprite) sprite->SetColor(originalColor + flashColor * colorAmount);
}
