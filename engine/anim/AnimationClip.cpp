/*
 * Evaluates keyframed clips against an object hierarchy and moves a play position through time.
 * Advance computes the next position and fires the events passed on the way; Sample maps a
 * position into the clip, finds the target of each curve by path and writes the values. The clip
 * stores no play state: the caller passes the time in and keeps what comes back, so several
 * players can share a clip. Events may destroy the animated object, which is why the firing code
 * holds a Ref to it.
 */
#include "engine/anim/AnimationClip.h"

#include <cmath>
#include <map>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Ref.h"
#include "engine/data/ReadContext.h"
#include "engine/data/Reflection.h"
#include "engine/data/WiredCall.h"
#include "engine/tween/AlphaTarget.h"
#include "engine/tween/ColorTarget.h"

namespace engine {

namespace {

GameObject* FindPath(GameObject& root, const std::string& path) {
  Transform* t = &root.transform();
  std::stringstream parts(path);
  std::string part;
  // An empty path does not enter the loop and yields the root; empty parts, as in "Panel//Icon",
  // are skipped, and a missing child ends the walk with null.
  while (t && std::getline(parts, part, '/')) {
    if (!part.empty()) t = t->Find(part);
  }
  return t ? &t->gameObject() : nullptr;
}

void SetChannel(Vector3 v, int axis, float value, Vector3& out) {
  v[axis] = value;
  out = v;
}

void Apply(GameObject& target, AnimatedProperty p, float value) {
  Transform& t = target.transform();
  Vector3 v;
  switch (p) {
    case AnimatedProperty::LocalPositionX:
    case AnimatedProperty::LocalPositionY:
    case AnimatedProperty::LocalPositionZ:
      // The offset from the X member is the axis, so LocalPositionZ gives 2. This relies on the
      // enum listing X, Y and Z in a row; the colour channels rely on R, G, B, A likewise.
      SetChannel(t.localPosition(), static_cast<int>(p) - static_cast<int>(AnimatedProperty::LocalPositionX), value, v);
      t.SetLocalPosition(v);
      break;
    case AnimatedProperty::LocalScaleX:
    case AnimatedProperty::LocalScaleY:
    case AnimatedProperty::LocalScaleZ:
      SetChannel(t.localScale(), static_cast<int>(p) - static_cast<int>(AnimatedProperty::LocalScaleX), value, v);
      t.SetLocalScale(v);
      break;
    case AnimatedProperty::ColorR:
    case AnimatedProperty::ColorG:
    case AnimatedProperty::ColorB:
    case AnimatedProperty::ColorA:
      if (auto* c = target.GetComponent<ColorTarget>()) {
        Color color = c->color();
        color[static_cast<int>(p) - static_cast<int>(AnimatedProperty::ColorR)] = value;
        c->SetColor(color);
      }
      break;
    case AnimatedProperty::Alpha:
      if (auto* a = target.GetComponent<AlphaTarget>()) a->SetAlpha(value);
      break;
    case AnimatedProperty::Active: target.SetActive(value > 0.5f); break;
    default: break;  // rotations are gathered per object
  }
}

bool IsEuler(AnimatedProperty p) {
  return p == AnimatedProperty::LocalEulerX || p == AnimatedProperty::LocalEulerY || p == AnimatedProperty::LocalEulerZ;
}

// The fixed argument of an event for a method taking `type`.
bool EventArgument(const AnimationEvent& e, const std::string& type, Json& out) {
  if (type.empty()) out = nullptr;
  else if (type == "bool") out = e.intParameter != 0;
  else if (type == "int") out = e.intParameter;
  else if (type == "float") out = e.floatParameter;
  else if (type == "GameObject" || type == "component") return false;
  else out = e.stringParameter;  // strings and enum names
  return true;
}

void Dispatch(GameObject& root, const AnimationEvent& e) {
  std::vector<Ref<Component>> receivers;
  // Collected as Refs first, since a called method may add, remove or destroy components during
  // the walk.
  for (auto& c : root.components()) receivers.emplace_back(c.get());
  bool received = false;
  for (auto& ref : receivers) {
    Component* c = ref.Get();
    if (!c) continue;
    const TypeInfo* info = Reflection::Find(std::type_index(typeid(*c)));
    const MethodInfo* method = info ? info->FindMethod(e.functionName) : nullptr;
    if (!method) continue;
    // Set even if the argument is refused below, so that a bad argument does not also log a
    // missing receiver.
    received = true;
    Json argument;
    if (!EventArgument(e, method->argumentType, argument)) {
      Log::Warning("Animation event '" + e.functionName + "' on " + root.name() +
                   ": object arguments are not supported");
      continue;
    }
    ReadContext ctx;
    WiredCall call;
    call.target = Ref<Object>(c);
    call.method = e.functionName;
    if (!method->bind(argument, ctx, call)) {
      Log::Warning("Animation event '" + e.functionName + "' on " + root.name() + ": " + ctx.JoinedErrors());
      continue;
    }
    call();
  }
  if (!received) Log::Warning("Animation event '" + e.functionName + "' has no receiver on " + root.name());
}

}  // namespace

float AnimationClip::duration() const {
  // An explicit length wins even when shorter, and events beyond it then do not fire. With length
  // 0, a last key at 1.5 and an event at 2 give 2.
  if (length > 0.0f) return length;
  float end = 0.0f;
  for (auto& b : curves) {
    if (b.curve.length() > 0) end = std::max(end, b.curve.keys().back().time);
  }
  for (auto& e : events) end = std::max(end, e.time);
  return end;
}

float AnimationClip::LocalTime(float time) const {
  float len = duration();
  if (len <= 0.0f) return 0.0f;
  switch (wrapMode) {
    case WrapMode::Loop: return Mathf::Repeat(time, len);
    case WrapMode::PingPong: return Mathf::PingPong(time, len);
    default: return Mathf::Clamp(time, 0.0f, len);
  }
}

void AnimationClip::Sample(GameObject& root, float time) const {
  float t = LocalTime(time);
  std::map<GameObject*, Vector3> eulers;
  for (const AnimationBinding& b : curves) {
    GameObject* target = FindPath(root, b.path);
    if (!target) continue;
    float value = b.curve.Evaluate(t);
    if (!IsEuler(b.property)) {
      Apply(*target, b.property, value);
      continue;
    }
    auto it = eulers.find(target);
    // Starts from the current angles so that axes without a curve keep theirs; the combined
    // rotation is written once per object after the loop.
    if (it == eulers.end()) it = eulers.emplace(target, target->transform().localEulerAngles()).first;
    it->second[static_cast<int>(b.property) - static_cast<int>(AnimatedProperty::LocalEulerX)] = value;
  }
  for (auto& [target, euler] : eulers) target->transform().SetLocalEulerAngles(euler);
}

void AnimationClip::FireEvents(GameObject& root, float from, float to, bool includeFrom) const {
  Ref<GameObject> alive(root);
  for (const AnimationEvent& e : events) {
    if (!alive) return;
    // Normally the start is excluded and the end included, so an event at 0.5 fires in the step
    // from 0.3 to 0.5 and not again from 0.5 to 0.7.
    bool after = includeFrom ? e.time >= from : e.time > from;
    if (after && e.time <= to) Dispatch(root, e);
  }
}

float AnimationClip::Advance(GameObject& root, float time, float delta, bool includeStart, bool& ended) const {
  ended = false;
  float len = duration();
  // Playing backwards fires no events; the 1e-6 floor avoids wrapping by a zero length.
  if (delta < 0.0f) return looping() ? Mathf::Repeat(time + delta, std::max(len, 1e-6f)) : std::max(0.0f, time + delta);
  if (len <= 0.0f) {
    FireEvents(root, 0.0f, 0.0f, includeStart);
    ended = !looping();
    return 0.0f;
  }
  float to = time + delta;
  if (!looping()) {
    to = std::min(to, len);
    FireEvents(root, time, to, includeStart);
    // ClampForever reaches the end without reporting it, so its player stays on and holds the last
    // pose.
    ended = wrapMode == WrapMode::Once && to >= len;
    return to;
  }
  // Looping: fire up to each wrap, then from the start again (at most a few laps a frame).
  Ref<GameObject> alive(root);
  for (int laps = 0; to > len && laps < 8 && alive; ++laps) {
    // For a length of 1, time 0.75 and delta 2.5, the target 3.25 takes three laps: the rest of
    // this one, then two whole ones, leaving 0.25.
    FireEvents(root, time, len, includeStart);
    time = 0.0f;
    to -= len;
    includeStart = true;  // a new lap passes its start again
  }
  // What is left after the lap limit is wrapped at once, so the events of those laps are skipped.
  if (to > len) to = Mathf::Repeat(to, len);
  if (alive) FireEvents(root, time, to, includeStart);
  return to;
}

}  // namespace engine
