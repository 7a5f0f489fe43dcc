/*
 * Plays controller states, one per layer, by handing each layer's clip and time to the clip code.
 * Play or the first Advance enters a state, and later Advance calls move its time, fire events and
 * sample the pose. Progress lives in a list sized from the controller on demand. Nothing is
 * blended: layers are sampled in order, so a later one overwrites a property that an earlier one
 * also drives.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void Animator::SetController(std::shared_ptr<const AnimatorController> value) {
  code_ = std::move(value);
  resolved_.reset();
  // Dropping the layers makes the next Advance enter the new controller's default states.
  layers_.clear();
}

std::shared_ptr<const AnimatorController> Animator::runtimeController() {
  // A controller set from code takes precedence over the authored one; setting null falls back to
  // that.
  if (code_) return code_;
  if (!resolved_ && !controller.empty()) resolved_ = controller.shared();
  return resolved_;
}

Animator::LayerState* Animator::Layer(int index) {
  auto c = runtimeController();
  if (!c || index < 0 || index >= static_cast<int>(c->layers.size())) return nullptr;
  if (layers_.size() != c->layers.size()) layers_.resize(c->layers.size());
  return &layers_[static_cast<size_t>(index)];
}

void Animator::Enter(LayerState& layer, const AnimatorState& state, float normalizedTime) {
  layer.name = state.name;
  layer.stateSpeed = state.speed;
  layer.clip = state.Resolve();
  // A normalized 0.5 in a 2 s clip starts at 1 s; without a clip there is nothing to scale.
  layer.time = layer.clip ? normalizedTime * layer.clip->duration() : 0.0f;
  layer.fresh = true;
  layer.entered = true;
}

void Animator::Play(const std::string& stateName, int layerIndex, float normalizedTime) {
  LayerState* layer = Layer(layerIndex);
  const AnimatorState* state = nullptr;
  if (layer) state = runtimeController()->layers[static_cast<size_t>(layerIndex)].Find(stateName);
  if (!state) {
    Log::Warning("Animator on '" + gameObject().name() + "': no state \"" + stateName + "\" in layer " +
                 std::to_string(layerIndex));
    return;
  }
  Enter(*layer, *state, normalizedTime);
}

bool Animator::HasState(const std::string& stateName, int layerIndex) {
  auto c = runtimeController();
  const AnimatorLayer* l = c ? c->layer(layerIndex) : nullptr;
  return l && l->Find(stateName);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layerIndex) {
  AnimatorStateInfo info;
  LayerState* layer = Layer(layerIndex);
  if (!layer || !layer->entered) return info;
  info.name = layer->name;
  info.length = layer->clip ? layer->clip->duration() : 0.0f;
  // A state without length reports 1, as though finished, so code waiting for its end does not
  // hang.
  info.normalizedTime = info.length > 0.0f ? layer->time / info.length : 1.0f;
  return info;
}

void Animator::OnEnable() {
  if (AnimationSystem* s = AnimationSystem::Current()) s->Add(*this);
}

void Animator::OnDisable() {
  if (AnimationSystem* s = AnimationSystem::Current()) s->Remove(*this);
}

void Animator::OnDestroy() {
  if (AnimationSystem* s = AnimationSystem::Current()) s->Remove(*this);
}

void Animator::Advance(float deltaTime) {
  auto c = runtimeController();
  if (!c) return;
  Layer(0);  // sizes the layer list
  Ref<Animator> self(this);
  for (size_t i = 0; i < layers_.size() && self; ++i) {
    LayerState& layer = layers_[i];
    if (!layer.entered) {
      const AnimatorState* def = c->layers[i].Default();
      if (!def) continue;
      Enter(layer, *def, 0.0f);
    }
    if (!layer.clip) continue;
    auto clip = layer.clip;  // an event may switch the state while this one runs
    bool includeStart = layer.fresh, ended = false;
    // Cleared before events run, so that an event re-entering even the same clip is noticed below
    // and the new start time is kept.
    layer.fresh = false;
    float delta = deltaTime * speed * layer.stateSpeed;
    float time = clip->Advance(gameObject(), layer.time, delta, includeStart, ended);
    if (!self) return;
    if (layer.clip != clip || layer.fresh) continue;  // re-entered from an event
    layer.time = time;
    clip->Sample(gameObject(), time);
  }
}

}  // namespace engine
