/*
 * Registers the four display fields of an objective kind; GetObjectiveType finds the records by
 * their objectiveEnum value.
 */
#include "game/objective/ObjectiveType.h"

namespace Larkspur::Objective {

void ObjectiveType::Reflect(engine::Reflector<ObjectiveType>& r) {
  r.Field("objectiveEnum", &ObjectiveType::objectiveEnum);
  r.Field("showIcon", &ObjectiveType::showIcon);
  r.Field("objectiveSprite", &ObjectiveType::objectiveSprite);
  r.Field("textIconTemplate", &ObjectiveType::textIconTemplate);
}

}  // namespace Larkspur::Objective
