// Settings switches stored in the save.
#include "presentation/UISetting.h"

#include "core/GameServices.h"
#include "core/LanguageManager.h"
#include "core/PlayerPrefSave.h"
#include "platform/Engine.h"

// Connects the settings buttons to their handlers and paints every switch from PlayerPrefSave. A
// change handler compares the saved value with the switch's "on" value, saves the other one,
// repaints the two marks through Show and, where something running depends on it, passes the
// change on. No setting is cached here, so the save decides what the next click does.
void UISetting::Start() {
  if (btnMusic) btnMusic->onClick.AddListener([this] { ChangeMusic(); });
  if (btnSound) btnSound->onClick.AddListener([this] { ChangeSound(); });
  if (btnVibration) btnVibration->onClick.AddListener([this] { ChangeVibration(); });
  if (btnQuit) btnQuit->onClick.AddListener([this] { QuitGame(); });
  if (btnLanguage) btnLanguage->onClick.AddListener([this] { ChangeLanguage(); });
  if (btnFrameRate) btnFrameRate->onClick.AddListener([this] { ChangeFrameRate(); });
  // Music counts as on at 0.3, not at 1. The exact comparison relies on the save giving back the
  // same float that ChangeMusic stores; any other value shows as off.
  Show(objMusic, PlayerPrefSave::Music() == 0.3f);
  Show(objSound, PlayerPrefSave::Sound() == 1.0f);
  Show(objVibration, PlayerPrefSave::Vibration() == 1.0f);
  Show(objLanguage, PlayerPrefSave::IdLanguage() != 0);
  Show(objFrameRate, PlayerPrefSave::FrameRate() == 60);
}

// The two marks get opposite states, and either may be missing without affecting the other.
void UISetting::Show(const Indicators& indicators, bool on) {
  if (platform::GameObject* off = indicators[0].Get()) off->SetActive(!on);
  if (platform::GameObject* onMark = indicators[1].Get()) onMark->SetActive(on);
}

void UISetting::ChangeMusic() {
  const bool turnOn = PlayerPrefSave::Music() != 0.3f;
  // Saved before the audio service is told, because that call carries no volume of its own.
  PlayerPrefSave::SetMusic(turnOn ? 0.3f : 0.0f);
  Show(objMusic, turnOn);
  if (AudioService::instance) AudioService::instance->OnChangeVolumeMusic();
}

void UISetting::ChangeSound() {
  const bool turnOn = PlayerPrefSave::Sound() != 1.0f;
  PlayerPrefSave::SetSound(turnOn ? 1.0f : 0.0f);
  Show(objSound, turnOn);
  if (AudioService::instance) AudioService::instance->OnChangeVolumeSound();
}

void UISetting::ChangeVibration() {
  // Nothing vibrates on a desktop; the switch is stored and shown.
  const bool turnOn = PlayerPrefSave::Vibration() != 1.0f;
  PlayerPrefSave::SetVibration(turnOn ? 1.0f : 0.0f);
  Show(objVibration, turnOn);
}

void UISetting::ChangeLanguage() {
  // Ids 0 and 1 swap; any other saved id goes back to 0.
  const int next = PlayerPrefSave::IdLanguage() == 0 ? 1 : 0;
  PlayerPrefSave::SetLanguageChosen(next);
  // The manager makes the switch when there is one; otherwise the id is written straight to the
  // save so the choice is kept.
  if (LanguageManager::instance)
    LanguageManager::instance->SetLanguage(next);
  else
    PlayerPrefSave::SetIdLanguage(next);
  Show(objLanguage, next != 0);
}

void UISetting::ChangeFrameRate() {
  // Fewer frames cost the machine half as much while the farm looks the same.
  const int next = PlayerPrefSave::FrameRate() == 60 ? 30 : 60;
  PlayerPrefSave::SetFrameRate(next);
  // Saving alone does not touch the running engine, so the new rate is set there as well.
  if (platform::Engine::HasCurrent()) platform::Engine::Current().targetFrameRate = next;
  Show(objFrameRate, next == 60);
}

void UISetting::QuitGame() {
  // The callback only raises a request flag, and it looks the engine up again when it runs instead
  // of holding a reference for two seconds.
  platform::Engine::Current().timers.After(
      2, [] { platform::Engine::Current().quitRequested = true; }, gameObject());
}
