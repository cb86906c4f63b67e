// The mission tracker: the current mission of the tutorial chain, its progress and reward, and
// the two arrows that lead the player to where the mission is done.
#pragma once

#include "core/Payload.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class BaseUI;
class DataManager;

// Lives on the start-up scene's canvas; the customer spawner sets its target for mission 7.
class UIMission : public platform::Behaviour {
 public:
  static UIMission* instance;

  DataManager* dataManager = nullptr;
  BaseUI* popup = nullptr;
  platform::Image* icon = nullptr;
  platform::Image* imgFill = nullptr;
  // The completion tick: scale 0 unless celebrating.
  platform::Handle<platform::GameObject> iconComplete;
  platform::Text* txtDes = nullptr;
  platform::Text* txtNumberOf = nullptr;
  // The on-screen arrow; its child 0 is the picture that bobs.
  platform::Handle<platform::RectTransform> arrowRectTrans;
  // Where the current mission is done; none between missions.
  platform::Handle<platform::Transform> target;
  platform::Color colorNotComplete = platform::Color::FromHex(0x6B4423);
  platform::Color colorComplete = platform::Color::FromHex(0x3C8D3C);

  // Creation: registers itself and takes its popup.
  void Awake() override;
  // First frame: the data tables.
  void Start() override;
  // While active: listens to OnUpdateMission and OnAnimationEndLoading.
  void OnEnable() override;
  void OnDisable() override;
  // Stops being the tracker others reach.
  void OnDestroy() override;
  // Every frame: the arrows.
  void Update() override;

  void OnUpdateMission(const Observer::Payload& payload);
  void SetInfoMission(int id);
  // The tracker's on-show action.
  void OnOpen();
  void OnAnimationEndLoading(const Observer::Payload& payload);

  // How far above its arrow anchor the world arrow hovers for a mission.
  static float ArrowHeight(int idMission);
  // Missions in the chain (0 without tables).
  int MissionCount() const;

 private:
  platform::Routine CompleteMission();
  void TurnArrowTowards(const platform::Vector3& world);
};
