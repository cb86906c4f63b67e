// The audio interface of the engine: channels with volume and mute, one-shots, loops, a record.
#pragma once

#include <cstddef>
#include <memory>
#include <set>
#include <string_view>
#include <vector>

#include "platform/Engine.h"
#include "platform/RecentLog.h"
#include "platform/audio/AudioChannel.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/SoundBank.h"

namespace platform {

// One entry of the record of what was played and stopped, as tests and the headless mode read it.
struct AudioRecord {
  enum class Kind { OneShot, Loop, StopChannel, StopAllOneShots };
  Kind kind = Kind::OneShot;
  double gameTime = 0;  // engine clocks when it was asked for
  double realTime = 0;
  int clipId = -1;  // -1 for stops and for clips outside the bank
  // The clip's own name, kept alive by the record (no copy of it per sound played).
  std::string_view clipName;
  std::shared_ptr<const AudioClip> clip;
  AudioChannel channel = AudioChannel::Sfx;  // Sfx for StopAllOneShots, which spans all channels
  float volumeScale = 1;
  // What it sounds at: channel volume x volumeScale, and 0 while the channel is muted.
  float volume = 0;
  // Muted plays still start, silently, and become audible if the channel is unmuted mid-clip.
  bool muted = false;
};

// The latest records of sounds asked for, oldest first.
using AudioRecordLog = RecentLog<AudioRecord>;

// Main-thread side of the sound: the game asks for sounds here; the window backend's audio
// callback pulls the mixed output through Mix from its own thread. Without a window nobody
// mixes, and the record is what remains of a sound.
class AudioSystem final : public EngineSystem {
 public:
  static constexpr size_t kMaxRecords = 10000;  // the oldest entries go first on long runs

  explicit AudioSystem(const TimeState& clocks, std::shared_ptr<const SoundBank> bank = nullptr);

  // The current engine's audio system, or null when there is none.
  static AudioSystem* Current();

  void SetBank(std::shared_ptr<const SoundBank> replacement) { bank = std::move(replacement); }
  const SoundBank* soundBank() const { return bank.get(); }

  // Volume 0..1 (clamped); both apply at once to what is playing on the channel.
  void SetVolume(AudioChannel channel, float volume);
  float Volume(AudioChannel channel) const { return volumes[static_cast<int>(channel)]; }
  void SetMute(AudioChannel channel, bool muted);
  bool IsMuted(AudioChannel channel) const { return mutes[static_cast<int>(channel)]; }

  // Plays a clip once; one-shots overlap. False (and nothing recorded) for an unknown id.
  bool PlayOneShot(int clipId, AudioChannel channel = AudioChannel::Sfx, float volumeScale = 1);
  bool PlayOneShot(const std::shared_ptr<const AudioClip>& clip, AudioChannel channel = AudioChannel::Sfx,
                   float volumeScale = 1);
  // Loops a clip on the channel, replacing its loop; asking again for the clip already looping
  // keeps it playing from where it is.
  bool PlayLoop(AudioChannel channel, int clipId, float volumeScale = 1);
  bool PlayLoop(AudioChannel channel, const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1);
  // Stops everything on the channel: its loop and its one-shots.
  void StopChannel(AudioChannel channel);
  // Stops the one-shots of every channel; loops keep playing.
  void StopAllOneShots();

  // The clip looping on the channel, or null.
  const AudioClip* LoopClip(AudioChannel channel) const { return loops[static_cast<int>(channel)].get(); }
  // Seconds; 0 for an id that is not in the bank.
  double ClipLength(int clipId) const;

  const AudioRecordLog& Played() const { return records; }
  void ClearPlayed() { records.clear(); }

  // Called by the window backend's audio callback, on the audio thread: fills `frames`
  // interleaved stereo float frames (left, right) at 44,100 Hz.
  void Mix(float* stereoOut, int frames) { mixer.Mix(stereoOut, frames); }
  const AudioMixer& Mixer() const { return mixer; }

 private:
  std::shared_ptr<const AudioClip> Lookup(int clipId);
  float EffectiveVolume(AudioChannel channel, float volumeScale) const;
  void Record(AudioRecord::Kind kind, const std::shared_ptr<const AudioClip>& clip, AudioChannel channel,
              float volumeScale);
  void PushGain(AudioChannel channel);

  const TimeState& clocks;
  std::shared_ptr<const SoundBank> bank;
  float volumes[kAudioChannelCount] = {1, 1, 1};
  bool mutes[kAudioChannelCount] = {false, false, false};
  std::shared_ptr<const AudioClip> loops[kAudioChannelCount];
  AudioRecordLog records{kMaxRecords};
  std::set<int> reportedIds;
  AudioMixer mixer;
};

}  // namespace platform
