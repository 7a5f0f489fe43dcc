/*
 * Reflects the base label's fields, as this class adds none.
 */
#include "engine/ui/RichText.h"

#include "engine/data/Reflector.h"

namespace engine {

void RichText::Reflect(Reflector<RichText>& r) { r.template Base<TextGraphic>(); }

}  // namespace engine
