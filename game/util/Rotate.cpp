/*
 * Adds speed times frame time to one Euler angle, so the turning rate is independent of frame
 * rate: 10 at 60 fps adds about 0.167 degrees per frame.
 */
#include "game/util/Rotate.h"

#include "engine/core/Time.h"

namespace Oxbow::Core {

void Rotate::Reflect(engine::Reflector<Rotate>& r) {
  r.Field("RotationSpeed", &Rotate::RotationSpeed);
  r.Field("Way", &Rotate::Way);
}

void Rotate::Update() {
  float angle = RotationSpeed * engine::Time::deltaTime();
  // A value other than AroundX or AroundY falls through to z.
  engine::Vector3 euler = Way == WhichWayToRotate::AroundX   ? engine::Vector3(angle, 0, 0)
                          : Way == WhichWayToRotate::AroundY ? engine::Vector3(0, angle, 0)
                                                             : engine::Vector3(0, 0, angle);
  transform().Rotate(euler, true);
}

}  // namespace Oxbow::Core
