/*
 * Publishes the tween component and its enums to reflection under string names. Reflect binds the
 * authored fields and the playback methods, while RegisterTweenTypes registers the enum names and
 * then the component itself. InstallTweens calls the latter before it looks for a tween system in
 * the world.
 */
#include "engine/data/Reflector.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

void TweenAnimation::Reflect(Reflector<TweenAnimation>& r) {
  // All four end values are published whatever the kind is; MakeTween reads just the one that fits
  // animationType. The strings are separate from the member names, so renaming a member does not
  // change the name seen by data.
  r.Field("id", &TweenAnimation::id)
      .Field("animationType", &TweenAnimation::animationType)
      .Field("target", &TweenAnimation::target)
      .Field("duration", &TweenAnimation::duration)
      .Field("delay", &TweenAnimation::delay)
      .Field("easeType", &TweenAnimation::easeType)
      .Field("loops", &TweenAnimation::loops)
      .Field("loopType", &TweenAnimation::loopType)
      .Field("isRelative", &TweenAnimation::isRelative)
      .Field("ignoreTimeScale", &TweenAnimation::ignoreTimeScale)
      .Field("autoPlay", &TweenAnimation::autoPlay)
      .Field("endValueFloat", &TweenAnimation::endValueFloat)
      .Field("endValueV2", &TweenAnimation::endValueV2)
      .Field("endValueV3", &TweenAnimation::endValueV3)
      .Field("endValueColor", &TweenAnimation::endValueColor)
      .Field("onComplete", &TweenAnimation::onComplete);
  r.Method("Play", &TweenAnimation::Play)
      .Method("Restart", &TweenAnimation::Restart)
      .Method("Pause", &TweenAnimation::Pause)
      .Method("Complete", &TweenAnimation::Complete);
}

// InstallTweens runs this on every call, even for a world that already has a tween system, so
// repeated registration has to stay harmless.
void RegisterTweenTypes() {
  // Nothing ties this list to the enum: a value added to Ease compiles without an entry here, but
  // this call then registers no name for it.
  RegisterEnum<Ease>(
      {{"Linear", Ease::Linear},         {"InSine", Ease::InSine},         {"OutSine", Ease::OutSine},
       {"InOutSine", Ease::InOutSine},   {"InQuad", Ease::InQuad},         {"OutQuad", Ease::OutQuad},
       {"InOutQuad", Ease::InOutQuad},   {"InCubic", Ease::InCubic},       {"OutCubic", Ease::OutCubic},
       {"InOutCubic", Ease::InOutCubic}, {"InQuart", Ease::InQuart},       {"OutQuart", Ease::OutQuart},
       {"InOutQuart", Ease::InOutQuart}, {"InQuint", Ease::InQuint},       {"OutQuint", Ease::OutQuint},
       {"InOutQuint", Ease::InOutQuint}, {"InExpo", Ease::InExpo},         {"OutExpo", Ease::OutExpo},
       {"InOutExpo", Ease::InOutExpo},   {"InCirc", Ease::InCirc},         {"OutCirc", Ease::OutCirc},
       {"InOutCirc", Ease::InOutCirc},   {"InBack", Ease::InBack},         {"OutBack", Ease::OutBack},
       {"InOutBack", Ease::InOutBack},   {"InElastic", Ease::InElastic},   {"OutElastic", Ease::OutElastic},
       {"InOutElastic", Ease::InOutElastic}, {"InBounce", Ease::InBounce}, {"OutBounce", Ease::OutBounce},
       {"InOutBounce", Ease::InOutBounce}},
      "Ease");
  RegisterEnum<LoopType>({{"Restart", LoopType::Restart}, {"Yoyo", LoopType::Yoyo}}, "LoopType");
  // A new kind needs an entry here and a case in TweenAnimation::MakeTween; without the case,
  // MakeTween ends in its warning and returns null.
  RegisterEnum<TweenKind>({{"Move", TweenKind::Move},
                           {"LocalMove", TweenKind::LocalMove},
                           {"Rotate", TweenKind::Rotate},
                           {"LocalRotate", TweenKind::LocalRotate},
                           {"Scale", TweenKind::Scale},
                           {"Fade", TweenKind::Fade},
                           {"Color", TweenKind::Color},
                           {"AnchorPos", TweenKind::AnchorPos}},
                          "TweenKind");
  // Comes after the three enums that the fields animationType, easeType and loopType use.
  Reflection::RegisterComponent<TweenAnimation>("TweenAnimation");
}

}  // namespace engine
