// Scene-root holder of the player and the tutorial arrow targets in the farm.
#pragma once

#include <vector>

#include "core/Payload.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"

class GameManager : public platform::Behaviour {
 public:
  static GameManager* instance;

  platform::Handle<platform::Transform> player;
  // While true the joystick is hidden and gives no input (a popup or the tutorial camera).
  bool pauseControl = false;
  platform::Handle<platform::GameObject> objArrow;
  std::vector<platform::Handle<platform::Transform>> targetMissionLookat;
  std::vector<platform::Handle<platform::Transform>> targetArrowLookat;
  // Shown only while the level is below 4.
  platform::Handle<platform::GameObject> objUnlockLevel4;

  void Awake() override { instance = this; }
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnLevelUp(const Observer::Payload& payload);
};
