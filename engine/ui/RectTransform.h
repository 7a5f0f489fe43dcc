#pragma once

#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/tween/AnchoredTarget.h"

namespace engine {

template <class T>
class Reflector;

// The rectangle of a UI element, next to its Transform. Anchors are fractions of the parent's
// rect; the pivot is a fraction of this rect; the anchored position is the pivot's offset from
// the anchor reference point. The Transform's local position stays the truth (code may move
// the Transform directly, e.g. to screen pixels on an overlay canvas); the anchored position
// is read back from it, and kept when the parent's rect changes size.
class RectTransform : public Behaviour, public AnchoredTarget {
 public:
  enum class Axis { Horizontal, Vertical };

  Vector2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(const Vector2& value);
  Vector2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(const Vector2& value);
  Vector2 pivot() const { return pivot_; }
  void SetPivot(const Vector2& value);
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(const Vector2& value);
  Vector2 anchoredPosition() const override;
  void SetAnchoredPosition(const Vector2& value) override;
  // Sets the rect's size along one axis, whatever the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // The rect in this element's local space (origin at the pivot).
  Rect rect() const;
  // Corners in world space (screen pixels on an overlay canvas): bottom-left, top-left,
  // top-right, bottom-right.
  std::array<Vector3, 4> GetWorldCorners() const;
  void GetWorldCorners(Vector3 corners[4]) const;
  // The axis-aligned screen rectangle around the world corners.
  Rect worldRect() const;
  // True when the screen point lies inside the rect (any rotation or scale).
  bool Contains(const Vector2& screenPoint) const;

  // The parent's RectTransform, or null.
  RectTransform* parentRect() const;
  // Moves the element so its anchored position survives a change of the parent's rect.
  void SyncWithParent();

  void Awake() override;

  static void Reflect(Reflector<RectTransform>& r);

 private:
  Vector2 AnchorReference() const;
  void ApplyAnchoredPosition(const Vector2& value);
  void SyncChildren();
  void Remember();

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100.0f, 100.0f};
  Vector2 pendingAnchored_{};
  bool pending_ = false;
  // The anchor reference and parent when the position was last placed.
  Vector2 lastReference_{};
  const Transform* lastParent_ = nullptr;
  bool placed_ = false;
};

}  // namespace engine
