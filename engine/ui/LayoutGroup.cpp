/*
 * Gives layout groups their shared steps: collect the children, measure the padded area, align a
 * block in it and place each child. Derived groups compute slots with x to the right and y
 * downwards from the top-left corner, and Place converts these to anchored positions, where y
 * points up.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/data/Reflector.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RectOffset::Reflect(Reflector<RectOffset>& r) {
  r.Field("left", &RectOffset::left);
  r.Field("right", &RectOffset::right);
  r.Field("top", &RectOffset::top);
  r.Field("bottom", &RectOffset::bottom);
}

void LayoutGroup::Reflect(Reflector<LayoutGroup>& r) {
  r.Field("padding", &LayoutGroup::padding_);
  r.Field("childAlignment", &LayoutGroup::childAlignment_);
  r.Method("SetLayout", &LayoutGroup::SetLayout);
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  for (Transform* child : transform().children()) {
    // Tests the child's own flag, so a group under an inactive parent still lays out its children.
    if (!child->gameObject().activeSelf()) continue;
    if (auto* rt = child->gameObject().GetComponent<RectTransform>()) out.push_back(rt);
  }
  return out;
}

Vector2 LayoutGroup::InnerSize() const {
  auto* rt = GetComponent<RectTransform>();
  Vector2 size = rt ? rt->rect().size() : Vector2::zero();
  // Padding larger than the rect makes this negative; it is not clamped.
  return Vector2(size.x - static_cast<float>(padding_.left + padding_.right),
                 size.y - static_cast<float>(padding_.top + padding_.bottom));
}

Vector2 LayoutGroup::AlignedStart(Vector2 block) const {
  Vector2 inner = InnerSize();
  // Value 5 splits into column 2 and row 1, so all the spare width goes to the left and half the
  // spare height above. A block larger than the area gives negative spare space and spills over
  // the edges.
  int col = static_cast<int>(childAlignment_) % 3;
  int row = static_cast<int>(childAlignment_) / 3;
  float fx = col * 0.5f;
  float fy = row * 0.5f;
  return Vector2(static_cast<float>(padding_.left) + (inner.x - block.x) * fx,
                 static_cast<float>(padding_.top) + (inner.y - block.y) * fy);
}

void LayoutGroup::Place(RectTransform& child, float x, float y, float width, float height) const {
  child.SetAnchorMin(Vector2(0.0f, 1.0f));
  child.SetAnchorMax(Vector2(0.0f, 1.0f));
  child.SetSizeDelta(Vector2(width, height));
  Vector2 pivot = child.pivot();
  // The anchored position locates the pivot, which the child keeps, so the pivot's distance from
  // the top-left corner is added. A 100 x 40 child at x 10, y 20 with a centred pivot gets (60,
  // -40).
  child.SetAnchoredPosition(Vector2(x + pivot.x * width, -y - (1.0f - pivot.y) * height));
}

}  // namespace engine
