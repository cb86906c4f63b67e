// Sound ids, volumes from the save, and the ambient loop.
#include "presentation/AudioManager.h"

#include "core/PlayerPrefSave.h"
#include "platform/Engine.h"
#include "platform/Random.h"

using platform::AudioChannel;

// Routes the game's sound requests to the platform's audio system, with volumes taken from the
// save. Awake publishes the object through two static pointers and mutes the three channels. Start
// then sets the volumes, starts the music and the ambient coroutine, and sets the timer that lifts
// the mute. Without an audio system the sound calls do nothing, and the ambient loop merely keeps
// waiting.
AudioManager* AudioManager::instance = nullptr;

void AudioManager::Awake() {
  instance = this;
  AudioService::instance = this;
  audio = platform::AudioSystem::Current();
  PauseAllSound();
}

void AudioManager::Start() {
  OnChangeVolumeMusic();
  OnChangeVolumeSound();
  if (audio) audio->PlayLoop(AudioChannel::Music, musicClip);
  StartCoroutine(NatureLoop());
  platform::Engine::Current().timers.After(3, [this] { ContinueAllSound(); }, gameObject());
}

void AudioManager::OnDestroy() {
  // Compared first, so that a newer manager which has already taken the pointer keeps it.
  if (instance == this) instance = nullptr;
  if (AudioService::instance == this) AudioService::instance = nullptr;
}

// Plays one randomly picked clip, waits for its length and picks again, so the same clip may come
// twice in a row. The pick needs at least one id in natureClips.
platform::Routine AudioManager::NatureLoop() {
  for (;;) {
    const int clip = natureClips[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(natureClips.size())))];
    // Stays at one second when there is no audio system to ask for a length.
    double length = 1;
    if (audio) {
      audio->PlayOneShot(clip, AudioChannel::Ambience, PlayerPrefSave::Sound());
      length = audio->ClipLength(clip);
    }
    // A missing clip must not spin the loop within one frame.
    co_await platform::Wait(length > 0.05 ? length : 1.0);
  }
}

void AudioManager::PlaySound(int id) {
  if (audio) audio->PlayOneShot(id, AudioChannel::Sfx, PlayerPrefSave::Sound());
}

void AudioManager::PlayRandomSound(const std::vector<int>& ids) {
  if (ids.empty()) return;
  PlaySound(ids[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(ids.size())))]);
}

void AudioManager::StopSound() {
  if (audio) audio->StopChannel(AudioChannel::Sfx);
}

// Sets the mute flag and leaves the volumes alone, so ContinueAllSound only has to clear the flag.
void AudioManager::PauseAllSound() {
  if (!audio) return;
  for (AudioChannel channel : {AudioChannel::Music, AudioChannel::Sfx, AudioChannel::Ambience}) {
    audio->SetMute(channel, true);
  }
}

void AudioManager::ContinueAllSound() {
  if (!audio) return;
  for (AudioChannel channel : {AudioChannel::Music, AudioChannel::Sfx, AudioChannel::Ambience}) {
    audio->SetMute(channel, false);
  }
}

void AudioManager::OnChangeVolumeMusic() {
  if (audio) audio->SetVolume(AudioChannel::Music, PlayerPrefSave::Music());
}

// One saved setting drives both effects and ambience, so both channels must be updated together.
void AudioManager::OnChangeVolumeSound() {
  if (!audio) return;
  audio->SetVolume(AudioChannel::Sfx, PlayerPrefSave::Sound());
  audio->SetVolume(AudioChannel::Ambience, PlayerPrefSave::Sound());
}
