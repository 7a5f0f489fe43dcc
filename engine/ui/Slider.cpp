/*
 * Turns a number in a configurable range into anchor positions for a fill and a handle, and turns
 * pointer positions back into that number. The setters for the value, its limits and rounding meet
 * in Set, which clamps, stores, redraws and then may raise the change event. Pointer input runs
 * the other way: screen point, track-local point, 0..1 fraction, value. Drawing and pointer code
 * both derive axis and reversal from the direction, so they must stay inverses of each other.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/data/Reflector.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::Reflect(Reflector<Slider>& r) {
  r.template Base<Selectable>();
  r.Field("minValue", &Slider::minValue_);
  r.Field("maxValue", &Slider::maxValue_);
  r.Field("wholeNumbers", &Slider::wholeNumbers_);
  r.Field("value", &Slider::value_);
  r.Field("direction", &Slider::direction_);
  r.Field("fillRect", &Slider::fillRect_);
  r.Field("handleRect", &Slider::handleRect_);
  r.Field("onValueChanged", &Slider::onValueChanged_);
  r.Method("SetValue", &Slider::SetValue);
}

float Slider::ClampValue(float v) const {
  float lo = std::min(minValue_, maxValue_);
  float hi = std::max(minValue_, maxValue_);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers_) v = std::round(v);
  return v;
}

// Clamps on read too, so value_ may hold a number that has not passed through Set.
float Slider::value() const { return ClampValue(value_); }

void Slider::Set(float v, bool notify) {
  float next = ClampValue(v);
  bool changed = next != value_;
  value_ = next;
  // Reads value_ back through normalizedValue(), so it must follow the store; the event comes last
  // so listeners see the new state.
  UpdateVisuals();
  if (changed && notify) onValueChanged_.Invoke(next);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
  // Equal limits leave no range to divide by.
  if (Mathf::Approximately(minValue_, maxValue_)) return 0.0f;
  return Mathf::InverseLerp(minValue_, maxValue_, value());
}

void Slider::SetNormalizedValue(float v) { SetValue(Mathf::Lerp(minValue_, maxValue_, v)); }

void Slider::SetMinValue(float v) {
  if (v == minValue_) return;
  minValue_ = v;
  // Re-clamps against the new limit: value 0.2 with the minimum raised to 0.5 becomes 0.5 and
  // notifies, while 0.7 stays silent.
  Set(value_, true);
}

void Slider::SetMaxValue(float v) {
  if (v == maxValue_) return;
  maxValue_ = v;
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool v) {
  if (v == wholeNumbers_) return;
  wholeNumbers_ = v;
  Set(value_, true);
}

void Slider::SetDirection(Direction v) {
  direction_ = v;
  UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
  fillRect_ = rect;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
  handleRect_ = rect;
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  float n = normalizedValue();
  bool vertical = direction_ == Direction::BottomToTop || direction_ == Direction::TopToBottom;
  bool reversed = direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
  int axis = vertical ? 1 : 0;
  if (RectTransform* fill = fillRect_.Get()) {
    Vector2 lo = Vector2::zero();
    Vector2 hi = Vector2::one();
    // With n = 0.25 a reversed fill spans 0.75 to 1, otherwise 0 to 0.25; the other axis stays
    // fully stretched.
    if (reversed) lo[axis] = 1.0f - n;
    else hi[axis] = n;
    fill->SetAnchorMin(lo);
    fill->SetAnchorMax(hi);
  }
  if (RectTransform* handle = handleRect_.Get()) {
    Vector2 lo = Vector2::zero();
    Vector2 hi = Vector2::one();
    // Equal anchors pin the handle to a point on this axis.
    lo[axis] = hi[axis] = reversed ? 1.0f - n : n;
    handle->SetAnchorMin(lo);
    handle->SetAnchorMax(hi);
  }
}

void Slider::SetFromPointer(Vector2 screen) {
  // The track is the fill's parent (the fill area), else the slider itself.
  RectTransform* track = fillRect_ ? fillRect_->parentRect() : nullptr;
  if (!track && handleRect_) track = handleRect_->parentRect();
  if (!track) track = GetComponent<RectTransform>();
  if (!track) return;
  Vector3 local = track->transform().InverseTransformPoint(Vector3(screen.x, screen.y, 0.0f));
  Rect r = track->rect();
  bool vertical = direction_ == Direction::BottomToTop || direction_ == Direction::TopToBottom;
  bool reversed = direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
  float t = vertical ? (r.height > 0.0f ? (local.y - r.yMin()) / r.height : 0.0f)
                     : (r.width > 0.0f ? (local.x - r.xMin()) / r.width : 0.0f);
  t = Mathf::Clamp01(t);
  // Mirrors the fraction just as UpdateVisuals does, so the handle lands under the pointer.
  SetNormalizedValue(reversed ? 1.0f - t : t);
}

void Slider::OnPointerDown(Vector2 screen) {
  Selectable::OnPointerDown(screen);
  if (IsInteractable()) SetFromPointer(screen);
}

void Slider::OnPointerDrag(Vector2 screen) {
  if (IsInteractable()) SetFromPointer(screen);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  // Reflection binds value_ itself, not its setter, so the range is enforced here, without an
  // event.
  value_ = ClampValue(value_);
  UpdateVisuals();
}

}  // namespace engine
