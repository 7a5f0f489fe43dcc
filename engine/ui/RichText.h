#pragma once

#include "engine/ui/TextGraphic.h"

namespace engine {

// A text label that reads simple tags: <b>bold</b>, <color=#rrggbb>colour</color> (also
// #rrggbbaa and common colour names), <size=n>size</size>. Unknown tags are shown as text.
class RichText : public TextGraphic {
 public:
  bool supportRichText() const override { return true; }
  static void Reflect(Reflector<RichText>& r);
};

}  // namespace engine
