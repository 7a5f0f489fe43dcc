#pragma once

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/ConfiguredEvent.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"

namespace engine {

template <class T>
class Reflector;

// What an authored tween animation changes.
enum class TweenKind { Move, LocalMove, Rotate, LocalRotate, Scale, Fade, Color, AnchorPos };

// A tween authored in scene data, found by id through Tweens::Play / Restart. It tweens
// `target` (its own object when not set): positions, rotations and scales take
// endValueV3, Fade endValueFloat, Color endValueColor, AnchorPos endValueV2.
class TweenAnimation : public Behaviour {
 public:
  std::string id;
  TweenKind animationType = TweenKind::Move;
  Ref<GameObject> target;
  float duration = 1.0f;
  float delay = 0.0f;
  Ease easeType = Ease::OutQuad;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool isRelative = false;
  bool ignoreTimeScale = false;
  bool autoPlay = true;
  float endValueFloat = 0.0f;
  Vector2 endValueV2{};
  Vector3 endValueV3{};
  engine::Color endValueColor = engine::Color::white();
  ConfiguredEvent<> onComplete;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Starts it the first time, resumes it after Pause; a finished one stays finished.
  void Play();
  // Back to the start value, then again from the beginning, delay included.
  void Restart();
  void Pause();
  void Complete();
  bool isPlaying() const { return tween_ && tween_->isPlaying(); }
  bool isComplete() const { return tween_ && tween_->isComplete(); }

  static void Reflect(Reflector<TweenAnimation>& r);

 private:
  bool Create();
  Tween* MakeTween(GameObject& on);

  std::shared_ptr<Tween> tween_;
};

}  // namespace engine
