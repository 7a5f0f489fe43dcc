/*
 * Stands in for a real device by logging each play request and working out from the clock whether
 * its voice would still sound. Play writes to two lists: the permanent record that PlaysOf and
 * CountOf search, and the live voices that the stop calls remove and IsPlaying checks.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

VoiceId NullAudioBackend::Play(const VoiceRequest& request) {
  // Voice numbers start at 1 because the counter is raised before use, so 0 can mean that nothing
  // was played.
  if (!request.clip) return 0;
  RecordedPlay p;
  p.clip = request.clip->name();
  p.sourceId = request.sourceId;
  p.volumeScale = request.volumeScale;
  p.sourceVolume = request.sourceVolume;
  p.volume = request.sourceVolume * request.volumeScale;
  p.pitch = request.pitch;
  p.loop = request.loop;
  p.oneShot = request.oneShot;
  p.masterVolume = master_;
  p.frame = Time::frameCount();
  p.voice = ++nextId_;
  plays_.push_back(p);
  double now = Time::unscaledTimeAsDouble();
  // A 3 second clip at pitch 2 lasts 1.5 seconds. A pitch of zero or less gives length 0, which
  // also avoids the division, and such a voice counts as finished at once unless it loops.
  double length = request.pitch > 0.0f ? request.clip->length() / request.pitch : 0.0;
  live_.push_back({p.voice, request.sourceId, request.loop ? -1.0 : now + length});
  return p.voice;
}

void NullAudioBackend::StopVoice(VoiceId voice) {
  std::erase_if(live_, [voice](const Live& l) { return l.id == voice; });
}

void NullAudioBackend::StopSource(int sourceId) {
  std::erase_if(live_, [sourceId](const Live& l) { return l.sourceId == sourceId; });
}

// Later volume or pitch changes leave the record and the end time as they were set in Play.
void NullAudioBackend::SetSourceVolume(int, float) {}
void NullAudioBackend::SetSourcePitch(int, float) {}

bool NullAudioBackend::IsPlaying(VoiceId voice) const {
  double now = Time::unscaledTimeAsDouble();
  // Finished voices stay in the list; the time test is what makes them count as stopped.
  return std::any_of(live_.begin(), live_.end(),
                     [&](const Live& l) { return l.id == voice && (l.endTime < 0.0 || now < l.endTime); });
}

std::vector<RecordedPlay> NullAudioBackend::PlaysOf(const std::string& clip) const {
  std::vector<RecordedPlay> out;
  for (const auto& p : plays_) {
    if (p.clip == clip) out.push_back(p);
  }
  return out;
}

int NullAudioBackend::CountOf(const std::string& clip) const { return static_cast<int>(PlaysOf(clip).size()); }

}  // namespace engine
