// Scene-root holder of the player and the tutorial arrow targets in the farm.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/Payload.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"

// What stands between the player and a mission's own action, so the tracker can say it first.
struct MissionPlace {
  // The locked plot the mission's facility sits on (empty when it is free from the start).
  std::string plotName;
  float plotPrice = 0;
  int plotLevel = 1;
  // True while other work must come first: the mission's field is still ripe and must be
  // harvested before it can be seeded, or its pen is hungry and must be fed before it lays.
  std::function<bool()> workFirst;
};

// A locked plot the player can aim for after the tutorial (the next-goal card picks one).
struct GoalPlace {
  std::string plotName;
  int idName = 0;    // text id of what it is called
  std::string icon;  // sprite of what it makes
  float price = 0;   // the full price; what is still to pay is saved under the plot's name
  int levelUnlock = 1;
  platform::Handle<platform::Transform> place;
};

class GameManager : public platform::Behaviour {
 public:
  static GameManager* instance;

  platform::Handle<platform::Transform> player;
  // While true the joystick is hidden and gives no input (a popup or the tutorial camera).
  bool pauseControl = false;
  platform::Handle<platform::GameObject> objArrow;
  std::vector<platform::Handle<platform::Transform>> targetMissionLookat;
  std::vector<platform::Handle<platform::Transform>> targetArrowLookat;
  // Indexed by mission id like the targets; filled by the farm builder.
  std::vector<MissionPlace> missionPlaces;
  // Every plot that is not the tutorial's own, in layout order; and where orders are delivered.
  std::vector<GoalPlace> goalPlaces;
  platform::Handle<platform::Transform> orderPlace;
  // Shown only while the level is below 4.
  platform::Handle<platform::GameObject> objUnlockLevel4;

  void Awake() override { instance = this; }
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnLevelUp(const Observer::Payload& payload);
};
