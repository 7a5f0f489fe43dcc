#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "game/objective/ObjectiveIconPanel.h"

namespace Larkspur::Objective {

// The objective banner shown during play; its icon panel is found among its children
// when the banner is created.
class ObjectiveBanner : public engine::Behaviour {
 public:
  engine::Ref<ObjectiveIconPanel> iconPanel;

  void Awake() override;

  static void Reflect(engine::Reflector<ObjectiveBanner>& r);
};

}  // namespace Larkspur::Objective
