/*
 * Plays named clips on a game object, keeping one state per name. Authored clip references are
 * turned into states once, on Awake or on the first lookup through State or Play, whichever comes
 * first. Play switches a state on; the animation system then calls Advance while the component is
 * registered, and Advance lets the clip move the time and fire its events before sampling the
 * pose. Those events can call back into this object, so Advance checks its state again after them.
 */
#include "engine/anim/Animation.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Raw asset pointers are shared assets that outlive the player.
std::shared_ptr<const AnimationClip> Unowned(const AnimationClip* clip) {
  return std::shared_ptr<const AnimationClip>(clip, [](const AnimationClip*) {});
}

std::string NameOf(const AnimationClip& clip) {
  if (!clip.name.empty()) return clip.name;
  const std::string& path = clip.assetPath();
  size_t slash = path.find_last_of('/');
  std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  // Cuts at the first dot, so "content/data/Walk.anim.json" gives "Walk"; a file name without dots
  // is kept whole.
  return file.substr(0, file.find('.'));
}
}  // namespace

AnimationState& Animation::Ensure(std::shared_ptr<const AnimationClip> clip, const std::string& name) {
  for (auto& s : states_) {
    if (s->name_ == name) {
      // Swapping the clip keeps the state's time, speed and enabled flag, and pointers handed out
      // by State stay valid.
      s->clip_ = std::move(clip);
      return *s;
    }
  }
  auto state = std::make_unique<AnimationState>();
  state->name_ = name;
  state->clip_ = std::move(clip);
  states_.push_back(std::move(state));
  return *states_.back();
}

void Animation::LoadAuthoredClips() {
  if (loaded_) return;
  loaded_ = true;
  // A default clip already set from code wins over the authored one.
  if (!clip_ && !clipAsset.empty()) {
    if (auto c = clipAsset.shared()) SetClip(std::shared_ptr<const AnimationClip>(c));
  }
  for (auto& ref : clips) {
    if (auto c = ref.shared()) Ensure(c, NameOf(*c));
  }
}

void Animation::SetClip(std::shared_ptr<const AnimationClip> value) {
  clip_ = std::move(value);
  if (clip_) Ensure(clip_, NameOf(*clip_));
}

void Animation::SetClip(const AnimationClip* value) { SetClip(value ? Unowned(value) : nullptr); }

void Animation::AddClip(std::shared_ptr<const AnimationClip> clip, const std::string& name) {
  if (!clip) return;
  Ensure(std::move(clip), name);
}

void Animation::AddClip(const AnimationClip* clip, const std::string& name) {
  if (clip) AddClip(Unowned(clip), name);
}

const AnimationClip* Animation::GetClip(const std::string& name) const {
  for (auto& s : states_) {
    if (s->name_ == name) return s->clip_.get();
  }
  return nullptr;
}

AnimationState* Animation::State(const std::string& name) {
  LoadAuthoredClips();
  for (auto& s : states_) {
    if (s->name_ == name) return s.get();
  }
  return nullptr;
}

bool Animation::Play() {
  LoadAuthoredClips();
  if (!clip_) return false;
  return Play(NameOf(*clip_));
}

bool Animation::Play(const std::string& name) {
  AnimationState* state = State(name);
  if (!state) {
    Log::Warning("Animation on '" + gameObject().name() + "': no clip \"" + name + "\"");
    return false;
  }
  for (auto& s : states_) {
    if (s.get() != state && s->enabled_) {
      s->enabled_ = false;
      s->time_ = 0.0f;
    }
  }
  // A state that was off will also fire events lying exactly at its start time; one already
  // playing runs on without a restart.
  if (!state->enabled_) state->fresh_ = true;
  state->enabled_ = true;
  return true;
}

void Animation::Stop() {
  for (auto& s : states_) {
    s->enabled_ = false;
    s->time_ = 0.0f;
  }
}

void Animation::Stop(const std::string& name) {
  if (AnimationState* s = State(name)) {
    s->enabled_ = false;
    s->time_ = 0.0f;
  }
}

bool Animation::isPlaying() const {
  for (auto& s : states_) {
    if (s->enabled_) return true;
  }
  return false;
}

bool Animation::IsPlaying(const std::string& name) const {
  for (auto& s : states_) {
    if (s->name_ == name) return s->enabled_;
  }
  return false;
}

void Animation::Awake() { LoadAuthoredClips(); }

void Animation::Start() {
  if (playAutomatically && clip_ && !isPlaying()) Play();
}

void Animation::OnEnable() {
  if (AnimationSystem* s = AnimationSystem::Current()) s->Add(*this);
}

void Animation::OnDisable() {
  if (AnimationSystem* s = AnimationSystem::Current()) s->Remove(*this);
}

void Animation::OnDestroy() {
  if (AnimationSystem* s = AnimationSystem::Current()) s->Remove(*this);
}

void Animation::Advance(float deltaTime) {
  Ref<Animation> self(this);
  for (size_t i = 0; i < states_.size() && self; ++i) {
    AnimationState& s = *states_[i];
    if (!s.enabled_ || !s.clip_) continue;
    // The copy keeps an owned clip alive should an event replace it in the state.
    auto clip = s.clip_;
    bool ended = false, includeStart = s.fresh_;
    // Cleared before the clip runs, so finding it set again afterwards means that an event changed
    // the time or restarted this state.
    s.fresh_ = false;
    float time = clip->Advance(gameObject(), s.time_, deltaTime * s.speed_, includeStart, ended);
    if (!self) return;
    if (s.fresh_) continue;  // an event set its time or restarted it
    clip->Sample(gameObject(), time);
    s.time_ = time;
    // With a 1 s Once clip at 0.95 and a step of 0.1, the pose is sampled at 1.0 and the time then
    // returns to 0.
    if (ended) {
      s.enabled_ = false;  // a clip played once stops and rewinds, keeping its last pose
      s.time_ = 0.0f;
    }
  }
}

}  // namespace engine
