#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound held in memory as PCM: interleaved float samples in [-1, 1].
// The sample buffer is shared, so a voice that is still playing keeps it alive.
class AudioClip {
 public:
  AudioClip() = default;

  // Null (with a logged error) when the channel count, rate or sample count is invalid.
  static std::shared_ptr<AudioClip> FromFloat(const std::string& name, std::vector<float> samples, int channels,
                                              int frequency);
  static std::shared_ptr<AudioClip> FromPcm16(const std::string& name, const std::vector<int16_t>& samples,
                                              int channels, int frequency);
  // A clip from a WAV file (any PCM format SDL reads); null and `error` set when it fails.
  static std::shared_ptr<AudioClip> LoadWav(const std::string& file, std::string& error);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  // Sample frames per channel.
  int samples() const { return frames_; }
  // Seconds.
  float length() const { return frequency_ > 0 ? static_cast<float>(frames_) / static_cast<float>(frequency_) : 0.0f; }
  const std::vector<float>& data() const { return *data_; }
  const std::shared_ptr<const std::vector<float>>& shared() const { return data_; }

  // Largest absolute sample and root mean square over all samples.
  float Peak() const;
  float Rms() const;

 private:
  static bool Valid(const std::string& name, size_t count, int channels, int frequency);

  std::string name_;
  int channels_ = 1;
  int frequency_ = 44100;
  int frames_ = 0;
  std::shared_ptr<const std::vector<float>> data_ = std::make_shared<const std::vector<float>>();
};

}  // namespace engine
