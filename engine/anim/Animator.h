#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Behaviour.h"
#include "engine/data/AssetRef.h"

namespace engine {

template <class T>
class Reflector;

struct AnimatorStateInfo {
  std::string name;
  float normalizedTime = 0.0f;  // 1 = one full play of the clip
  float length = 0.0f;
  bool IsName(const std::string& n) const { return name == n; }
};

// Plays the named states of a controller on its object, advanced in the frame's animation
// step (after tweens). Each layer plays one state; it starts in its default state.
class Animator : public Behaviour {
 public:
  AssetRef<AnimatorController> controller;
  float speed = 1.0f;
  // Runs on real time (menus shown while the game is paused).
  bool unscaledTime = false;

  void SetController(std::shared_ptr<const AnimatorController> value);
  std::shared_ptr<const AnimatorController> runtimeController();

  // Starts a state at a normalized time; an unknown state logs a warning and changes nothing.
  void Play(const std::string& stateName, int layer = 0, float normalizedTime = 0.0f);
  // One-argument form for data (buttons, animation events).
  void PlayState(const std::string& stateName) { Play(stateName); }
  bool HasState(const std::string& stateName, int layer = 0);
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Called by the animation system once per frame.
  void Advance(float deltaTime);

  static void Reflect(Reflector<Animator>& r);

 private:
  struct LayerState {
    // Copied from the state: code may add states to the controller meanwhile.
    std::string name;
    float stateSpeed = 1.0f;
    std::shared_ptr<const AnimationClip> clip;
    float time = 0.0f;
    bool fresh = false;  // not advanced yet since it was entered
    bool entered = false;
  };
  void Enter(LayerState& layer, const AnimatorState& state, float normalizedTime);
  LayerState* Layer(int index);

  std::shared_ptr<const AnimatorController> code_;
  std::shared_ptr<const AnimatorController> resolved_;
  std::vector<LayerState> layers_;
};

}  // namespace engine
