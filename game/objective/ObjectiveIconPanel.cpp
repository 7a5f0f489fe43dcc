/*
 * Registers no fields, so objectiveIcons is not reflected.
 */
#include "game/objective/ObjectiveIconPanel.h"

namespace Larkspur::Objective {

void ObjectiveIconPanel::Reflect(engine::Reflector<ObjectiveIconPanel>&) {}

}  // namespace Larkspur::Objective
