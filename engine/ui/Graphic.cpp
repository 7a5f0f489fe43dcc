/*
 * Supplies what drawable elements share: reflected colour fields, a cached RectTransform and the
 * final draw colour.
 */
#include "engine/ui/Graphic.h"

#include "engine/data/Reflector.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Reflect(Reflector<Graphic>& r) {
  r.Field("color", &Graphic::color_);
  r.Field("raycastTarget", &Graphic::raycastTarget_);
}

RectTransform& Graphic::rectTransform() {
  if (!rect_) rect_ = GetComponent<RectTransform>();
  // Added only when the lookup above finds none, so the dereference below has a target.
  if (!rect_) rect_ = gameObject().AddComponent<RectTransform>();
  return *rect_.Get();
}

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

void Graphic::Awake() { rectTransform(); }

Color Graphic::DrawColor(float groupAlpha) const {
  // Alphas multiply: colour 0.8, tint 0.5 and group 0.5 draw at 0.2.
  Color c = color_ * tint_;
  c.a *= groupAlpha;
  return c;
}

}  // namespace engine
