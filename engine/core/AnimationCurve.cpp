/*
 * Stores keyframes and interpolates between them with cubic Hermite segments. Evaluation depends
 * on the keys being sorted by time, with no NaN times and no two keys at the same time; SetKeys
 * establishes this for a whole list and AddKey keeps it for single keys. The constructors and the
 * Linear, Constant and EaseInOut factories all go through SetKeys.
 */
#include "engine/core/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

bool EarlierThan(const Keyframe& k, float t) { return k.time < t; }

// Blends two values and two slopes by the weights h00 to h11. Slopes are per unit of time, so they
// are scaled by dt to fit s, which runs from 0 to 1. From (0, 0) to (2, 10) with slopes of 5, t =
// 1 gives s = 0.5 and 0.5 * 0 + 0.125 * 2 * 5 + 0.5 * 10 - 0.125 * 2 * 5 = 5. Unique key times
// keep dt above zero.
float Hermite(const Keyframe& k0, const Keyframe& k1, float t) {
  float dt = k1.time - k0.time;
  // A step holds the left value until the right key's time is reached.
  if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
  float s = (t - k0.time) / dt;
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  float h10 = s3 - 2.0f * s2 + s;
  float h01 = -2.0f * s3 + 3.0f * s2;
  float h11 = s3 - s2;
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys)
    : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
  // NaN compares false with everything, which would break the ordering that the sort and the
  // binary searches rely on.
  keys.erase(std::remove_if(keys.begin(), keys.end(), [](const Keyframe& k) { return std::isnan(k.time); }),
             keys.end());
  // The sort is stable so that, among equal times, the key given first stays first and survives
  // the unique pass.
  std::stable_sort(keys.begin(), keys.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  // Keep the first of several keys sharing a time, as AddKey would.
  auto same = [](const Keyframe& a, const Keyframe& b) { return a.time == b.time; };
  keys.erase(std::unique(keys.begin(), keys.end(), same), keys.end());
  keys_ = std::move(keys);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  // Equal times would divide by zero in the slope, so a single key holding the start value is
  // used.
  if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
  float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
  return AnimationCurve(
      {Keyframe(timeStart, valueStart, slope, slope), Keyframe(timeEnd, valueEnd, slope, slope)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
  return AnimationCurve({Keyframe(timeStart, value), Keyframe(timeEnd, value)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  // Both tangents default to zero, which makes the curve flat at its ends: from 0 to 1, a quarter
  // of the way along gives 0.15625 and half way gives 0.5.
  return AnimationCurve({Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)});
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  // Written so that NaN lands on the first key instead of indexing past the end.
  if (!(time > keys_.front().time)) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The checks above leave a time strictly between the first and last key, so the key found has a
  // left neighbour.
  auto right = std::lower_bound(keys_.begin(), keys_.end(), time, EarlierThan);
  if (right->time == time) return right->value;
  return Hermite(*(right - 1), *right, time);
}

int AnimationCurve::AddKey(Keyframe key) {
  if (std::isnan(key.time)) return -1;
  auto pos = std::lower_bound(keys_.begin(), keys_.end(), key.time, EarlierThan);
  if (pos != keys_.end() && pos->time == key.time) return -1;
  auto inserted = keys_.insert(pos, key);  // may reallocate: take begin() only afterwards
  return static_cast<int>(inserted - keys_.begin());
}

int AnimationCurve::MoveKey(int index, Keyframe key) {
  if (index < 0 || index >= length()) return -1;
  Keyframe old = keys_[static_cast<std::size_t>(index)];
  // Removing the old key first lets the new one reuse its time. If another key holds the new time,
  // the old key goes back into the gap it left and the curve is unchanged.
  RemoveKey(index);
  int added = AddKey(key);
  if (added < 0) AddKey(old);
  return added;
}

void AnimationCurve::RemoveKey(int index) {
  if (index < 0 || index >= length()) return;
  keys_.erase(keys_.begin() + index);
}

}  // namespace engine
