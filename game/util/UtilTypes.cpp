/*
 * Ties the scene utility types to the string names under which reflection knows them. One call
 * registers an enum, a nested record and then the components; the enum and the record come before
 * the components whose fields use them. A new utility needs its include and its own line here.
 */
#include "game/util/UtilTypes.h"

#include "engine/data/Reflector.h"
#include "game/util/ColorLerp.h"
#include "game/util/ContinuousRotate.h"
#include "game/util/FollowTransform.h"
#include "game/util/FreezeRelativeGlobalTransform.h"
#include "game/util/LockGlobalPosition.h"
#include "game/util/LockGlobalSize.h"
#include "game/util/LockRotation.h"
#include "game/util/MatchPhysicsStepWithTimeScale.h"
#include "game/util/PlayAnimationOnStart.h"
#include "game/util/Rotate.h"
#include "game/util/ScrollMaterial.h"
#include "game/util/SelfDestruct.h"
#include "game/util/SetMaterialTiling.h"
#include "game/util/SetTransformOnStart.h"
#include "game/util/TimeScaleLerper.h"
#include "game/util/TransformLerper.h"
#include "game/util/TranslatePosition.h"
#include "game/util/UnparentChildrenOnStart.h"

void RegisterUtilTypes() {
  using engine::Reflection;
  using Way = Oxbow::Core::Rotate::WhichWayToRotate;
  // The Way field of Rotate has this type. A value added to the enum also needs an entry in this
  // list to have a name.
  engine::RegisterEnum<Way>({{"AroundX", Way::AroundX}, {"AroundY", Way::AroundY}, {"AroundZ", Way::AroundZ}},
                            "WhichWayToRotate");
  // TransformLerper keeps a vector of these. Target is a plain struct and not a Behaviour, so it
  // is registered as a record.
  Reflection::RegisterRecord<TransformLerper::Target>("TransformLerper.Target");
  Reflection::RegisterComponent<TransformLerper>("TransformLerper");
  Reflection::RegisterComponent<TimeScaleLerper>("TimeScaleLerper");
  Reflection::RegisterComponent<LockGlobalPosition>("LockGlobalPosition");
  Reflection::RegisterComponent<FollowTransform>("FollowTransform");
  Reflection::RegisterComponent<FreezeRelativeGlobalTransform>("FreezeRelativeGlobalTransform");
  Reflection::RegisterComponent<LockGlobalSize>("LockGlobalSize");
  Reflection::RegisterComponent<LockRotation>("LockRotation");
  Reflection::RegisterComponent<SetTransformOnStart>("SetTransformOnStart");
  Reflection::RegisterComponent<ContinuousRotate>("ContinuousRotate");
  // The registered name leaves out the Oxbow::Core namespace.
  Reflection::RegisterComponent<Oxbow::Core::Rotate>("Rotate");
  Reflection::RegisterComponent<TranslatePosition>("TranslatePosition");
  Reflection::RegisterComponent<SelfDestruct>("SelfDestruct");
  Reflection::RegisterComponent<UnparentChildrenOnStart>("UnparentChildrenOnStart");
  // Its Reflect adds no fields, as with UnparentChildrenOnStart, so registration contributes just
  // the type and its name.
  Reflection::RegisterComponent<MatchPhysicsStepWithTimeScale>("MatchPhysicsStepWithTimeScale");
  Reflection::RegisterComponent<ScrollMaterial>("ScrollMaterial");
  Reflection::RegisterComponent<SetMaterialTiling>("SetMaterialTiling");
  Reflection::RegisterComponent<PlayAnimationOnStart>("PlayAnimationOnStart");
  Reflection::RegisterComponent<ColorLerp>("ColorLerp");
}
