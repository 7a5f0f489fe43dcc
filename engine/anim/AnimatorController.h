#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/data/AssetRef.h"
#include "engine/data/DataAsset.h"

namespace engine {

template <class T>
class Reflector;

// A named state playing one clip.
struct AnimatorState {
  std::string name;
  AssetRef<AnimationClip> clip;
  float speed = 1.0f;
  // A clip given in code instead of by path.
  std::shared_ptr<const AnimationClip> motion;

  std::shared_ptr<const AnimationClip> Resolve() const;
  static void Reflect(Reflector<AnimatorState>& r);
};

struct AnimatorLayer {
  std::string name = "Base Layer";
  // Entered when the animator starts; empty = the first state.
  std::string defaultState;
  std::vector<AnimatorState> states;

  const AnimatorState* Find(const std::string& stateName) const;
  const AnimatorState* Default() const;
  static void Reflect(Reflector<AnimatorLayer>& r);
};

// Named states in layers (content/data/*.json, type "AnimatorController", or built in code).
class AnimatorController : public DataAsset {
 public:
  std::vector<AnimatorLayer> layers;

  // Adds a state playing `clip` to a layer (made if missing).
  AnimatorState& AddState(const std::string& stateName, std::shared_ptr<const AnimationClip> clip, int layer = 0);
  const AnimatorLayer* layer(int index) const;

  static void Reflect(Reflector<AnimatorController>& r);
};

}  // namespace engine
