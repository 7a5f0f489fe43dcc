/*
 * Registers Text for reflection, adding nothing to its TextGraphic base.
 */
#include "engine/ui/Text.h"

#include "engine/data/Reflector.h"

namespace engine {

void Text::Reflect(Reflector<Text>& r) { r.template Base<TextGraphic>(); }

}  // namespace engine
