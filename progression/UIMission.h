// The mission tracker: the current mission of the tutorial chain, its progress and reward, and
// the two arrows that lead the player to where the mission is done.
#pragma once

#include <string>

#include "core/Payload.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class BaseUI;
class DataManager;
struct Mission;
struct MissionPlace;

// The words the tracker shows for a mission: what the player must do now.
struct MissionWording {
  int idLanguage = 0;
  // Put in place of "{0}" in the text (empty: the text has none).
  std::string fill;
};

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
  // Stock, gold, level or language changed: the description may have to say something else.
  void OnRefreshWording(const Observer::Payload& payload);
  void SetInfoMission(int id);
  // The tracker's on-show action.
  void OnOpen();
  void OnAnimationEndLoading(const Observer::Payload& payload);

  // A locked plot is bought first (once its level is reached); then other work comes first (a
  // ripe field is harvested, a hungry pen fed).
  static MissionWording WordingFor(const Mission& mission, const MissionPlace* place, int level);
  // The text of a wording in the current language, "{0}" filled in.
  static std::string TextOf(const MissionWording& wording);

  // How far above its arrow anchor the world arrow hovers for a mission.
  static float ArrowHeight(int idMission);
  // Missions in the chain (0 without tables).
  int MissionCount() const;

 private:
  // The harvest-first state the description was written for, to notice the field's change.
  bool shownWorkFirst = false;
  const MissionPlace* PlaceOf(int id) const;
  platform::Routine CompleteMission();
  void TurnArrowTowards(const platform::Vector3& world);
};
