/*
 * Fits a root overlay canvas to the screen and works out how many pixels one canvas unit covers.
 * UpdateScreenFit takes that factor from scaleFactor and derives the transform's scale and the
 * rect's size from it, while a nested canvas passes the question up to the canvas above. Enabling
 * and disabling add the canvas to the UI system and remove it, if there is one.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Screen.h"
#include "engine/data/Reflector.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Canvas::Reflect(Reflector<Canvas>& r) {
  r.Field("renderMode", &Canvas::renderMode_);
  r.Field("referenceResolution", &Canvas::referenceResolution_);
  r.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight_);
  r.Field("sortingOrder", &Canvas::sortingOrder_);
}

bool Canvas::isRootCanvas() const {
  Transform* p = transform().parent();
  return !p || !p->gameObject().GetComponentInParent<Canvas>();
}

float Canvas::scaleFactor() const {
  // Not being a root means that a parent and a canvas above it were both found, so neither pointer
  // is tested again.
  if (!isRootCanvas()) return transform().parent()->gameObject().GetComponentInParent<Canvas>()->scaleFactor();
  if (renderMode_ == RenderMode::WorldSpace) return 1.0f;
  // Guards the divisions and logarithms below against a zero or negative reference size.
  if (referenceResolution_.x <= 0.0f || referenceResolution_.y <= 0.0f) return 1.0f;
  // Blend in log space, so a screen twice as wide and half as high scales by 1 at 0.5.
  float w = std::log2(static_cast<float>(Screen::width()) / referenceResolution_.x);
  float h = std::log2(static_cast<float>(Screen::height()) / referenceResolution_.y);
  float m = matchWidthOrHeight_ < 0.0f ? 0.0f : (matchWidthOrHeight_ > 1.0f ? 1.0f : matchWidthOrHeight_);
  // With a 1080x1920 reference, a 2160x1920 screen gives w = 1 and h = 0: m = 0 yields 2, m = 1
  // yields 1, and m = 0.5 about 1.41.
  return std::pow(2.0f, w + (h - w) * m);
}

RectTransform& Canvas::rectTransform() {
  RectTransform* rt = GetComponent<RectTransform>();
  return rt ? *rt : *gameObject().AddComponent<RectTransform>();
}

const Camera* Canvas::camera() const { return renderMode_ == RenderMode::WorldSpace ? Camera::main() : nullptr; }

void Canvas::UpdateScreenFit() {
  if (renderMode_ != RenderMode::ScreenSpaceOverlay || !isRootCanvas()) return;
  RectTransform& rt = rectTransform();
  float s = scaleFactor();
  Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  Transform& t = transform();
  Vector3 parentScale = t.parent() ? t.parent()->lossyScale() : Vector3(1.0f, 1.0f, 1.0f);
  // Cancels the parent's scale so that the world scale comes out as s: with s = 2 under a parent
  // scaled by 4, the local scale is 0.5.
  Vector3 want(s / parentScale.x, s / parentScale.y, s / parentScale.z);
  if (!(t.localScale() == want)) t.SetLocalScale(want);
  t.SetRotation(Quaternion::identity());
  // The pivot is set to the middle below, so the canvas sits at half the screen size: (540, 960)
  // on a 1080x1920 screen.
  t.SetPosition(Vector3(screen.x * 0.5f, screen.y * 0.5f, 0.0f));
  rt.SetAnchorMin(Vector2::zero());
  rt.SetAnchorMax(Vector2::zero());
  rt.SetPivot(Vector2(0.5f, 0.5f));
  // Children keep their anchored positions when the screen changes size.
  rt.SetSizeDelta(screen / s);
}

void Canvas::Awake() { UpdateScreenFit(); }

void Canvas::OnEnable() {
  if (UiSystem* ui = UiSystem::Get()) ui->AddCanvas(this);
}

void Canvas::OnDisable() {
  if (UiSystem* ui = UiSystem::Get()) ui->RemoveCanvas(this);
}

}  // namespace engine
