#pragma once

#include <vector>

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector4.h"

namespace engine {

// A corner of a UI triangle in the element's local space.
struct UiVertex {
  Vector2 position;
  Vector2 uv;
};

enum class FillMethod { Horizontal, Vertical, Radial360 };

// Triangle lists (3 vertices each) for image shapes, in local coordinates. The uv rect maps
// the element's rect onto the sprite's region of its texture.
class UiGeometry {
 public:
  static void Quad(const Rect& rect, const Rect& uv, std::vector<UiVertex>& out);
  // Nine pieces: fixed corners of `border` units (left, bottom, right, top), stretched edges
  // and centre. `uvBorder` is the same border as fractions of the texture. Borders larger
  // than the rect shrink in proportion.
  static void Sliced(const Rect& rect, const Rect& uv, const Vector4& border, const Vector4& uvBorder,
                     std::vector<UiVertex>& out);
  // Horizontal: origin 0 fills from the left, 1 from the right. Vertical: 0 from the bottom,
  // 1 from the top. Radial360: starts at 0 bottom, 1 right, 2 top, 3 left and sweeps
  // clockwise or counter-clockwise. The amount is clamped to 0..1.
  static void Filled(const Rect& rect, const Rect& uv, FillMethod method, float amount, int origin, bool clockwise,
                     std::vector<UiVertex>& out);

  // Area covered by a triangle list (for checks).
  static float Area(const std::vector<UiVertex>& triangles);

 private:
  static void Radial(const Rect& rect, const Rect& uv, float amount, int origin, bool clockwise,
                     std::vector<UiVertex>& out);
};

}  // namespace engine
