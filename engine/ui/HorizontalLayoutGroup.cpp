/*
 * Measures the children first, since the start of the row depends on their total width, then
 * places them from left to right. Widths share one running x, while each child's y is worked out
 * separately.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/data/Reflector.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void HorizontalLayoutGroup::Reflect(Reflector<HorizontalLayoutGroup>& r) {
  r.template Base<LayoutGroup>();
  r.Field("spacing", &HorizontalLayoutGroup::spacing_);
  r.Field("childControlWidth", &HorizontalLayoutGroup::childControlWidth_);
  r.Field("childControlHeight", &HorizontalLayoutGroup::childControlHeight_);
  r.Field("childForceExpandWidth", &HorizontalLayoutGroup::childForceExpandWidth_);
  r.Field("childForceExpandHeight", &HorizontalLayoutGroup::childForceExpandHeight_);
}

void HorizontalLayoutGroup::SetLayout() {
  std::vector<RectTransform*> children = LayoutChildren();
  if (children.empty()) return;
  Vector2 inner = InnerSize();
  float n = static_cast<float>(children.size());
  // Three children in 320 with spacing 10 get (320 - 20) / 3 = 100 each.
  float evenWidth = (inner.x - spacing_ * (n - 1.0f)) / n;
  std::vector<Vector2> sizes;
  float total = spacing_ * (n - 1.0f);
  float tallest = 0.0f;
  for (RectTransform* c : children) {
    Vector2 s = c->rect().size();
    // Both flags are needed to resize an axis; with either one off the child keeps its current
    // size there.
    if (childControlWidth_ && childForceExpandWidth_) s.x = evenWidth;
    if (childControlHeight_ && childForceExpandHeight_) s.y = inner.y;
    sizes.push_back(s);
    total += s.x;
    tallest = s.y > tallest ? s.y : tallest;
  }
  // Only x is taken from this; y is found per child below.
  Vector2 start = AlignedStart(Vector2(total, tallest));
  float x = start.x;
  // The alignment value counts three columns per row, so dividing by 3 gives 0, 1 or 2, which puts
  // none, half or all of the spare height above the child.
  int row = static_cast<int>(childAlignment()) / 3;
  for (size_t i = 0; i < children.size(); ++i) {
    // Each child is aligned vertically on its own within the row.
    float y = static_cast<float>(padding().top) + (inner.y - sizes[i].y) * (row * 0.5f);
    Place(*children[i], x, y, sizes[i].x, sizes[i].y);
    x += sizes[i].x + spacing_;
  }
}

}  // namespace engine
