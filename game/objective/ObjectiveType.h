#pragma once

#include "engine/data/Reflector.h"
#include "engine/data/TemplateRef.h"
#include "engine/render/Sprite.h"
#include "game/objective/ObjectiveEnum.h"

namespace Larkspur::Objective {

// How one objective kind is shown: its icon picture or a text-style icon.
struct ObjectiveType {
  ObjectiveEnum objectiveEnum = ObjectiveEnum::Score;
  bool showIcon = true;
  engine::AssetRef<engine::Sprite> objectiveSprite;
  engine::TemplateRef textIconTemplate;

  static void Reflect(engine::Reflector<ObjectiveType>& r);
};

}  // namespace Larkspur::Objective
