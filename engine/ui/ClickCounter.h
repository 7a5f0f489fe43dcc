#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

template <class T>
class Reflector;

// Counts calls of Increment (wired to a button's click) and shows the count in a label as
// prefix + count + suffix; optionally fills an image to fillOffset + count * fillStep,
// wrapping round after a full turn.
class ClickCounter : public Behaviour {
 public:
  int count() const { return count_; }
  void SetCount(int value);
  Text* label() const { return label_.Get(); }
  void SetLabel(Text* text) { label_ = text; }

  void Increment();
  void ResetCount() { SetCount(0); }

  void Start() override { Show(); }

  static void Reflect(Reflector<ClickCounter>& r);

 private:
  void Show();

  Ref<Text> label_;
  std::string prefix_;
  std::string suffix_;
  int count_ = 0;
  Ref<Image> fill_;
  float fillStep_ = 0.1f;
  float fillOffset_ = 0.0f;
};

}  // namespace engine
