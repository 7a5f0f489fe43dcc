#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"

namespace engine {

template <class T>
class Reflector;
class Camera;
class RectTransform;
class UiMesh;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

// The root of a UI hierarchy. On a screen overlay the canvas covers the screen: its rect is
// the screen size divided by the scale factor, which scales the reference resolution to the
// screen (blending width and height matching by matchWidthOrHeight), so positions inside
// are in reference units and world positions are screen pixels. A world-space canvas is
// drawn through the main camera. Canvases draw in ascending sortingOrder.
class Canvas : public Behaviour {
 public:
  RenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode mode) { renderMode_ = mode; }
  Vector2 referenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(const Vector2& value) { referenceResolution_ = value; }
  float matchWidthOrHeight() const { return matchWidthOrHeight_; }
  void SetMatchWidthOrHeight(float value) { matchWidthOrHeight_ = value; }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int value) { sortingOrder_ = value; }
  // Screen pixels per canvas unit.
  float scaleFactor() const;
  bool isRootCanvas() const;

  RectTransform& rectTransform();
  // Fits a root overlay canvas to the current screen; runs before every layout and draw.
  void UpdateScreenFit();
  // The camera a world-space canvas is seen through (null on an overlay).
  const Camera* camera() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(Reflector<Canvas>& r);

 private:
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  Vector2 referenceResolution_{1080.0f, 1920.0f};
  float matchWidthOrHeight_ = 0.5f;
  int sortingOrder_ = 0;
};

}  // namespace engine
