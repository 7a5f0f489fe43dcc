#pragma once

#include "engine/core/ConfiguredEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A control clicked by a press and a release over it while it is interactable.
class Button : public Selectable {
 public:
  ConfiguredEvent<>& onClick() { return onClick_; }

  // Clicks it from code (as the pointer would, when interactable).
  void Press();
  void OnPointerClick() override { Press(); }

  static void Reflect(Reflector<Button>& r);

 private:
  ConfiguredEvent<> onClick_;
};

}  // namespace engine
