/*
 * An unset animator makes Start do nothing; otherwise the two reflected fields feed a single Play
 * call.
 */
#include "game/util/PlayAnimationOnStart.h"

void PlayAnimationOnStart::Reflect(engine::Reflector<PlayAnimationOnStart>& r) {
  r.Field("animator", &PlayAnimationOnStart::animator);
  r.Field("animationName", &PlayAnimationOnStart::animationName);
}

void PlayAnimationOnStart::Start() {
  if (animator) animator->Play(animationName);
}
