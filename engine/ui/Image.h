#pragma once

#include <memory>
#include <vector>

#include "engine/data/AssetRef.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

// A sprite (or a plain colour without one) filling the element's rect: stretched (Simple),
// nine-sliced by the sprite's border (Sliced), or partly filled (Filled) horizontally,
// vertically or radially by fillAmount.
class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };

  const Sprite* sprite() const { return direct_ ? direct_.get() : sprite_.get(); }
  void SetSprite(std::shared_ptr<Sprite> sprite);
  void SetSprite(const AssetRef<Sprite>& sprite);
  Type type() const { return type_; }
  void SetType(Type value) { type_ = value; }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod value) { fillMethod_ = value; }
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float value);
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int value) { fillOrigin_ = value; }
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool value) { fillClockwise_ = value; }
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool value) { preserveAspect_ = value; }
  float pixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier_; }
  void SetPixelsPerUnitMultiplier(float value) { pixelsPerUnitMultiplier_ = value; }

  // Sizes the rect to the sprite's pixel size.
  void SetNativeSize();

  // The shape in local coordinates, before mapping to the screen.
  void BuildGeometry(std::vector<UiVertex>& out);
  void Populate(UiMesh& mesh, const UiSpace& space, float alpha) override;

  static void Reflect(Reflector<Image>& r);

 private:
  Rect DrawRect();

  AssetRef<Sprite> sprite_;
  std::shared_ptr<Sprite> direct_;  // a sprite set by code rather than by path
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  float fillAmount_ = 1.0f;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  bool preserveAspect_ = false;
  float pixelsPerUnitMultiplier_ = 1.0f;
  std::vector<UiVertex> scratch_;
};

}  // namespace engine
