// The game's sound service: music, effects by id, and the ambient nature loop.
#pragma once

#include <vector>

#include "core/GameServices.h"
#include "platform/Behaviour.h"
#include "platform/audio/AudioSystem.h"

class AudioManager : public platform::Behaviour, public AudioService {
 public:
  static AudioManager* instance;

  // Clip ids of the music and the two ambient clips in the sound bank.
  int musicClip = 23;
  std::vector<int> natureClips{0, 1};

  // Created muted; the first frame applies the saved volumes, starts the loops and unmutes
  // three seconds later.
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void PlaySound(int id) override;
  void PlayRandomSound(const std::vector<int>& ids) override;
  void StopSound() override;
  void PauseAllSound() override;
  void ContinueAllSound() override;
  void OnChangeVolumeMusic() override;
  void OnChangeVolumeSound() override;

 private:
  platform::Routine NatureLoop();
  platform::AudioSystem* audio = nullptr;
};
