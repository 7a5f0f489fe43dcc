#pragma once

namespace engine {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// The easing functions: progress t in [0, 1] to eased progress (0 at 0, 1 at 1; Back and
// Elastic leave [0, 1] in between).
class Easing {
 public:
  static constexpr float kBackOvershoot = 1.70158f;
  static float Evaluate(Ease ease, float t);
};

}  // namespace engine
