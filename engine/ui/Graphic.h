#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/tween/AlphaTarget.h"
#include "engine/tween/ColorTarget.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMesh.h"

namespace engine {

template <class T>
class Reflector;
class Canvas;
class RectTransform;

// Base of every visible UI element: a colour, whether it catches the pointer, and the
// triangles it adds to its canvas. A selectable's tint multiplies the colour when drawn
// without changing color().
class Graphic : public Behaviour, public AlphaTarget, public ColorTarget {
 public:
  Color color() const override { return color_; }
  void SetColor(const Color& value) override { color_ = value; }
  float alpha() const override { return color_.a; }
  void SetAlpha(float value) override { color_.a = value; }
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool value) { raycastTarget_ = value; }

  Color tint() const { return tint_; }
  void SetTint(const Color& value) { tint_ = value; }

  // The RectTransform of this element (added when missing).
  RectTransform& rectTransform();
  // The canvas this element is drawn on, or null.
  Canvas* canvas() const;

  // Gets ready to draw (text lays itself out, so every glyph is in its atlas before any
  // element of the frame takes texture coordinates).
  virtual void Prepare() {}
  // Adds this element's triangles, mapped to the screen through `space`; `alpha` is the
  // product of the enclosing canvas groups.
  virtual void Populate(UiMesh& mesh, const UiSpace& space, float alpha) = 0;

  void Awake() override;

  static void Reflect(Reflector<Graphic>& r);

 protected:
  // Colour, tint and group alpha combined.
  Color DrawColor(float groupAlpha) const;

  Color color_ = Color::white();
  bool raycastTarget_ = true;
  Color tint_ = Color::white();
  Ref<RectTransform> rect_;
};

}  // namespace engine
