#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Places its children side by side from left to right, `spacing` apart. With
// childControlWidth/Height the group sets their sizes (shared out evenly when forced to
// expand); otherwise each keeps its own size.
class HorizontalLayoutGroup : public LayoutGroup {
 public:
  float spacing() const { return spacing_; }
  void SetSpacing(float value) { spacing_ = value; }
  bool childControlWidth() const { return childControlWidth_; }
  void SetChildControlWidth(bool value) { childControlWidth_ = value; }
  bool childControlHeight() const { return childControlHeight_; }
  void SetChildControlHeight(bool value) { childControlHeight_ = value; }
  bool childForceExpandWidth() const { return childForceExpandWidth_; }
  void SetChildForceExpandWidth(bool value) { childForceExpandWidth_ = value; }
  bool childForceExpandHeight() const { return childForceExpandHeight_; }
  void SetChildForceExpandHeight(bool value) { childForceExpandHeight_ = value; }

  void SetLayout() override;

  static void Reflect(Reflector<HorizontalLayoutGroup>& r);

 private:
  float spacing_ = 0.0f;
  bool childControlWidth_ = false;
  bool childControlHeight_ = false;
  bool childForceExpandWidth_ = false;
  bool childForceExpandHeight_ = false;
};

}  // namespace engine
