/*
 * Turns pointer flags and interactability into a state, and the state into a tint on the target
 * graphic. The pointer handlers only set flags; Update then compares the wanted tint with the
 * current fade target and moves towards it. Enabling sets the tint at once, and disabling clears
 * the flags and restores the normal colour.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Time.h"
#include "engine/data/Reflector.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::Reflect(Reflector<Selectable>& r) {
  r.Field("interactable", &Selectable::interactable_);
  r.Field("targetGraphic", &Selectable::targetGraphic_);
  r.Field("transition", &Selectable::transition_);
  r.Field("normalColor", &Selectable::normalColor_);
  r.Field("highlightedColor", &Selectable::highlightedColor_);
  r.Field("pressedColor", &Selectable::pressedColor_);
  r.Field("disabledColor", &Selectable::disabledColor_);
  r.Field("fadeDuration", &Selectable::fadeDuration_);
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::InteractableAt(gameObject()); }

Graphic* Selectable::targetGraphic() const { return targetGraphic_.Get(); }

void Selectable::Awake() {
  // A graphic assigned beforehand is kept.
  if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
}

Selectable::State Selectable::currentState() const {
  // The order sets the priority: disabled hides any pointer state. A held press that leaves the
  // element shows Normal and becomes Pressed again on return.
  if (!IsInteractable()) return State::Disabled;
  if (pointerDown_ && pointerInside_) return State::Pressed;
  if (pointerInside_) return State::Highlighted;
  return State::Normal;
}

Color Selectable::TintFor(State state) const {
  switch (state) {
    case State::Normal: return normalColor_;
    case State::Highlighted: return highlightedColor_;
    case State::Pressed: return pressedColor_;
    case State::Disabled: return disabledColor_;
  }
  return normalColor_;
}

void Selectable::ApplyTint(bool instant) {
  Graphic* g = targetGraphic();
  if (!g || transition_ != SelectableTransition::ColorTint) return;
  Color want = TintFor(currentState());
  if (!tintKnown_ || instant || fadeDuration_ <= 0.0f) {
    g->SetTint(want);
    // Both ends are set so that the next Update sees no change and starts no fade.
    fadeFrom_ = fadeTo_ = want;
    fadeTime_ = fadeDuration_;
    tintKnown_ = true;
    return;
  }
  if (!(want == fadeTo_)) {
    // Starts from the tint shown now, so a fade interrupted halfway doesn't jump.
    fadeFrom_ = g->tint();
    fadeTo_ = want;
    fadeTime_ = 0.0f;
  }
  // Runs in the same call that starts a fade: with 0.1 s and a 0.025 s frame, the first step is
  // already at 0.25.
  fadeTime_ += Time::unscaledDeltaTime();
  float t = fadeDuration_ > 0.0f ? fadeTime_ / fadeDuration_ : 1.0f;
  g->SetTint(Color::Lerp(fadeFrom_, fadeTo_, t));
}

void Selectable::OnEnable() { ApplyTint(true); }

void Selectable::OnDisable() {
  // Otherwise a control disabled during a press would come back pressed.
  pointerDown_ = false;
  pointerInside_ = false;
  if (Graphic* g = targetGraphic(); g && transition_ == SelectableTransition::ColorTint) g->SetTint(normalColor_);
  tintKnown_ = false;
}

void Selectable::Update() { ApplyTint(false); }

void Selectable::OnPointerDown(Vector2) {
  pointerDown_ = true;
  // A press counts as inside even if SetPointerInside has not been called yet.
  pointerInside_ = true;
}

void Selectable::OnPointerDrag(Vector2) {}

// The inside flag stays, so the state drops to Highlighted and not to Normal.
void Selectable::OnPointerUp(Vector2) { pointerDown_ = false; }

}  // namespace engine
