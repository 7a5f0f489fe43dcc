#pragma once

#include "engine/ui/TextGraphic.h"

namespace engine {

// A plain text label: every character is shown as written.
class Text : public TextGraphic {
 public:
  bool supportRichText() const override { return false; }
  static void Reflect(Reflector<Text>& r);
};

}  // namespace engine
