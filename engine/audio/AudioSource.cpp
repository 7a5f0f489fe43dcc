/*
 * Drives the backend's voices for one component, tagging them with its instance id. Play remembers
 * its voice in voice_, so a restart or isPlaying concerns that sound alone, while one-shots are
 * started and forgotten. The volume, pitch and mute setters save the value and push it to the
 * backend at once; without an audio system it is just kept for later sounds. Disabling or
 * destroying the component stops its sounds.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/data/Reflector.h"

namespace engine {

void AudioSource::Reflect(Reflector<AudioSource>& r) {
  r.Field("clip", &AudioSource::clip_);
  r.Field("volume", &AudioSource::volume_);
  r.Field("pitch", &AudioSource::pitch_);
  r.Field("loop", &AudioSource::loop_);
  r.Field("playOnAwake", &AudioSource::playOnAwake_);
  r.Field("mute", &AudioSource::mute_);
  r.Method("Play", &AudioSource::Play);
  r.Method("Stop", &AudioSource::Stop);
  // The cast picks the overload without arguments; the bare name would be ambiguous.
  r.Method("PlayOneShot", static_cast<void (AudioSource::*)()>(&AudioSource::PlayOneShot));
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  direct_ = std::move(clip);
  clip_ = AssetRef<AudioClip>();
}

void AudioSource::SetClip(const AssetRef<AudioClip>& clip) {
  clip_ = clip;
  // clip() prefers direct_, so a leftover value here would hide the new asset.
  direct_.reset();
}

void AudioSource::SetVolume(float volume) {
  if (volume == volume_) return;
  volume_ = volume;
  // While muted this sends 0; the stored volume is sent once the source is unmuted.
  if (AudioSystem* audio = AudioSystem::Get()) audio->backend().SetSourceVolume(GetInstanceID(), effectiveVolume());
}

void AudioSource::SetPitch(float pitch) {
  if (pitch == pitch_) return;
  pitch_ = pitch;
  if (AudioSystem* audio = AudioSystem::Get()) audio->backend().SetSourcePitch(GetInstanceID(), pitch_);
}

void AudioSource::SetMute(bool mute) {
  if (mute == mute_) return;
  mute_ = mute;
  if (AudioSystem* audio = AudioSystem::Get()) audio->backend().SetSourceVolume(GetInstanceID(), effectiveVolume());
}

void AudioSource::Play() {
  AudioSystem* audio = AudioSystem::Get();
  const AudioClip* c = clip();
  // Playable comes last, so its warning is logged just when there is a system and a clip to play.
  if (!audio || !c || !Playable()) return;
  if (voice_ != 0) audio->backend().StopVoice(voice_);
  VoiceRequest request;
  request.clip = c;
  request.sourceId = GetInstanceID();
  request.sourceVolume = effectiveVolume();
  request.pitch = pitch_;
  request.loop = loop_;
  voice_ = audio->backend().Play(request);
}

void AudioSource::Stop() {
  // Stops by source id because the one-shots have no stored voice id.
  if (AudioSystem* audio = AudioSystem::Get()) audio->backend().StopSource(GetInstanceID());
  voice_ = 0;
}

void AudioSource::PlayOneShot(const AudioClip* clip, float volumeScale) {
  AudioSystem* audio = AudioSystem::Get();
  if (!audio || !clip || !Playable()) return;
  VoiceRequest request;
  request.clip = clip;
  request.sourceId = GetInstanceID();
  request.volumeScale = volumeScale;
  request.sourceVolume = effectiveVolume();
  request.pitch = pitch_;
  request.oneShot = true;
  audio->backend().Play(request);
}

bool AudioSource::Playable() const {
  if (isActiveAndEnabled()) return true;
  Log::Warning("Can not play a disabled audio source (" + gameObject().name() + ")");
  return false;
}

bool AudioSource::isPlaying() const {
  AudioSystem* audio = AudioSystem::Get();
  return audio && voice_ != 0 && audio->backend().IsPlaying(voice_);
}

void AudioSource::OnEnable() {
  if (playOnAwake_ && clip()) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
