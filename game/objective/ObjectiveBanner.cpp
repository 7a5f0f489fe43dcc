/*
 * Awake caches the child icon panel, so Reflect registers no field for it.
 */
#include "game/objective/ObjectiveBanner.h"

namespace Larkspur::Objective {

void ObjectiveBanner::Reflect(engine::Reflector<ObjectiveBanner>&) {}

void ObjectiveBanner::Awake() { iconPanel = GetComponentInChildren<ObjectiveIconPanel>(true); }

}  // namespace Larkspur::Objective
