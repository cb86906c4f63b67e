// The audio service for tests: sounds and every call recorded in order.
#pragma once

#include <string>
#include <vector>

#include "core/GameServices.h"

class FakeAudio : public AudioService {
 public:
  std::vector<int> played;                    // each PlaySound id
  std::vector<std::vector<int>> randomLists;  // each PlayRandomSound list
  // Every call in order: "play 3", "random", "stop", "pause", "continue", "music", "sound".
  std::vector<std::string> calls;

  void PlaySound(int id) override {
    played.push_back(id);
    calls.push_back("play " + std::to_string(id));
  }
  void PlayRandomSound(const std::vector<int>& ids) override {
    randomLists.push_back(ids);
    calls.push_back("random");
  }
  void StopSound() override { calls.push_back("stop"); }
  void PauseAllSound() override { calls.push_back("pause"); }
  void ContinueAllSound() override { calls.push_back("continue"); }
  void OnChangeVolumeMusic() override { calls.push_back("music"); }
  void OnChangeVolumeSound() override { calls.push_back("sound"); }
};
