// Channels, one-shots, loops and the play record; the mixing itself is the AudioMixer's.
#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/Log.h"

namespace platform {
namespace {
// Checks and records sound requests on the main thread, then hands them to the mixer. Playing by
// id looks the clip up and continues in the overload that takes a clip; a null clip ends there
// with false, before the record or the mixer is touched. Volume and mute are stored apart and
// reach the mixer as one gain. The record is written whether or not anything pulls the mix.
int Index(AudioChannel channel) { return static_cast<int>(channel); }
}  // namespace

// clocks is held by reference, so the TimeState must outlive this system.
AudioSystem::AudioSystem(const TimeState& clocks, std::shared_ptr<const SoundBank> bank)
    : clocks(clocks), bank(std::move(bank)) {}

AudioSystem* AudioSystem::Current() {
  return Engine::HasCurrent() ? Engine::Current().GetSystem<AudioSystem>() : nullptr;
}

void AudioSystem::PushGain(AudioChannel channel) {
  const int c = Index(channel);
  // The volume survives a mute: 0.5 while muted sends 0, and unmuting sends 0.5 again.
  mixer.SetChannelGain(channel, mutes[c] ? 0.0f : volumes[c]);
}

void AudioSystem::SetVolume(AudioChannel channel, float volume) {
  volumes[Index(channel)] = std::clamp(volume, 0.0f, 1.0f);
  PushGain(channel);
}

void AudioSystem::SetMute(AudioChannel channel, bool muted) {
  mutes[Index(channel)] = muted;
  PushGain(channel);
}

float AudioSystem::EffectiveVolume(AudioChannel channel, float volumeScale) const {
  const int c = Index(channel);
  return mutes[c] ? 0.0f : volumes[c] * volumeScale;
}

std::shared_ptr<const AudioClip> AudioSystem::Lookup(int clipId) {
  std::shared_ptr<const AudioClip> clip = bank ? bank->Clip(clipId) : nullptr;
  // Once per id: a missing sound called every frame would flood the log.
  if (!clip && reportedIds.insert(clipId).second) Log::Warning("audio: no sound with id " + std::to_string(clipId));
  return clip;
}

void AudioSystem::Record(AudioRecord::Kind kind, const std::shared_ptr<const AudioClip>& clip, AudioChannel channel,
                         float volumeScale) {
  AudioRecord& record = records.Add();
  // Clears the entry first, so a stop, which has no clip, keeps clipId -1 and an empty name.
  record = AudioRecord();
  record.kind = kind;
  record.gameTime = clocks.time;
  record.realTime = clocks.unscaledTime;
  if (clip) {
    record.clipId = clip->id();
    record.clip = clip;
    record.clipName = clip->name();
  }
  record.channel = channel;
  record.volumeScale = volumeScale;
  const bool plays = kind == AudioRecord::Kind::OneShot || kind == AudioRecord::Kind::Loop;
  record.volume = plays ? EffectiveVolume(channel, volumeScale) : 0.0f;
  record.muted = plays && mutes[Index(channel)];
}

bool AudioSystem::PlayOneShot(int clipId, AudioChannel channel, float volumeScale) {
  return PlayOneShot(Lookup(clipId), channel, volumeScale);
}

bool AudioSystem::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, AudioChannel channel, float volumeScale) {
  if (!clip) return false;
  // Negative scales become 0 ahead of Record, so the record and the mixer get the same value.
  volumeScale = std::max(0.0f, volumeScale);
  Record(AudioRecord::Kind::OneShot, clip, channel, volumeScale);
  mixer.PlayOneShot(clip, channel, volumeScale);
  return true;
}

bool AudioSystem::PlayLoop(AudioChannel channel, int clipId, float volumeScale) {
  return PlayLoop(channel, Lookup(clipId), volumeScale);
}

bool AudioSystem::PlayLoop(AudioChannel channel, const std::shared_ptr<const AudioClip>& clip, float volumeScale) {
  if (!clip) return false;
  volumeScale = std::max(0.0f, volumeScale);
  Record(AudioRecord::Kind::Loop, clip, channel, volumeScale);
  // Kept for LoopClip, because the mixer's own loop voices belong to the audio thread.
  loops[Index(channel)] = clip;
  mixer.SetLoop(channel, clip, volumeScale);
  return true;
}

void AudioSystem::StopChannel(AudioChannel channel) {
  Record(AudioRecord::Kind::StopChannel, nullptr, channel, 1);
  loops[Index(channel)].reset();
  mixer.SetLoop(channel, nullptr, 1);
  mixer.StopOneShots(channel);
}

void AudioSystem::StopAllOneShots() {
  Record(AudioRecord::Kind::StopAllOneShots, nullptr, AudioChannel::Sfx, 1);
  for (int c = 0; c < kAudioChannelCount; ++c) mixer.StopOneShots(static_cast<AudioChannel>(c));
}

double AudioSystem::ClipLength(int clipId) const {
  // Asks the bank directly rather than through Lookup, so an unknown id gives 0 without a warning.
  const auto clip = bank ? bank->Clip(clipId) : nullptr;
  return clip ? clip->length() : 0.0;
}

}  // namespace platform
