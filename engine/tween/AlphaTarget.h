#pragma once

namespace engine {

// Something with an opacity that fades and alpha curves can drive (UI images and texts,
// renderers through their own material copy).
class AlphaTarget {
 public:
  virtual ~AlphaTarget() = default;
  virtual float alpha() const = 0;
  virtual void SetAlpha(float alpha) = 0;
};

}  // namespace engine
