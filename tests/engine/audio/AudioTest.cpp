/*
 * Tests audio from the source component down to single mixed samples. Source tests run in a test
 * world whose backend records each play request, so volume, pitch and loop can be checked without
 * sound. Clip tests look at generated, converted and loaded sample data. Mixer tests bypass the
 * world and compare the floats the mixer writes, and the last test opens the SDL backend on its
 * dummy driver.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSynth.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/data/AssetRef.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

// With equal samples throughout, mixed output is just the value times the volumes, wherever in the
// clip it is read. The default rate matches the mixer fixture, so no resampling takes part; 100
// frames last 0.1 s.
std::shared_ptr<AudioClip> Constant(const std::string& name, float value, int frames, int rate = 1000,
                                    int channels = 1) {
  return AudioClip::FromFloat(name, std::vector<float>(static_cast<size_t>(frames * channels), value), channels, rate);
}

// Member order matters: sources and the recorder depend on the audio system, which is there once
// the world is built.
class AudioSourceTest : public ::testing::Test {
 protected:
  testing::World world;
  NullAudioBackend& recorder() { return *AudioSystem::Get()->recorder(); }
  AudioSource* MakeSource(float volume = 1.0f) {
    GameObject* go = GameObject::Create("Speaker");
    AudioSource* source = go->AddComponent<AudioSource>();
    source->SetVolume(volume);
    return source;
  }
};

// The other tests in this fixture dereference the recorder directly, so this one pins down that it
// exists.
TEST_F(AudioSourceTest, TestWorldRecordsInsteadOfPlaying) {
  ASSERT_NE(AudioSystem::Get(), nullptr);
  EXPECT_NE(AudioSystem::Get()->recorder(), nullptr);
}

TEST_F(AudioSourceTest, OneShotsAreRecordedWithTheirVolume) {
  struct Case {
    float sourceVolume;
    float scale;
    float expected;
  };
  // The expected volume is source volume times scale, 0.5 * 0.8 = 0.4. A scale above 1 is not
  // clamped at this level, and a silent play is still recorded.
  const Case cases[] = {{1.0f, 1.0f, 1.0f}, {0.5f, 0.8f, 0.4f}, {1.0f, 1.5f, 1.5f}, {0.25f, 0.0f, 0.0f}};
  auto coin = AudioSystem::Get()->FindClip("coin");
  ASSERT_NE(coin, nullptr);
  for (const Case& c : cases) {
    // Drops the previous case's play so that exactly one remains to check.
    recorder().Clear();
    AudioSource* source = MakeSource(c.sourceVolume);
    source->PlayOneShot(coin, c.scale);
    ASSERT_EQ(recorder().plays().size(), 1u);
    const RecordedPlay& p = recorder().plays()[0];
    EXPECT_EQ(p.clip, "coin");
    EXPECT_TRUE(p.oneShot);
    EXPECT_FLOAT_EQ(p.volumeScale, c.scale);
    EXPECT_FLOAT_EQ(p.volume, c.expected) << "source " << c.sourceVolume << " scale " << c.scale;
    EXPECT_EQ(p.sourceId, source->GetInstanceID());
  }
}

TEST_F(AudioSourceTest, OverlappingOneShotsAreAllRecordedWithPitch) {
  AudioSource* source = MakeSource();
  source->SetPitch(1.25f);
  auto click = AudioSystem::Get()->FindClip("click");
  source->PlayOneShot(click, 1.0f);
  source->PlayOneShot(click, 0.5f);
  ASSERT_EQ(recorder().CountOf("click"), 2);
  // PlaysOf keeps the order of the calls, so index 1 is the second, quieter one; neither play
  // replaces the other.
  EXPECT_FLOAT_EQ(recorder().PlaysOf("click")[1].volume, 0.5f);
  EXPECT_FLOAT_EQ(recorder().PlaysOf("click")[0].pitch, 1.25f);
}

TEST_F(AudioSourceTest, NullClipAndDisabledSourcePlayNothing) {
  AudioSource* source = MakeSource();
  // The cast fixes the argument as a raw clip pointer, where the other calls pass shared pointers.
  source->PlayOneShot(static_cast<const AudioClip*>(nullptr), 1.0f);
  EXPECT_TRUE(recorder().plays().empty());
  // Deactivating the object is enough to disable its source; the play is dropped with a warning.
  source->gameObject().SetActive(false);
  source->PlayOneShot(AudioSystem::Get()->FindClip("pop"), 1.0f);
  EXPECT_TRUE(recorder().plays().empty());
  EXPECT_TRUE(world.Logged(LogLevel::Warning, "disabled audio source"));
}

TEST_F(AudioSourceTest, PlayLastsTheClipLengthAndStopEndsIt) {
  AudioSource* source = MakeSource();
  // Leaves the two explicit Play calls as the only ones, which the count of 2 at the end relies
  // on.
  source->SetPlayOnAwake(false);
  source->SetClip(Constant("beep", 0.5f, 100));  // 0.1 s at 1 kHz
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  world.Step(3);  // 0.05 s
  EXPECT_TRUE(source->isPlaying());
  world.Step(4);  // 0.117 s
  EXPECT_FALSE(source->isPlaying());

  source->SetLoop(true);
  source->Play();
  // 30 frames are 0.5 s, five times the clip's length, so only looping can keep it playing.
  world.Step(30);
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  ASSERT_EQ(recorder().CountOf("beep"), 2);
  EXPECT_TRUE(recorder().PlaysOf("beep")[1].loop);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabled) {
  GameObject* go = GameObject::Create("Music");
  // Deactivated before the source is added, so the clip can be assigned before the source is first
  // enabled; otherwise there would be nothing to play on awake.
  go->SetActive(false);
  AudioSource* source = go->AddComponent<AudioSource>();
  source->SetClip(Constant("tune", 0.1f, 1000));
  EXPECT_EQ(recorder().CountOf("tune"), 0);
  go->SetActive(true);
  EXPECT_EQ(recorder().CountOf("tune"), 1);
  // Deactivation also ends a running clip: the tune lasts a full second and no time has been
  // stepped.
  go->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, MasterVolumeReachesTheBackend) {
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
  AudioListener::SetVolume(0.0f);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
  // The setter passes the value on at once, without a world step. Each recorded play also notes
  // the master volume in force at that moment.
  EXPECT_FLOAT_EQ(recorder().masterVolume(), 0.0f);
  MakeSource()->PlayOneShot(AudioSystem::Get()->FindClip("tick"), 1.0f);
  EXPECT_FLOAT_EQ(recorder().plays().back().masterVolume, 0.0f);
  AudioListener::SetVolume(3.0f);  // clamped
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
}

TEST_F(AudioSourceTest, MasterVolumeDoesNotLeakIntoTheNextWorld) {
  AudioListener::SetVolume(0.2f);
  // The master volume is reached through static calls, so a new world has to reset it; otherwise
  // one test's setting would affect the next.
  testing::World next;
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
}

TEST_F(AudioSourceTest, ClipAssetsResolveByName) {
  // The clip is found by the last part of the path, as its name shows. A miss gives null and an
  // error that quotes the name.
  AssetRef<AudioClip> ref("sounds/levelComplete");
  ASSERT_NE(ref.get(), nullptr);
  EXPECT_EQ(ref->name(), "levelComplete");
  AssetRef<AudioClip> missing("sounds/noSuchSound");
  EXPECT_EQ(missing.get(), nullptr);
  EXPECT_TRUE(world.Logged(LogLevel::Error, "noSuchSound"));
}

TEST(AudioSynthTest, EveryClipIsAudibleWithItsExpectedLength) {
  struct Case {
    const char* name;
    float minLength;
    float maxLength;
  };
  // Lengths are given as ranges, so a sound can be tuned a little without breaking the test.
  const Case cases[] = {
      {"click", 0.03f, 0.1f},          {"tick", 0.02f, 0.06f},        {"pop", 0.05f, 0.15f},
      {"coin", 0.3f, 0.6f},            {"levelComplete", 0.6f, 1.5f}, {"levelUp", 0.4f, 1.0f},
      {"gameOver", 1.0f, 2.0f},        {"boing", 0.3f, 0.8f},         {"errorBuzz", 0.2f, 0.5f},
      {"woosh", 0.3f, 0.7f},           {"woosh1", 0.2f, 0.6f},        {"woosh2", 0.4f, 0.9f},
      {"wahWahWahFail", 1.8f, 3.0f},   {"chargeUp", 0.8f, 1.3f},      {"waterWavesAmbience", 3.0f, 5.0f},
  };
  for (const Case& c : cases) {
    auto clip = AudioSynth::Generate(c.name);
    ASSERT_NE(clip, nullptr) << c.name;
    EXPECT_EQ(clip->frequency(), AudioSynth::kRate);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_GE(clip->length(), c.minLength) << c.name;
    EXPECT_LE(clip->length(), c.maxLength) << c.name;
    // The clips share one peak level of 0.8, which keeps them at comparable loudness and below
    // full scale.
    EXPECT_NEAR(clip->Peak(), 0.8f, 0.01f) << c.name;
    // A peak alone could come from a single spike; the RMS bound requires sound over the clip's
    // length.
    EXPECT_GT(clip->Rms(), 0.02f) << c.name;
  }
}

TEST(AudioSynthTest, AllNamedClipsGenerateAndUnknownNamesFail) {
  // Needed for the last check, which reads the logged error.
  testing::World world;
  for (const std::string& name : AudioSynth::Names()) {
    auto clip = AudioSynth::Generate(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_EQ(clip->name(), name);
    EXPECT_GT(clip->Rms(), 0.01f) << name;
    // Starts and ends near silence, so a clip never clicks.
    EXPECT_LT(std::fabs(clip->data().back()), 0.05f) << name;
  }
  EXPECT_EQ(AudioSynth::Generate("nope"), nullptr);
  EXPECT_TRUE(world.Logged(LogLevel::Error, "nope"));
}

TEST(AudioClipTest, InvalidPcmIsRefused) {
  testing::World world;
  // Three samples cannot be split over two channels; the next two calls fail on zero channels and
  // on a rate of 10.
  EXPECT_EQ(AudioClip::FromFloat("a", std::vector<float>(3, 0.0f), 2, 44100), nullptr);
  EXPECT_EQ(AudioClip::FromFloat("b", std::vector<float>(4, 0.0f), 0, 44100), nullptr);
  EXPECT_EQ(AudioClip::FromFloat("c", std::vector<float>(4, 0.0f), 1, 10), nullptr);
  EXPECT_TRUE(world.Logged(LogLevel::Error, "Audio clip \"a\""));
  // Four values in two channels make two frames, and samples() counts frames. Division by 32768
  // turns 16384 into 0.5 and -32768 into exactly -1.
  auto pcm = AudioClip::FromPcm16("d", {0, 16384, -32768, 32767}, 2, 22050);
  ASSERT_NE(pcm, nullptr);
  EXPECT_EQ(pcm->samples(), 2);
  EXPECT_FLOAT_EQ(pcm->data()[1], 0.5f);
  EXPECT_FLOAT_EQ(pcm->data()[2], -1.0f);
  EXPECT_NEAR(pcm->length(), 2.0f / 22050.0f, 1e-7f);
}

// Writes a minimal PCM WAV file: a 44 byte header, then the interleaved samples. Numbers go out in
// the host's byte order, so it needs a little-endian machine, as WAV is little-endian.
void WriteWav16(const std::string& path, const std::vector<int16_t>& samples, int channels, int rate) {
  auto u32 = [](std::ofstream& f, uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [](std::ofstream& f, uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  std::ofstream f(path, std::ios::binary);
  uint32_t data = static_cast<uint32_t>(samples.size() * 2);
  f.write("RIFF", 4);
  // The RIFF size counts what follows the first 8 bytes: 36 bytes of remaining header plus the
  // samples.
  u32(f, 36 + data);
  f.write("WAVEfmt ", 8);
  u32(f, 16);
  u16(f, 1);
  u16(f, static_cast<uint16_t>(channels));
  u32(f, static_cast<uint32_t>(rate));
  // Bytes per second, with 2 bytes per sample: 8000 Hz stereo gives 32000.
  u32(f, static_cast<uint32_t>(rate * channels * 2));
  u16(f, static_cast<uint16_t>(channels * 2));
  u16(f, 16);
  f.write("data", 4);
  u32(f, data);
  f.write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(data));
}

TEST(AudioClipTest, WavFilesLoadAsFloatPcm) {
  std::string path = ::testing::TempDir() + "/rings_tone.wav";
  // Six values in two channels are three frames; 8192 / 32768 is the 0.25 expected below.
  WriteWav16(path, {0, 8192, -8192, 16384, 0, 0}, 2, 8000);
  std::string error;
  auto clip = AudioClip::LoadWav(path, error);
  ASSERT_NE(clip, nullptr) << error;
  EXPECT_EQ(clip->name(), "rings_tone");
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->frequency(), 8000);
  EXPECT_EQ(clip->samples(), 3);
  EXPECT_NEAR(clip->data()[1], 0.25f, 1e-4f);
  EXPECT_NEAR(clip->data()[2], -0.25f, 1e-4f);
  // With the file gone, the same path must fail, and the error has to name the file.
  std::remove(path.c_str());
  EXPECT_EQ(AudioClip::LoadWav(path, error), nullptr);
  EXPECT_NE(error.find("rings_tone.wav"), std::string::npos);
}

// Works on a bare mixer at 1000 Hz with two output channels, so one clip frame from Constant at
// pitch 1 is one output frame.
class AudioMixerTest : public ::testing::Test {
 protected:
  AudioMixer mixer{1000, 2};
  std::vector<float> Mix(int frames) {
    // The output is interleaved: even indexes are left, odd ones right.
    std::vector<float> out(static_cast<size_t>(frames * 2));
    mixer.Mix(out.data(), frames);
    return out;
  }
  VoiceId Play(const std::shared_ptr<AudioClip>& clip, float scale = 1.0f, float pitch = 1.0f, int source = 1,
               bool loop = false) {
    VoiceRequest r;
    // The request carries a raw pointer, so the tests hold the shared pointer until they are done
    // mixing.
    r.clip = clip.get();
    r.sourceId = source;
    r.volumeScale = scale;
    r.pitch = pitch;
    r.loop = loop;
    return mixer.Play(r);
  }
};

TEST_F(AudioMixerTest, MonoFeedsBothChannelsScaledByVolumes) {
  auto clip = Constant("c", 0.5f, 10);
  Play(clip, 0.5f);
  mixer.SetMasterVolume(0.8f);
  auto out = Mix(4);
  // 0.5 sample * 0.5 voice scale * 0.8 master = 0.2, the same on both channels.
  for (float s : out) EXPECT_FLOAT_EQ(s, 0.5f * 0.5f * 0.8f);
}

TEST_F(AudioMixerTest, VoicesAddUpAndClip) {
  auto clip = Constant("c", 0.7f, 10);
  Play(clip);
  Play(clip);
  auto out = Mix(2);
  // The sum of 1.4 is limited to 1.
  EXPECT_FLOAT_EQ(out[0], 1.0f);
}

TEST_F(AudioMixerTest, VoiceEndsAfterItsLengthAtItsPitch) {
  auto clip = Constant("c", 0.5f, 10);
  VoiceId normal = Play(clip, 1.0f, 1.0f, 1);
  VoiceId fast = Play(clip, 1.0f, 2.0f, 2);
  Mix(6);
  EXPECT_TRUE(mixer.IsPlaying(normal));
  EXPECT_FALSE(mixer.IsPlaying(fast));  // 10 frames at double speed: done after 5
  // Twelve frames in total are past the ten of the normal voice. Ended voices leave the mixer, and
  // the next block is silence.
  Mix(6);
  EXPECT_FALSE(mixer.IsPlaying(normal));
  EXPECT_EQ(mixer.voiceCount(), 0);
  auto out = Mix(3);
  for (float s : out) EXPECT_EQ(s, 0.0f);
}

TEST_F(AudioMixerTest, StereoClipKeepsItsChannelsAndResamples) {
  // 2 kHz clip into a 4 kHz output: each clip frame covers two output frames.
  AudioMixer fast(4000, 2);
  std::vector<float> lr{0.2f, -0.2f, 0.4f, -0.4f};
  auto clip = AudioClip::FromFloat("s", lr, 2, 2000);
  ASSERT_NE(clip, nullptr);
  VoiceRequest r;
  r.clip = clip.get();
  fast.Play(r);
  // Two stereo output frames. The second reads the clip at position 0.5, midway between 0.2 and
  // 0.4, hence 0.3.
  std::vector<float> out(4);
  fast.Mix(out.data(), 2);
  EXPECT_FLOAT_EQ(out[0], 0.2f);
  EXPECT_FLOAT_EQ(out[1], -0.2f);
  EXPECT_FLOAT_EQ(out[2], 0.3f);  // halfway, interpolated
  EXPECT_FLOAT_EQ(out[3], -0.3f);
}

TEST_F(AudioMixerTest, SourceControlsReachPlayingVoices) {
  auto clip = Constant("c", 0.5f, 100);
  // Looping keeps this voice present through all the steps below, so silence can only come from
  // the volume or the pause.
  VoiceId a = Play(clip, 1.0f, 1.0f, 7, true);
  VoiceId b = Play(clip, 1.0f, 1.0f, 8);
  // Volume 0 silences a voice but does not end it, which the IsPlaying check below confirms.
  mixer.SetSourceVolume(7, 0.0f);
  auto out = Mix(1);
  EXPECT_FLOAT_EQ(out[0], 0.5f);  // only source 8
  mixer.StopSource(8);
  EXPECT_FALSE(mixer.IsPlaying(b));
  EXPECT_TRUE(mixer.IsPlaying(a));
  // Pausing gives silence while keeping the voices. The volume set meanwhile takes effect on
  // resuming, and the 0.5 then comes from source 7, as source 8 was stopped.
  mixer.SetPaused(true);
  mixer.SetSourceVolume(7, 1.0f);
  EXPECT_EQ(Mix(1)[0], 0.0f);
  mixer.SetPaused(false);
  EXPECT_FLOAT_EQ(Mix(1)[0], 0.5f);
  mixer.StopVoice(a);
  EXPECT_EQ(mixer.voiceCount(), 0);
}

TEST(SdlAudioBackendTest, OpensTheDummyDriverAndMixes) {
  // Must be set before Open, because SDL picks its audio driver on initialisation; the dummy
  // driver needs no sound hardware.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  testing::World world;
  auto backend = SdlAudioBackend::Open();
  ASSERT_NE(backend, nullptr);
  auto clip = AudioSynth::Generate("click");
  VoiceRequest r;
  r.clip = clip.get();
  VoiceId id = backend->Play(r);
  // A started voice has a nonzero id.
  EXPECT_NE(id, 0u);
  backend->StopVoice(id);
  EXPECT_FALSE(backend->IsPlaying(id));
}

}  // namespace
}  // namespace engine
