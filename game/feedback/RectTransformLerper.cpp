/*
 * Exposes the image and target references to scene data; the arrival event is not registered.
 */
#include "game/feedback/RectTransformLerper.h"

namespace Larkspur::UI {

void RectTransformLerper::Reflect(engine::Reflector<RectTransformLerper>& r) {
  r.Field("image", &RectTransformLerper::image);
  r.Field("targetTransform", &RectTransformLerper::targetTransform);
}

}  // namespace Larkspur::UI
