// The settings panel: music, sound and vibration switches, the language and frame-rate switches
// and quit.
#pragma once

#include <array>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"

class UISetting : public platform::Behaviour {
 public:
  using Indicators = std::array<platform::Handle<platform::GameObject>, 2>;  // [0] off, [1] on

  platform::Button* btnMusic = nullptr;
  platform::Button* btnSound = nullptr;
  platform::Button* btnVibration = nullptr;
  platform::Button* btnQuit = nullptr;
  Indicators objMusic, objSound, objVibration;
  // The language switch beside them: [0] English shown, [1] Vietnamese shown.
  platform::Button* btnLanguage = nullptr;
  Indicators objLanguage;
  // 30 or 60 frames per second: [0] 30 shown, [1] 60 shown.
  platform::Button* btnFrameRate = nullptr;
  Indicators objFrameRate;

  // First frame: binds the buttons and shows the saved state.
  void Start() override;

  void ChangeMusic();
  void ChangeSound();
  void ChangeVibration();
  void ChangeLanguage();
  void ChangeFrameRate();
  // The game ends two seconds (game time) later.
  void QuitGame();

 private:
  static void Show(const Indicators& indicators, bool on);
};
