#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "engine/ui/Image.h"
#include "game/objective/LevelObjective.h"

namespace Larkspur::Objective {

// One icon of the objective banner: the objective it shows and the kind's picture.
class ObjectiveIcon : public engine::Behaviour {
 public:
  std::shared_ptr<LevelObjective> objective;
  engine::Ref<engine::Image> image;

  static void Reflect(engine::Reflector<ObjectiveIcon>& r);
};

}  // namespace Larkspur::Objective
