#pragma once

#include <string>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/data/DataAsset.h"

namespace engine {

class GameObject;
template <class T>
class Reflector;

// What a curve of a clip drives on its target object.
enum class AnimatedProperty {
  LocalPositionX, LocalPositionY, LocalPositionZ,
  LocalScaleX, LocalScaleY, LocalScaleZ,
  LocalEulerX, LocalEulerY, LocalEulerZ,
  ColorR, ColorG, ColorB, ColorA,  // through ColorTarget (UI images, texts, renderers)
  Alpha,                           // through AlphaTarget
  Active,                          // the object's active flag: on while the value is > 0.5
};

enum class WrapMode { Once, Loop, PingPong, ClampForever };

// One animated property of the object at `path` below the animated object ("" = itself,
// "Panel/Icon" = a grandchild by names).
struct AnimationBinding {
  std::string path;
  AnimatedProperty property = AnimatedProperty::LocalPositionX;
  AnimationCurve curve;
  static void Reflect(Reflector<AnimationBinding>& r);
};

// At `time`, calls the data-callable method `functionName` on every component of the
// animated object that has it; the argument comes from the parameter matching the
// method's argument type (enum values by name in stringParameter).
struct AnimationEvent {
  float time = 0.0f;
  std::string functionName;
  std::string stringParameter;
  float floatParameter = 0.0f;
  int intParameter = 0;
  static void Reflect(Reflector<AnimationEvent>& r);
};

// A keyframed clip (content/data/*.json, type "AnimationClip", or built in code).
class AnimationClip : public DataAsset {
 public:
  std::string name;
  // Seconds; 0 means "up to the last key or event".
  float length = 0.0f;
  WrapMode wrapMode = WrapMode::Once;
  std::vector<AnimationBinding> curves;
  std::vector<AnimationEvent> events;

  float duration() const;
  bool looping() const { return wrapMode == WrapMode::Loop || wrapMode == WrapMode::PingPong; }

  // Applies every curve at `time` (seconds, wrapped or clamped by the wrap mode).
  void Sample(GameObject& root, float time) const;
  // Moves a play position by delta seconds, firing the events passed on the way (at the
  // start position too when includeStart). Returns the new position; `ended` is set when
  // a clip that does not loop ran to its end.
  float Advance(GameObject& root, float time, float delta, bool includeStart, bool& ended) const;

  static void Reflect(Reflector<AnimationClip>& r);

 private:
  float LocalTime(float time) const;
  void FireEvents(GameObject& root, float from, float to, bool includeFrom) const;
};

}  // namespace engine
