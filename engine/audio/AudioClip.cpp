/*
 * Turns sample data into clips of interleaved floats and measures their level. LoadWav and
 * FromPcm16 convert their input to float and hand it to FromFloat, which runs the checks in Valid
 * and fills the clip. The buffer is const from then on, so the clip and its users can share it.
 * Failure gives a null clip; LoadWav also reports it through its error argument.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

bool AudioClip::Valid(const std::string& name, size_t count, int channels, int frequency) {
  if (channels < 1 || channels > 8) {
    Log::Error("Audio clip \"" + name + "\": channel count " + std::to_string(channels) + " is not 1..8");
    return false;
  }
  if (frequency < 1000 || frequency > 192000) {
    Log::Error("Audio clip \"" + name + "\": sample rate " + std::to_string(frequency) + " is not 1000..192000");
    return false;
  }
  // The range check above rules out zero channels, so this modulo cannot divide by zero. An empty
  // buffer passes and gives a clip of zero frames.
  if (count % static_cast<size_t>(channels) != 0) {
    Log::Error("Audio clip \"" + name + "\": " + std::to_string(count) + " samples do not divide into " +
               std::to_string(channels) + " channels");
    return false;
  }
  return true;
}

std::shared_ptr<AudioClip> AudioClip::FromFloat(const std::string& name, std::vector<float> samples, int channels,
                                                int frequency) {
  if (!Valid(name, samples.size(), channels, frequency)) return nullptr;
  auto clip = std::make_shared<AudioClip>();
  clip->name_ = name;
  clip->channels_ = channels;
  clip->frequency_ = frequency;
  clip->frames_ = static_cast<int>(samples.size() / static_cast<size_t>(channels));
  clip->data_ = std::make_shared<const std::vector<float>>(std::move(samples));
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromPcm16(const std::string& name, const std::vector<int16_t>& samples,
                                                int channels, int frequency) {
  std::vector<float> f(samples.size());
  // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1.
  for (size_t i = 0; i < samples.size(); ++i) f[i] = static_cast<float>(samples[i]) / 32768.0f;
  return FromFloat(name, std::move(f), channels, frequency);
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& file, std::string& error) {
  SDL_AudioSpec wav{};
  Uint8* buffer = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV(file.c_str(), &wav, &buffer, &bytes)) {
    error = file + ": cannot read the sound file (" + SDL_GetError() + ")";
    return nullptr;
  }
  SDL_AudioCVT cvt;
  // Channels and rate are the same on both sides, so just the sample format changes.
  if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_F32SYS, wav.channels, wav.freq) < 0) {
    SDL_FreeWAV(buffer);
    error = file + ": unsupported sample format";
    return nullptr;
  }
  // SDL converts in place, so the buffer needs room for the grown data: 16-bit samples double in
  // size as floats.
  std::vector<Uint8> work(static_cast<size_t>(bytes) * static_cast<size_t>(cvt.len_mult));
  SDL_memcpy(work.data(), buffer, bytes);
  SDL_FreeWAV(buffer);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(bytes);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    error = file + ": cannot convert the samples (" + SDL_GetError() + ")";
    return nullptr;
  }
  size_t outBytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : bytes;
  std::vector<float> samples(outBytes / sizeof(float));
  SDL_memcpy(samples.data(), work.data(), samples.size() * sizeof(float));
  // "sounds/coin.wav" becomes "coin". Without a slash, npos + 1 wraps to 0 and the whole name is
  // kept.
  std::string name = file.substr(file.find_last_of('/') + 1);
  name = name.substr(0, name.find_last_of('.'));
  auto clip = FromFloat(name, std::move(samples), wav.channels, wav.freq);
  if (!clip) error = file + ": invalid sound data";
  return clip;
}

float AudioClip::Peak() const {
  float peak = 0.0f;
  for (float s : *data_) peak = std::max(peak, std::fabs(s));
  return peak;
}

float AudioClip::Rms() const {
  // Avoids 0 / 0 on an empty clip.
  if (data_->empty()) return 0.0f;
  double sum = 0.0;
  // Summing in double keeps small squares from being rounded away in a long clip.
  for (float s : *data_) sum += static_cast<double>(s) * s;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(data_->size())));
}

}  // namespace engine
