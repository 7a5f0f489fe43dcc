/*
 * Registers the image only; the objective pointer is not reflected.
 */
#include "game/objective/ObjectiveIcon.h"

namespace Larkspur::Objective {

void ObjectiveIcon::Reflect(engine::Reflector<ObjectiveIcon>& r) { r.Field("image", &ObjectiveIcon::image); }

}  // namespace Larkspur::Objective
