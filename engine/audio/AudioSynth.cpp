/*
 * Builds sound effects from arithmetic instead of sound files. A recipe is a list of tones, each
 * with its own time span, pitch glide, waveform and envelope. Generate looks the recipe up by name
 * and passes it to Render, which sizes one mono buffer, lets RenderTone add the tones into it,
 * scales the result to a chosen peak and wraps it in an AudioClip. Tone gains therefore set the
 * balance within a recipe, not its final loudness.
 */
#include "engine/audio/AudioSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

#include "engine/core/Log.h"

namespace engine {

namespace {

using Wave = AudioSynth::Wave;
using Tone = AudioSynth::Tone;
constexpr float kTwoPi = 6.28318530718f;

// Deterministic noise so every launch makes the same clips.
struct Noise {
  uint32_t state = 0x12345678u;
  float Next() {
    // This linear congruential step relies on unsigned overflow wrapping. The top 24 bits fit a
    // float exactly: 0 gives -1 and 16777215 gives just under 1.
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
  }
};

float Oscillate(Wave wave, float phase, Noise& noise) {
  // Phase is counted in cycles and just its fraction matters, so 3.25 and 0.25 give the same
  // value.
  float p = phase - std::floor(phase);
  switch (wave) {
    case Wave::Sine: return std::sin(kTwoPi * p);
    case Wave::Square: return p < 0.5f ? 0.6f : -0.6f;
    case Wave::Triangle: return 4.0f * std::fabs(p - 0.5f) - 1.0f;
    case Wave::Saw: return 0.7f * (2.0f * p - 1.0f);
    case Wave::Noise: return noise.Next();
  }
  return 0.0f;
}

// Multiplies up to three shapes: a linear rise over attack, an exponential fall and a linear fade
// to zero over release. The fall counts from the start of the tone, not from the end of the
// attack, so a decay of 0.1 leaves about 37% after 0.1 s. A time of zero switches its shape off.
float Envelope(const Tone& t, float local) {
  float e = 1.0f;
  if (t.attack > 0.0f && local < t.attack) e = local / t.attack;
  if (t.decay > 0.0f) e *= std::exp(-local / t.decay);
  float untilEnd = t.duration - local;
  if (t.release > 0.0f && untilEnd < t.release) e *= std::max(0.0f, untilEnd / t.release);
  return e;
}

// Adds one tone into the buffer, so overlapping tones mix; samples past the buffer's end are
// dropped. fromHz must not be zero, since the glide divides by it.
void RenderTone(const Tone& t, std::vector<float>& out, Noise& noise) {
  int first = static_cast<int>(t.start * AudioSynth::kRate);
  int count = static_cast<int>(t.duration * AudioSynth::kRate);
  float phase = 0.0f;
  float filtered = 0.0f;
  // Coefficient of a one-pole low-pass filter; with no cutoff it is 1 and the filter passes its
  // input unchanged.
  float alpha = t.lowPass > 0.0f ? 1.0f - std::exp(-kTwoPi * t.lowPass / AudioSynth::kRate) : 1.0f;
  for (int i = 0; i < count && first + i < static_cast<int>(out.size()); ++i) {
    float local = static_cast<float>(i) / AudioSynth::kRate;
    // k runs from 0 towards 1 over the tone. A glide from 300 to 1200 Hz is at 600 Hz when k is
    // 0.5, as 300 * 4^0.5.
    float k = t.duration > 0.0f ? local / t.duration : 0.0f;
    // Exponential glide sounds even to the ear.
    float hz = t.fromHz * std::pow(t.toHz / t.fromHz, k);
    if (t.vibratoHz > 0.0f) hz *= 1.0f + t.vibratoDepth * std::sin(kTwoPi * t.vibratoHz * local);
    // Adding up the phase step by step keeps the wave continuous while the frequency changes; hz *
    // time would give the wrong pitch during a glide.
    phase += hz / AudioSynth::kRate;
    float s = Oscillate(t.wave, phase, noise);
    filtered += alpha * (s - filtered);
    out[static_cast<size_t>(first + i)] += filtered * Envelope(t, local) * t.gain;
  }
}

Tone Note(float start, float duration, float hz, Wave wave, float gain, float decay = 0.0f) {
  Tone t;
  t.start = start;
  t.duration = duration;
  t.fromHz = hz;
  t.toHz = hz;
  t.wave = wave;
  t.gain = gain;
  t.decay = decay;
  return t;
}

Tone Glide(float start, float duration, float fromHz, float toHz, Wave wave, float gain, float decay = 0.0f) {
  Tone t = Note(start, duration, fromHz, wave, gain, decay);
  t.toHz = toHz;
  return t;
}

Tone Hiss(float start, float duration, float lowPass, float gain, float attack, float decay = 0.0f) {
  // Noise ignores its frequency, yet the glide still divides by it, so it must not be 0.
  Tone t = Note(start, duration, 1.0f, Wave::Noise, gain, decay);
  t.lowPass = lowPass;
  t.attack = attack;
  // With attack 0.3 and duration 0.6, as in woosh2, the level rises for the first half and fades
  // over the second.
  t.release = duration * 0.5f;
  return t;
}

// Notes of a scale, for melodic clips.
constexpr float E4 = 329.63f, F4 = 349.23f, G4 = 392.00f, A4 = 440.00f, B4 = 493.88f;
constexpr float C5 = 523.25f, D5 = 587.33f, E5 = 659.25f, G5 = 783.99f, B5 = 987.77f, C6 = 1046.5f, E6 = 1318.5f;

// Starts a note each noteLength seconds and holds it half as long again, so it overlaps the next.
// The last note uses lastLength instead: {C5, E5, G5, C6} with 0.12 and 0.55 starts at 0, 0.12,
// 0.24 and 0.36 and ends at 0.91 s.
std::vector<Tone> Arpeggio(std::initializer_list<float> notes, float noteLength, Wave wave, float lastLength) {
  std::vector<Tone> tones;
  float at = 0.0f;
  size_t i = 0;
  for (float hz : notes) {
    bool last = ++i == notes.size();
    float length = last ? lastLength : noteLength * 1.5f;
    tones.push_back(Note(at, length, hz, wave, 0.4f, last ? lastLength * 0.4f : noteLength));
    at += noteLength;
  }
  return tones;
}

using RecipeFn = std::vector<Tone> (*)();

// Built on the first call and kept. The lambdas capture nothing, so they convert to plain function
// pointers, and the tones are made anew each time a recipe is called.
const std::map<std::string, RecipeFn>& Recipes() {
  static const std::map<std::string, RecipeFn> recipes = {
      {"click", [] { return std::vector<Tone>{Note(0, 0.05f, 1800, Wave::Sine, 0.6f, 0.012f),
                                                Hiss(0, 0.02f, 6000, 0.3f, 0.001f, 0.005f)}; }},
      {"tick", [] { return std::vector<Tone>{Note(0, 0.03f, 3200, Wave::Sine, 0.5f, 0.006f)}; }},
      {"pop", [] { return std::vector<Tone>{Glide(0, 0.09f, 700, 180, Wave::Sine, 0.7f, 0.04f)}; }},
      {"coin", [] { return std::vector<Tone>{Note(0, 0.08f, B5, Wave::Square, 0.35f),
                                               Note(0.08f, 0.32f, E6, Wave::Square, 0.35f, 0.12f)}; }},
      {"levelComplete", [] { return Arpeggio({C5, E5, G5, C6}, 0.12f, Wave::Triangle, 0.55f); }},
      {"levelUp", [] {
         auto t = Arpeggio({G4, C5, E5, G5, C6}, 0.08f, Wave::Square, 0.3f);
         // The fifth note starts at 0.32 and lasts 0.3, so the glide spans the whole 0.62 s.
         t.push_back(Glide(0, 0.62f, 300, 1200, Wave::Sine, 0.2f));
         return t; }},
      {"gameOver", [] {
         std::vector<Tone> t{Note(0, 0.3f, G4, Wave::Saw, 0.4f), Note(0.3f, 0.3f, 369.99f, Wave::Saw, 0.4f),
                             Note(0.6f, 0.3f, F4, Wave::Saw, 0.4f), Note(0.9f, 0.6f, E4, Wave::Saw, 0.4f, 0.3f)};
         for (auto& n : t) n.lowPass = 1800;
         return t; }},
      {"boing", [] {
         Tone t = Glide(0, 0.5f, 140, 320, Wave::Sine, 0.8f, 0.22f);
         t.vibratoHz = 14;
         t.vibratoDepth = 0.25f;
         return std::vector<Tone>{t}; }},
      {"errorBuzz", [] { return std::vector<Tone>{Note(0, 0.35f, 110, Wave::Square, 0.4f),
                                                    Note(0, 0.35f, 116.5f, Wave::Saw, 0.4f)}; }},
      {"woosh", [] { return std::vector<Tone>{Hiss(0, 0.45f, 1400, 0.9f, 0.18f)}; }},
      {"woosh1", [] { return std::vector<Tone>{Hiss(0, 0.35f, 2200, 0.9f, 0.12f)}; }},
      {"woosh2", [] { return std::vector<Tone>{Hiss(0, 0.6f, 900, 0.9f, 0.3f)}; }},
      {"swallowClick", [] { return std::vector<Tone>{Glide(0, 0.15f, 420, 90, Wave::Sine, 0.8f, 0.06f)}; }},
      {"bossLevel", [] {
         std::vector<Tone> t;
         // The three drops fill 0 to 0.75 s, where the two held notes come in.
         for (int i = 0; i < 3; ++i) t.push_back(Glide(i * 0.25f, 0.25f, 120, 45, Wave::Sine, 0.9f, 0.1f));
         t.push_back(Note(0.75f, 0.7f, A4 / 2, Wave::Saw, 0.3f, 0.3f));
         t.push_back(Note(0.75f, 0.7f, C5 / 2, Wave::Saw, 0.3f, 0.3f));
         return t; }},
      {"bossComplete", [] {
         auto t = Arpeggio({C5, G5, C6}, 0.15f, Wave::Saw, 0.8f);
         // Joins the arpeggio's last note, which also runs from 0.3 to 1.1 s.
         t.push_back(Note(0.3f, 0.8f, E5, Wave::Triangle, 0.3f, 0.35f));
         return t; }},
      {"winRace", [] { return Arpeggio({C5, D5, E5, G5, C6}, 0.1f, Wave::Square, 0.5f); }},
      {"winTrumpet", [] {
         std::vector<Tone> t{Note(0, 0.15f, G4, Wave::Saw, 0.4f), Note(0.15f, 0.15f, G4, Wave::Saw, 0.4f),
                             Note(0.3f, 0.9f, C5, Wave::Saw, 0.45f, 0.5f)};
         for (auto& n : t) {
           n.vibratoHz = 6;
           n.vibratoDepth = 0.01f;
           n.lowPass = 3000;
         }
         return t; }},
      {"wahWahWahFail", [] {
         std::vector<Tone> t{Glide(0, 0.45f, B4, A4, Wave::Triangle, 0.5f), Glide(0.5f, 0.45f, A4, 415.3f, Wave::Triangle, 0.5f),
                             Glide(1.0f, 0.45f, 415.3f, G4, Wave::Triangle, 0.5f),
                             Glide(1.5f, 0.9f, G4, 370, Wave::Triangle, 0.5f, 0.6f)};
         t.back().vibratoHz = 5;
         t.back().vibratoDepth = 0.03f;
         return t; }},
      {"drawing", [] {
         std::vector<Tone> t;
         for (int i = 0; i < 4; ++i) t.push_back(Hiss(i * 0.12f, 0.1f, 5000, 0.6f, 0.02f));
         return t; }},
      {"chargeUp", [] { return std::vector<Tone>{Glide(0, 1.0f, 180, 1500, Wave::Saw, 0.4f),
                                                   Glide(0, 1.0f, 182, 1510, Wave::Square, 0.25f)}; }},
      {"waterSplash", [] { return std::vector<Tone>{Hiss(0, 0.6f, 1200, 0.9f, 0.01f, 0.18f),
                                                      Glide(0, 0.2f, 300, 900, Wave::Sine, 0.3f, 0.08f)}; }},
      {"waterWavesAmbience", [] {
         std::vector<Tone> t;
         // Swells of 1.2 s start 1 s apart, so each fades out under the rise of the next.
         for (int i = 0; i < 4; ++i) t.push_back(Hiss(i * 1.0f, 1.2f, 500, 0.6f, 0.5f));
         return t; }},
      {"glassShattering", [] {
         std::vector<Tone> t{Hiss(0, 0.5f, 9000, 0.7f, 0.002f, 0.12f)};
         const float bells[] = {2900, 3700, 4600, 5300};
         for (int i = 0; i < 4; ++i) t.push_back(Note(i * 0.06f, 0.5f, bells[i], Wave::Sine, 0.25f, 0.1f));
         return t; }},
      {"vibrantImpact", [] { return std::vector<Tone>{Glide(0, 0.5f, 110, 40, Wave::Sine, 1.0f, 0.15f),
                                                        Hiss(0, 0.15f, 3000, 0.5f, 0.001f, 0.04f)}; }},
      {"run1", [] { return std::vector<Tone>{Glide(0, 0.12f, 160, 60, Wave::Sine, 0.8f, 0.04f),
                                               Hiss(0, 0.05f, 2500, 0.3f, 0.001f, 0.015f)}; }},
      {"run2", [] { return std::vector<Tone>{Glide(0, 0.12f, 140, 55, Wave::Sine, 0.8f, 0.04f),
                                               Hiss(0, 0.05f, 2000, 0.3f, 0.001f, 0.015f)}; }},
      {"run3", [] { return std::vector<Tone>{Glide(0, 0.12f, 180, 65, Wave::Sine, 0.8f, 0.04f),
                                               Hiss(0, 0.05f, 3000, 0.3f, 0.001f, 0.015f)}; }},
  };
  return recipes;
}

}  // namespace

const std::vector<std::string>& AudioSynth::Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    // The map is ordered, so the names come out sorted.
    for (const auto& [name, fn] : Recipes()) n.push_back(name);
    return n;
  }();
  return names;
}

std::vector<Tone> AudioSynth::Recipe(const std::string& name, bool& known) {
  auto it = Recipes().find(name);
  // Lets the caller tell an unknown name from a recipe without tones, as both give an empty list.
  known = it != Recipes().end();
  return known ? it->second() : std::vector<Tone>{};
}

std::shared_ptr<AudioClip> AudioSynth::Generate(const std::string& name) {
  bool known = false;
  std::vector<Tone> tones = Recipe(name, known);
  if (!known) {
    Log::Error("Audio: no synthesised clip named \"" + name + "\"");
    return nullptr;
  }
  return Render(name, tones);
}

std::shared_ptr<AudioClip> AudioSynth::Render(const std::string& name, const std::vector<Tone>& tones, float length,
                                              float peak) {
  // length is a minimum: tones that run longer extend the clip.
  float end = length;
  for (const Tone& t : tones) end = std::max(end, t.start + t.duration);
  std::vector<float> samples(static_cast<size_t>(std::ceil(end * kRate)), 0.0f);
  // Starts from the same state on each render, so equal tones give equal clips. The tones draw
  // from it in turn, so reordering noise tones changes their samples.
  Noise noise;
  for (const Tone& t : tones) RenderTone(t, samples, noise);
  float top = 0.0f;
  for (float s : samples) top = std::max(top, std::fabs(s));
  // A silent buffer is left alone, as its peak of 0 cannot be divided by. Otherwise a top of 0.5
  // with a peak of 0.9 scales by 1.8.
  if (top > 0.0f) {
    for (float& s : samples) s *= peak / top;
  }
  return AudioClip::FromFloat(name, std::move(samples), 1, kRate);
}

}  // namespace engine
