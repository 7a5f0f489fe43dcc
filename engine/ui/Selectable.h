/*
 * Declares the pointer state and tint settings that UI controls inherit. The UI system feeds in
 * pointer events and the inside flag, currentState derives the state from them on demand, and
 * ApplyTint turns it into a colour each Update. The flags and fade progress are private, so a
 * derived control that overrides a handler or lifecycle method must call the base version to keep
 * them working.
 */
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Graphic.h"

namespace engine {

template <class T>
class Reflector;
class Graphic;

// With None the graphic's tint is never touched, though the state is still tracked.
enum class SelectableTransition { None, ColorTint };

// Base of the UI controls the pointer works: interactable flag, pointer state and a colour
// tint of the target graphic per state (faded over fadeDuration of real time).
class Selectable : public Behaviour {
 public:
  enum class State { Normal, Highlighted, Pressed, Disabled };

  bool interactable() const { return interactable_; }
  // Only stores the flag; the tint follows at the next Update.
  void SetInteractable(bool value) { interactable_ = value; }
  // Interactable here and in every enclosing canvas group.
  bool IsInteractable() const;
  Graphic* targetGraphic() const;
  // The previous graphic keeps the tint it last had.
  void SetTargetGraphic(Graphic* graphic) { targetGraphic_ = graphic; }
  SelectableTransition transition() const { return transition_; }
  void SetTransition(SelectableTransition value) { transition_ = value; }
  Color normalColor() const { return normalColor_; }
  void SetNormalColor(const Color& c) { normalColor_ = c; }
  Color highlightedColor() const { return highlightedColor_; }
  void SetHighlightedColor(const Color& c) { highlightedColor_ = c; }
  Color pressedColor() const { return pressedColor_; }
  void SetPressedColor(const Color& c) { pressedColor_ = c; }
  Color disabledColor() const { return disabledColor_; }
  void SetDisabledColor(const Color& c) { disabledColor_ = c; }
  float fadeDuration() const { return fadeDuration_; }
  void SetFadeDuration(float seconds) { fadeDuration_ = seconds; }

  // Computed afresh on each call, so it can differ from the tint still fading on screen.
  State currentState() const;
  bool isPointerDown() const { return pointerDown_; }

  // Pointer notifications from the UI system (screen pixels).
  virtual void OnPointerDown(Vector2 screen);
  // Does nothing here; a control that follows the pointer overrides it.
  virtual void OnPointerDrag(Vector2 screen);
  virtual void OnPointerUp(Vector2 screen);
  virtual void OnPointerClick() {}
  // Independent of the press flag, so a press can be held while the pointer is outside.
  void SetPointerInside(bool inside) { pointerInside_ = inside; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  static void Reflect(Reflector<Selectable>& r);

 protected:
  Color TintFor(State state) const;
  // Sets the tint at once when instant, or when no tint is known yet; otherwise advances the fade
  // by one frame, so call it once per frame.
  void ApplyTint(bool instant);

  bool interactable_ = true;
  Ref<Graphic> targetGraphic_;
  SelectableTransition transition_ = SelectableTransition::ColorTint;
  Color normalColor_ = Color::white();
  // Tints multiply the graphic's own colour, so white leaves it as it is and 0.96 darkens it
  // slightly.
  Color highlightedColor_ = Color(0.96f, 0.96f, 0.96f, 1.0f);
  Color pressedColor_ = Color(0.78f, 0.78f, 0.78f, 1.0f);
  Color disabledColor_ = Color(0.78f, 0.78f, 0.78f, 0.5f);
  // In seconds; zero or less switches without a fade.
  float fadeDuration_ = 0.1f;

 private:
  bool pointerDown_ = false;
  bool pointerInside_ = false;
  // The ends of the running fade. fadeTo_ also serves to detect that the wanted tint has changed.
  Color fadeFrom_ = Color::white();
  Color fadeTo_ = Color::white();
  float fadeTime_ = 0.0f;
  // False until a tint has been set since the last disable, while the fade values can't be relied
  // on.
  bool tintKnown_ = false;
};

}  // namespace engine
