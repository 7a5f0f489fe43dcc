/*
 * Mixes clips of differing rates and channel counts into one interleaved float stream. Play turns
 * a request into a Voice that shares the clip's samples, and the setters edit voices by source id.
 * Mix advances the voices through MixVoice, which interpolates between neighbouring frames from
 * Sample, and then drops those that ended. MixVoice and Sample take no lock themselves and expect
 * Mix to hold the mutex.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioMixer::AudioMixer(int outputRate, int outputChannels)
    : outputRate_(std::max(1, outputRate)), outputChannels_(std::max(1, outputChannels)) {
  voices_.reserve(64);
}

VoiceId AudioMixer::Play(const VoiceRequest& request) {
  // Zero means no voice, and real ids start at 1. Refusing empty clips also keeps voice.frames
  // above zero, which the modulo in Sample relies on.
  if (!request.clip || request.clip->samples() == 0) return 0;
  Voice v;
  v.data = request.clip->shared();
  v.channels = request.clip->channels();
  v.frames = request.clip->samples();
  // A 22050 Hz clip on a 44100 Hz output moves half a clip frame per output frame.
  v.step = static_cast<double>(request.clip->frequency()) / static_cast<double>(outputRate_);
  v.sourceId = request.sourceId;
  v.volumeScale = request.volumeScale;
  v.sourceVolume = request.sourceVolume;
  v.pitch = request.pitch;
  v.loop = request.loop;
  std::lock_guard<std::mutex> lock(mutex_);
  v.id = ++nextId_;
  voices_.push_back(std::move(v));
  return nextId_;
}

void AudioMixer::StopVoice(VoiceId voice) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void AudioMixer::StopSource(int sourceId) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::erase_if(voices_, [sourceId](const Voice& v) { return v.sourceId == sourceId; });
}

void AudioMixer::SetSourceVolume(int sourceId, float volume) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (Voice& v : voices_) {
    if (v.sourceId == sourceId) v.sourceVolume = volume;
  }
}

void AudioMixer::SetSourcePitch(int sourceId, float pitch) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (Voice& v : voices_) {
    if (v.sourceId == sourceId) v.pitch = pitch;
  }
}

void AudioMixer::SetMasterVolume(float volume) {
  std::lock_guard<std::mutex> lock(mutex_);
  master_ = volume;
}

void AudioMixer::SetPaused(bool paused) {
  std::lock_guard<std::mutex> lock(mutex_);
  paused_ = paused;
}

bool AudioMixer::IsPlaying(VoiceId voice) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return std::any_of(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
}

int AudioMixer::voiceCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int>(voices_.size());
}

float AudioMixer::Sample(const Voice& voice, long frame, int channel) const {
  if (voice.loop) {
    // MixVoice also asks for the frame after its position, so the last frame of a loop blends into
    // the first.
    frame %= voice.frames;
    if (frame < 0) frame += voice.frames;
  } else if (frame >= voice.frames) {
    // Past the end a clip that does not loop reads as silence, so its last frame blends toward
    // zero.
    return 0.0f;
  }
  int c = std::min(channel, voice.channels - 1);
  return (*voice.data)[static_cast<size_t>(frame) * static_cast<size_t>(voice.channels) + static_cast<size_t>(c)];
}

bool AudioMixer::MixVoice(Voice& voice, float* out, int frames, float master) const {
  float gain = voice.sourceVolume * voice.volumeScale * master;
  // Negative pitch counts as 0, which holds the position still.
  double step = voice.step * std::max(0.0f, voice.pitch);
  for (int i = 0; i < frames; ++i) {
    if (!voice.loop && voice.position >= voice.frames) return false;
    long f = static_cast<long>(voice.position);
    float t = static_cast<float>(voice.position - static_cast<double>(f));
    for (int c = 0; c < outputChannels_; ++c) {
      // A mono clip feeds every output channel; a stereo one feeds left and right.
      int from = voice.channels == 1 ? 0 : c;
      if (from >= voice.channels) continue;
      float a = Sample(voice, f, from);
      float b = Sample(voice, f + 1, from);
      out[i * outputChannels_ + c] += (a + (b - a) * t) * gain;
    }
    voice.position += step;
    // Subtracting the length rather than resetting to 0 keeps the fraction, so loops stay in time.
    if (voice.loop && voice.position >= voice.frames) voice.position -= voice.frames;
  }
  return voice.loop || voice.position < voice.frames;
}

void AudioMixer::Mix(float* out, int frames) {
  std::fill(out, out + static_cast<size_t>(frames) * static_cast<size_t>(outputChannels_), 0.0f);
  std::lock_guard<std::mutex> lock(mutex_);
  // Returning before the voices advance leaves silence and lets them resume where they were.
  if (paused_) return;
  for (Voice& v : voices_) {
    if (!MixVoice(v, out, frames, master_)) v.frames = -1;  // mark ended
  }
  std::erase_if(voices_, [](const Voice& v) { return v.frames < 0; });
  // Clipping waits for the full sum: 0.8 + 0.7 gives 1.5, cut to 1.
  for (size_t i = 0; i < static_cast<size_t>(frames) * static_cast<size_t>(outputChannels_); ++i) {
    out[i] = std::clamp(out[i], -1.0f, 1.0f);
  }
}

}  // namespace engine
