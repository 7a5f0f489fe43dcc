/*
 * Publishes the click event and Press to reflection; Press fires the event only while active,
 * enabled and interactable.
 */
#include "engine/ui/Button.h"

#include "engine/data/Reflector.h"

namespace engine {

void Button::Reflect(Reflector<Button>& r) {
  r.template Base<Selectable>();
  r.Field("onClick", &Button::onClick_);
  r.Method("Press", &Button::Press);
}

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick_.Invoke();
}

}  // namespace engine
