#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace engine {

// Tangents are slopes (value per unit of time). A non-finite tangent makes the segment a step.
struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;

  constexpr Keyframe() = default;
  constexpr Keyframe(float time_, float value_) : time(time_), value(value_) {}
  constexpr Keyframe(float time_, float value_, float in, float out)
      : time(time_), value(value_), inTangent(in), outTangent(out) {}
};

// Piecewise cubic Hermite curve; holds the end values outside the key range.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys);
  explicit AnimationCurve(std::vector<Keyframe> keys);

  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

  float Evaluate(float time) const;

  // Returns the new key's index, or -1 (and changes nothing) if a key already has that time.
  int AddKey(Keyframe key);
  int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
  // Replaces key index; returns its new index after re-sorting, or -1 if out of range or the time is taken.
  int MoveKey(int index, Keyframe key);
  void RemoveKey(int index);
  void SetKeys(std::vector<Keyframe> keys);
  void ClearKeys() { keys_.clear(); }

  const std::vector<Keyframe>& keys() const { return keys_; }
  int length() const { return static_cast<int>(keys_.size()); }
  const Keyframe& operator[](int index) const { return keys_[static_cast<std::size_t>(index)]; }

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine
