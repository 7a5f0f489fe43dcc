#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"
#include "engine/ui/TextLayout.h"

namespace engine {

template <class T>
class Reflector;
class RectTransform;

// Space kept free inside a layout group's rect.
struct RectOffset {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
  static void Reflect(Reflector<RectOffset>& r);
};

// Base of the groups that place their active children. Children are anchored and pivoted
// at the group's top-left corner and moved to their slots; the UI system lays groups out
// before every draw, and SetLayout does it at once.
class LayoutGroup : public Behaviour {
 public:
  RectOffset padding() const { return padding_; }
  void SetPadding(const RectOffset& value) { padding_ = value; }
  TextAnchor childAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAnchor value) { childAlignment_ = value; }

  // Places the children now.
  virtual void SetLayout() = 0;

  static void Reflect(Reflector<LayoutGroup>& r);

 protected:
  // The children that take part: active, with a RectTransform, in sibling order.
  std::vector<RectTransform*> LayoutChildren() const;
  // Puts a child's rect with its top-left corner x right of and y below the group's
  // top-left corner, in the group's units.
  void Place(RectTransform& child, float x, float y, float width, float height) const;
  // Offset of a block of the given size inside the padded area, by childAlignment.
  Vector2 AlignedStart(Vector2 block) const;
  Vector2 InnerSize() const;

  RectOffset padding_;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;
};

}  // namespace engine
