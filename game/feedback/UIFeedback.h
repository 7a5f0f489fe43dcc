#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"

namespace Larkspur {

// The on-screen feedback service; flying icons and texts are made under its object.
class UIFeedback : public engine::Behaviour {
 public:
  static UIFeedback* Instance() { return instance_.Get(); }

  void Awake() override;
  void OnDestroy() override;

  static void Reflect(engine::Reflector<UIFeedback>& r);
  static void ResetStatics();

 private:
  static engine::Ref<UIFeedback> instance_;
};

}  // namespace Larkspur
