#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// Makes the game's sound effects from code: short recipes of oscillators, noise, pitch
// sweeps and envelopes rendered to mono float clips at 44.1 kHz.
class AudioSynth {
 public:
  static constexpr int kRate = 44100;

  enum class Wave { Sine, Square, Triangle, Saw, Noise };

  // One voice of a recipe: a wave gliding from one frequency to another, shaped by an
  // attack, an exponential decay and a release at its end.
  struct Tone {
    float start = 0.0f;     // seconds into the clip
    float duration = 0.1f;  // seconds
    float fromHz = 440.0f;
    float toHz = 440.0f;
    Wave wave = Wave::Sine;
    float gain = 0.5f;
    float attack = 0.005f;   // seconds
    float decay = 0.0f;      // 1/e time in seconds; 0 = none
    float release = 0.02f;   // seconds
    float vibratoHz = 0.0f;  // frequency wobble
    float vibratoDepth = 0.0f;  // fraction of the frequency
    float lowPass = 0.0f;    // one-pole low-pass cutoff in Hz; 0 = none
  };

  // Names of every clip Generate knows, in a fixed order.
  static const std::vector<std::string>& Names();
  // Null (with a logged error) for an unknown name.
  static std::shared_ptr<AudioClip> Generate(const std::string& name);
  // Renders tones into a clip of the given length (seconds; at least the tones' end),
  // normalised so its peak is `peak`.
  static std::shared_ptr<AudioClip> Render(const std::string& name, const std::vector<Tone>& tones,
                                           float length = 0.0f, float peak = 0.8f);

 private:
  static std::vector<Tone> Recipe(const std::string& name, bool& known);
};

}  // namespace engine
