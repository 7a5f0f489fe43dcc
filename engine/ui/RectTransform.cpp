/*
 * Derives an element's rect from its parent's rect, its anchors and sizeDelta, and converts
 * between anchored and local positions. Only the local position is stored for good, so each setter
 * that alters the rect reads the anchored position first, changes its field, writes the position
 * back and then updates the children. The last anchor reference and parent are remembered so that
 * SyncWithParent can tell a resized parent from a new one.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <limits>

#include "engine/data/Reflector.h"

namespace engine {

void RectTransform::Reflect(Reflector<RectTransform>& r) {
  r.Field("anchorMin", &RectTransform::anchorMin_);
  r.Field("anchorMax", &RectTransform::anchorMax_);
  r.Field("pivot", &RectTransform::pivot_);
  r.Field("sizeDelta", &RectTransform::sizeDelta_);
  // A property, not a field, because the value is computed and setting it must move the Transform.
  r.Property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition);
}

RectTransform* RectTransform::parentRect() const {
  Transform* p = transform().parent();
  return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::rect() const {
  Vector2 parentSize;
  // Recurses up the chain of parents on each call; nothing is cached, so the result follows a
  // parent's change at once.
  if (RectTransform* p = parentRect()) parentSize = p->rect().size();
  // Anchors 0 to 1 in a 400 wide parent with sizeDelta -20 give a width of 380. With equal anchors
  // the size is sizeDelta alone.
  Vector2 size = Vector2::Scale(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
  return Rect(-Vector2::Scale(pivot_, size), size);
}

Vector2 RectTransform::AnchorReference() const {
  RectTransform* p = parentRect();
  if (!p) return Vector2::zero();
  Rect pr = p->rect();
  // The pivot picks the point between the anchors: anchors 0.25 and 0.75 with pivot 0.5 give 0.5
  // of the parent's rect.
  Vector2 anchor = anchorMin_ + Vector2::Scale(pivot_, anchorMax_ - anchorMin_);
  return pr.min() + Vector2::Scale(pr.size(), anchor);
}

Vector2 RectTransform::anchoredPosition() const {
  Vector3 lp = transform().localPosition();
  return Vector2(lp.x, lp.y) - AnchorReference();
}

void RectTransform::ApplyAnchoredPosition(const Vector2& value) {
  Vector2 ref = AnchorReference();
  Vector3 lp = transform().localPosition();
  transform().SetLocalPosition(Vector3(ref.x + value.x, ref.y + value.y, lp.z));
  // Recording the reference used here keeps SyncWithParent from applying the same shift again.
  lastReference_ = ref;
  lastParent_ = transform().parent();
  placed_ = true;
}

void RectTransform::SetAnchoredPosition(const Vector2& value) {
  ApplyAnchoredPosition(value);
  // Scene data sets this before the hierarchy is complete; place it again on waking.
  pending_ = !hasAwoken();
  // Kept as given, because the position read back later would change if the parent's rect did.
  pendingAnchored_ = value;
}

void RectTransform::Awake() {
  if (pending_) ApplyAnchoredPosition(pendingAnchored_);
  else Remember();
  pending_ = false;
}

void RectTransform::Remember() {
  lastReference_ = AnchorReference();
  lastParent_ = transform().parent();
  placed_ = true;
}

void RectTransform::SyncWithParent() {
  if (!placed_ || lastParent_ != transform().parent()) {
    // New parent: the element stays where it is and its anchored position follows.
    Remember();
    return;
  }
  Vector2 ref = AnchorReference();
  // Moves by the change in reference only, so direct moves of the Transform survive. If a centred
  // parent grows from 400 to 600, a left anchor goes from -200 to -300 and a child at -150 moves
  // to -250, still 50 from the anchor.
  if (ref != lastReference_) {
    Vector3 lp = transform().localPosition();
    transform().SetLocalPosition(Vector3(lp.x + ref.x - lastReference_.x, lp.y + ref.y - lastReference_.y, lp.z));
    lastReference_ = ref;
  }
}

void RectTransform::SyncChildren() {
  for (Transform* child : transform().children()) {
    if (auto* rt = child->gameObject().GetComponent<RectTransform>()) {
      // The child must come first, though its own children depend on its rect and not its
      // position. The walk ends at a child without a RectTransform, as parentRect looks just one
      // level up.
      rt->SyncWithParent();
      rt->SyncChildren();
    }
  }
}

void RectTransform::SetAnchorMin(const Vector2& value) {
  if (value == anchorMin_) return;
  // Must be read before the field changes, since the anchor reference depends on it; afterwards it
  // would give a different offset.
  Vector2 ap = anchoredPosition();
  anchorMin_ = value;
  ApplyAnchoredPosition(ap);
  SyncChildren();
}

void RectTransform::SetAnchorMax(const Vector2& value) {
  if (value == anchorMax_) return;
  Vector2 ap = anchoredPosition();
  anchorMax_ = value;
  ApplyAnchoredPosition(ap);
  SyncChildren();
}

void RectTransform::SetPivot(const Vector2& value) {
  if (value == pivot_) return;
  Vector2 ap = anchoredPosition();
  pivot_ = value;
  ApplyAnchoredPosition(ap);
  // The size is unchanged, but the rect shifts around the pivot, and the children's anchor
  // references shift with it.
  SyncChildren();
}

void RectTransform::SetSizeDelta(const Vector2& value) {
  if (value == sizeDelta_) return;
  Vector2 ap = anchoredPosition();
  sizeDelta_ = value;
  ApplyAnchoredPosition(ap);
  SyncChildren();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  Vector2 parentSize;
  if (RectTransform* p = parentRect()) parentSize = p->rect().size();
  Vector2 d = sizeDelta_;
  int i = axis == Axis::Horizontal ? 0 : 1;
  // The inverse of the size formula in rect(): a width of 380 in a 400 wide parent with anchors 0
  // to 1 needs -20.
  d[i] = size - parentSize[i] * (anchorMax_[i] - anchorMin_[i]);
  SetSizeDelta(d);
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  Rect r = rect();
  const Transform& t = transform();
  return {t.TransformPoint(Vector3(r.xMin(), r.yMin(), 0.0f)), t.TransformPoint(Vector3(r.xMin(), r.yMax(), 0.0f)),
          t.TransformPoint(Vector3(r.xMax(), r.yMax(), 0.0f)), t.TransformPoint(Vector3(r.xMax(), r.yMin(), 0.0f))};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
  auto c = GetWorldCorners();
  std::copy(c.begin(), c.end(), corners);
}

Rect RectTransform::worldRect() const {
  auto c = GetWorldCorners();
  // Starting from opposite infinities lets the first corner set both bounds, even when all
  // coordinates are negative.
  float inf = std::numeric_limits<float>::infinity();
  Vector2 lo(inf, inf);
  Vector2 hi(-inf, -inf);
  for (const Vector3& p : c) {
    lo = Vector2::Min(lo, Vector2(p.x, p.y));
    hi = Vector2::Max(hi, Vector2(p.x, p.y));
  }
  return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

bool RectTransform::Contains(const Vector2& screenPoint) const {
  // Testing in local space makes rotation and scale drop out. The element's own world z is used
  // because the screen point has no depth.
  Vector3 local = transform().InverseTransformPoint(Vector3(screenPoint.x, screenPoint.y, transform().position().z));
  Rect r = rect();
  // Closed on all edges, so a press on the border of a button still counts.
  return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace engine
