#pragma once

#include "engine/core/ConfiguredEvent.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

// A value between minValue and maxValue shown by a fill rect (its anchors stretch to the
// value) and an optional handle; dragging over the slider sets the value.
class Slider : public Selectable {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  float value() const;
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float normalizedValue() const;
  void SetNormalizedValue(float value);
  float minValue() const { return minValue_; }
  void SetMinValue(float value);
  float maxValue() const { return maxValue_; }
  void SetMaxValue(float value);
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool value);
  Direction direction() const { return direction_; }
  void SetDirection(Direction value);
  RectTransform* fillRect() const { return fillRect_.Get(); }
  void SetFillRect(RectTransform* rect);
  RectTransform* handleRect() const { return handleRect_.Get(); }
  void SetHandleRect(RectTransform* rect);
  ConfiguredEvent<float>& onValueChanged() { return onValueChanged_; }

  // Places the fill and handle for the current value.
  void UpdateVisuals();

  void OnPointerDown(Vector2 screen) override;
  void OnPointerDrag(Vector2 screen) override;
  void OnEnable() override;

  static void Reflect(Reflector<Slider>& r);

 private:
  float ClampValue(float v) const;
  void Set(float v, bool notify);
  void SetFromPointer(Vector2 screen);

  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  bool wholeNumbers_ = false;
  float value_ = 0.0f;
  Direction direction_ = Direction::LeftToRight;
  Ref<RectTransform> fillRect_;
  Ref<RectTransform> handleRect_;
  ConfiguredEvent<float> onValueChanged_;
};

}  // namespace engine
