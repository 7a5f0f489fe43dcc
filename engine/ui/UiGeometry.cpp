/*
 * Builds triangle lists for UI rectangles: plain, nine-sliced, partly filled along an axis, or
 * swept around the centre. Results are appended to `out`, three vertices per triangle, so several
 * shapes can share one list. Texture coordinates come from a vertex's position within its rect,
 * which is why a partial fill crops the image instead of squeezing it. Sliced and the straight
 * fills end in Quad, while Radial emits its own fan of triangles.
 */
#include "engine/ui/UiGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// Maps a point linearly from rect to uv; a rect without width or height uses the start of the uv
// range on that axis.
Vector2 UvAt(const Rect& rect, const Rect& uv, Vector2 p) {
  float u = rect.width != 0.0f ? (p.x - rect.x) / rect.width : 0.0f;
  float v = rect.height != 0.0f ? (p.y - rect.y) / rect.height : 0.0f;
  return Vector2(uv.x + u * uv.width, uv.y + v * uv.height);
}

void Triangle(const Rect& rect, const Rect& uv, Vector2 a, Vector2 b, Vector2 c, std::vector<UiVertex>& out) {
  out.push_back({a, UvAt(rect, uv, a)});
  out.push_back({b, UvAt(rect, uv, b)});
  out.push_back({c, UvAt(rect, uv, c)});
}

// Where a ray from the centre at `angle` (radians, 0 = right, counter-clockwise) leaves the rect.
Vector2 BoundaryPoint(const Rect& rect, float angle) {
  Vector2 c = rect.center();
  float dx = std::cos(angle);
  float dy = std::sin(angle);
  float hw = rect.width * 0.5f;
  float hh = rect.height * 0.5f;
  // Distance along the ray to the vertical sides, and below to the horizontal ones; the nearer is
  // where it exits. A ray parallel to a pair of sides gets a huge distance so the other pair wins.
  // In a 4 by 2 rect at angle 0, tx is 2 and the point lies on the right side.
  float tx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f;
  float ty = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f;
  float t = std::min(tx, ty);
  return Vector2(c.x + dx * t, c.y + dy * t);
}

}  // namespace

void UiGeometry::Quad(const Rect& rect, const Rect& uv, std::vector<UiVertex>& out) {
  Vector2 bl = rect.min();
  Vector2 tl(rect.xMin(), rect.yMax());
  Vector2 tr = rect.max();
  Vector2 br(rect.xMax(), rect.yMin());
  Triangle(rect, uv, bl, tl, tr, out);
  Triangle(rect, uv, bl, tr, br, out);
}

void UiGeometry::Sliced(const Rect& rect, const Rect& uv, const Vector4& border, const Vector4& uvBorder,
                        std::vector<UiVertex>& out) {
  // Borders are ordered left, bottom, right, top, and uvBorder follows the same order.
  float l = border.x, b = border.y, r = border.z, t = border.w;
  // Shrink the borders together when the rect is too small to hold them.
  if (l + r > rect.width && l + r > 0.0f) {
    // Borders of 20 and 40 in a width of 30 are halved to 10 and 20, which leaves no middle
    // column. The uv borders stay unscaled, so the corner art shrinks rather than being cut.
    float k = rect.width / (l + r);
    l *= k;
    r *= k;
  }
  if (b + t > rect.height && b + t > 0.0f) {
    float k = rect.height / (b + t);
    b *= k;
    t *= k;
  }
  float xs[4] = {rect.xMin(), rect.xMin() + l, rect.xMax() - r, rect.xMax()};
  float ys[4] = {rect.yMin(), rect.yMin() + b, rect.yMax() - t, rect.yMax()};
  float us[4] = {uv.xMin(), uv.xMin() + uvBorder.x, uv.xMax() - uvBorder.z, uv.xMax()};
  float vs[4] = {uv.yMin(), uv.yMin() + uvBorder.y, uv.yMax() - uvBorder.w, uv.yMax()};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      // Skips collapsed cells, such as the middle column after shrinking or the edges of a zero
      // border.
      if (xs[i + 1] - xs[i] <= 0.0f || ys[j + 1] - ys[j] <= 0.0f) continue;
      Rect cell = Rect::MinMaxRect(xs[i], ys[j], xs[i + 1], ys[j + 1]);
      Rect cellUv = Rect::MinMaxRect(us[i], vs[j], us[i + 1], vs[j + 1]);
      Quad(cell, cellUv, out);
    }
  }
}

void UiGeometry::Filled(const Rect& rect, const Rect& uv, FillMethod method, float amount, int origin,
                        bool clockwise, std::vector<UiVertex>& out) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0.0f) return;
  if (method == FillMethod::Radial360) {
    Radial(rect, uv, amount, origin, clockwise, out);
    return;
  }
  Rect part = rect;
  if (method == FillMethod::Horizontal) {
    part.width = rect.width * amount;
    // Origin 1 grows the fill from the right, or from the top below; other values use the left or
    // bottom.
    if (origin == 1) part.x = rect.xMax() - part.width;
  } else {
    part.height = rect.height * amount;
    if (origin == 1) part.y = rect.yMax() - part.height;
  }
  // Takes the uv range from where the part sits in the full rect: a quarter filled from the right
  // shows u from 0.75 to 1 of the range.
  Rect partUv(UvAt(rect, uv, part.min()), Vector2(0.0f, 0.0f));
  Vector2 uvMax = UvAt(rect, uv, part.max());
  partUv.width = uvMax.x - partUv.x;
  partUv.height = uvMax.y - partUv.y;
  Quad(part, partUv, out);
}

void UiGeometry::Radial(const Rect& rect, const Rect& uv, float amount, int origin, bool clockwise,
                        std::vector<UiVertex>& out) {
  static const float starts[4] = {-0.5f * kPi, 0.0f, 0.5f * kPi, kPi};  // bottom, right, top, left
  float start = starts[std::clamp(origin, 0, 3)];
  float dir = clockwise ? -1.0f : 1.0f;
  float sweep = amount * 2.0f * kPi;
  // Sweep positions (0..sweep) where the boundary turns a corner, plus both ends.
  std::vector<float> at{0.0f, sweep};
  float hw = rect.width * 0.5f, hh = rect.height * 0.5f;
  float cornerAngles[4] = {std::atan2(hh, hw), std::atan2(hh, -hw), std::atan2(-hh, -hw), std::atan2(-hh, hw)};
  for (float a : cornerAngles) {
    // Distance travelled from the start to this corner in the sweep direction, wrapped into one
    // turn. In a square swept clockwise from the top, the top-right corner is at pi/4;
    // counter-clockwise it is at 7pi/4. A clockwise half sweep thus passes two corners and yields
    // three triangles.
    float s = std::fmod(dir * (a - start), 2.0f * kPi);
    if (s < 0.0f) s += 2.0f * kPi;
    if (s > 0.0f && s < sweep) at.push_back(s);
  }
  // Corners were added in a fixed order, not in sweep order.
  std::sort(at.begin(), at.end());
  Vector2 centre = rect.center();
  for (size_t i = 0; i + 1 < at.size(); ++i) {
    // Corners of a flat rect can share an angle, which would give an empty triangle.
    if (at[i + 1] - at[i] <= 0.0f) continue;
    Vector2 a = BoundaryPoint(rect, start + dir * at[i]);
    Vector2 b = BoundaryPoint(rect, start + dir * at[i + 1]);
    // Counter-clockwise winding either way.
    if (clockwise) Triangle(rect, uv, centre, b, a, out);
    else Triangle(rect, uv, centre, a, b, out);
  }
}

float UiGeometry::Area(const std::vector<UiVertex>& t) {
  float area = 0.0f;
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    Vector2 a = t[i].position, b = t[i + 1].position, c = t[i + 2].position;
    // Half the cross product of two edges; the absolute value makes winding irrelevant.
    // Overlapping triangles count separately, and leftover vertices short of a full triangle are
    // ignored.
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}

}  // namespace engine
