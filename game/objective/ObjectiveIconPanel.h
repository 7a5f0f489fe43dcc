#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "game/objective/ObjectiveIcon.h"

namespace Larkspur::Objective {

// The row of objective icons on the banner, in objective order.
class ObjectiveIconPanel : public engine::Behaviour {
 public:
  std::vector<engine::Ref<ObjectiveIcon>> objectiveIcons;

  static void Reflect(engine::Reflector<ObjectiveIconPanel>& r);
};

}  // namespace Larkspur::Objective
