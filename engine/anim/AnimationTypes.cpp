/*
 * Describes the animation types to the reflection system so that data can name them. Each Reflect
 * function pairs text keys with members, and RegisterAnimationTypes registers the enums, the
 * records, the two assets and the two components under their type names. The keys are the contract
 * with authored data: a member can be renamed freely, while changing a key stops existing data
 * from matching.
 */
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/data/Reflector.h"

namespace engine {

void AnimationBinding::Reflect(Reflector<AnimationBinding>& r) {
  r.Field("path", &AnimationBinding::path)
      .Field("property", &AnimationBinding::property)
      .Field("curve", &AnimationBinding::curve);
}

void AnimationEvent::Reflect(Reflector<AnimationEvent>& r) {
  // The three parameters are separate fields because an event does not say which one it uses; the
  // argument type of the called method decides that when the event fires.
  r.Field("time", &AnimationEvent::time)
      .Field("functionName", &AnimationEvent::functionName)
      .Field("stringParameter", &AnimationEvent::stringParameter)
      .Field("floatParameter", &AnimationEvent::floatParameter)
      .Field("intParameter", &AnimationEvent::intParameter);
}

void AnimationClip::Reflect(Reflector<AnimationClip>& r) {
  r.Field("name", &AnimationClip::name)
      .Field("length", &AnimationClip::length)
      .Field("wrapMode", &AnimationClip::wrapMode)
      .Field("curves", &AnimationClip::curves)
      .Field("events", &AnimationClip::events);
}

void AnimatorState::Reflect(Reflector<AnimatorState>& r) {
  r.Field("name", &AnimatorState::name).Field("clip", &AnimatorState::clip).Field("speed", &AnimatorState::speed);
}

void AnimatorLayer::Reflect(Reflector<AnimatorLayer>& r) {
  r.Field("name", &AnimatorLayer::name)
      .Field("defaultState", &AnimatorLayer::defaultState)
      .Field("states", &AnimatorLayer::states);
}

void AnimatorController::Reflect(Reflector<AnimatorController>& r) { r.Field("layers", &AnimatorController::layers); }

void Animator::Reflect(Reflector<Animator>& r) {
  r.Field("controller", &Animator::controller)
      .Field("speed", &Animator::speed)
      .Field("unscaledTime", &Animator::unscaledTime);
  // Data sees PlayState as "Play", so an event with functionName "Play" and stringParameter "Idle"
  // enters the state Idle on layer 0 from its start.
  r.Method("Play", &Animator::PlayState);
}

void Animation::Reflect(Reflector<Animation>& r) {
  // The key is "clip" although the member is clipAsset; the private clip_ holds the default clip
  // in use and is not reflected.
  r.Field("clip", &Animation::clipAsset)
      .Field("clips", &Animation::clips)
      .Field("playAutomatically", &Animation::playAutomatically);
  // Stop is overloaded, so the cast picks the version without arguments, which stops and rewinds
  // every clip.
  r.Method("Stop", static_cast<void (Animation::*)()>(&Animation::Stop));
}

void RegisterAnimationTypes() {
  // Data uses these names, not the enum's numbers. A new enumerator needs an entry here as well as
  // handling in the clip's sampling code, where the order of the enumerators also matters.
  RegisterEnum<AnimatedProperty>({{"LocalPositionX", AnimatedProperty::LocalPositionX},
                                  {"LocalPositionY", AnimatedProperty::LocalPositionY},
                                  {"LocalPositionZ", AnimatedProperty::LocalPositionZ},
                                  {"LocalScaleX", AnimatedProperty::LocalScaleX},
                                  {"LocalScaleY", AnimatedProperty::LocalScaleY},
                                  {"LocalScaleZ", AnimatedProperty::LocalScaleZ},
                                  {"LocalEulerX", AnimatedProperty::LocalEulerX},
                                  {"LocalEulerY", AnimatedProperty::LocalEulerY},
                                  {"LocalEulerZ", AnimatedProperty::LocalEulerZ},
                                  {"ColorR", AnimatedProperty::ColorR},
                                  {"ColorG", AnimatedProperty::ColorG},
                                  {"ColorB", AnimatedProperty::ColorB},
                                  {"ColorA", AnimatedProperty::ColorA},
                                  {"Alpha", AnimatedProperty::Alpha},
                                  {"Active", AnimatedProperty::Active}},
                                 "AnimatedProperty");
  RegisterEnum<WrapMode>({{"Once", WrapMode::Once},
                          {"Loop", WrapMode::Loop},
                          {"PingPong", WrapMode::PingPong},
                          {"ClampForever", WrapMode::ClampForever}},
                         "WrapMode");
  Reflection::RegisterRecord<AnimationBinding>("AnimationBinding");
  Reflection::RegisterRecord<AnimationEvent>("AnimationEvent");
  Reflection::RegisterRecord<AnimatorState>("AnimatorState");
  Reflection::RegisterRecord<AnimatorLayer>("AnimatorLayer");
  Reflection::RegisterAsset<AnimationClip>("AnimationClip");
  Reflection::RegisterAsset<AnimatorController>("AnimatorController");
  Reflection::RegisterComponent<Animator>("Animator");
  Reflection::RegisterComponent<Animation>("Animation");
}

}  // namespace engine
