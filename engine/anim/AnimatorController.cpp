/*
 * Finds animator states by name within a layer and lets code build a controller through AddState;
 * lookups answer null when nothing fits.
 */
#include "engine/anim/AnimatorController.h"

namespace engine {

std::shared_ptr<const AnimationClip> AnimatorState::Resolve() const {
  if (motion) return motion;
  return clip.shared();
}

const AnimatorState* AnimatorLayer::Find(const std::string& stateName) const {
  for (auto& s : states) {
    if (s.name == stateName) return &s;
  }
  return nullptr;
}

const AnimatorState* AnimatorLayer::Default() const {
  // A default name that matches no state falls back to the first one, so null means the layer has
  // no states.
  if (const AnimatorState* s = Find(defaultState)) return s;
  return states.empty() ? nullptr : &states.front();
}

AnimatorState& AnimatorController::AddState(const std::string& stateName, std::shared_ptr<const AnimationClip> clip,
                                            int layerIndex) {
  // Index 2 on an empty controller creates layers 0, 1 and 2.
  if (layerIndex < 0) layerIndex = 0;
  while (static_cast<int>(layers.size()) <= layerIndex) layers.emplace_back();
  AnimatorLayer& l = layers[static_cast<size_t>(layerIndex)];
  AnimatorState state;
  state.name = stateName;
  state.motion = std::move(clip);
  l.states.push_back(std::move(state));
  // Points into the vector, so the next state added to this layer may invalidate it.
  return l.states.back();
}

const AnimatorLayer* AnimatorController::layer(int index) const {
  return index >= 0 && index < static_cast<int>(layers.size()) ? &layers[static_cast<size_t>(index)] : nullptr;
}

}  // namespace engine
