// The decoration house's interface: room tabs, the sliding list of item cards, the idle-income
// gauge with its claim, the HUD's decoration mark and the way back to the farm.
#pragma once

#include <array>

#include "core/GameStateManager.h"
#include "core/Payload.h"
#include "decohouse/IdleGemIncome.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Template.h"
#include "platform/Timers.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class DataManager;

namespace Tillwick::DecoHouse {

inline constexpr int kRoomTabs = 5;

// Lives on the start-up scene's canvas for the whole run, hidden outside the decoration house.
class UIDecoController : public platform::Behaviour {
 public:
  static UIDecoController* instance;

  DataManager* dataManager = nullptr;
  // Arrow of the open/close button: 180 degrees while the list is open.
  platform::Handle<platform::GameObject> iconOpen;
  platform::CanvasGroup* panelGroup = nullptr;
  platform::Handle<platform::GameObject> tfPopupDeco;
  platform::Handle<platform::GameObject> tfGroupButtonDeco;
  const platform::Template* ItemDeco = nullptr;  // the card (ItemUIDeco)
  platform::Handle<platform::GameObject> tfContent;
  platform::Text* txtTitle = nullptr;
  std::array<platform::Handle<platform::GameObject>, kRoomTabs> btnSelect;
  std::array<platform::Handle<platform::GameObject>, kRoomTabs> btnUnSelect;
  bool isOpening = false;
  platform::Text* txtRewardGem = nullptr;
  platform::Text* txtTimeIdle = nullptr;
  platform::Text* txtIncome = nullptr;
  platform::Image* imgFillIdle = nullptr;
  float gem = 0;
  float Income = 0;
  float timeMax = IdleGemIncome::kTimeMax;
  // The main HUD's decoration mark, wired by the builder.
  platform::Handle<platform::GameObject> iconNotiDeco;

  // Creation: publishes `instance`.
  void Awake() override;
  // First frame: takes the tables, opens tab 0 and starts the one-second idle gauge.
  void Start() override;
  // Active (the whole run): listens to the room, gem and game-state notices.
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void BtnSelectDeco(int idDeco);
  void OpenPopup();
  void ClaimRewardIdle();
  void BackToFarm();

  // OnShowUIDeco: payload the room index.
  void OnShowUIDeco(const Observer::Payload& payload);
  // OnChangeGem: the HUD mark follows what the wallet can buy.
  void OnChangeGem(const Observer::Payload& payload);
  void OnStateChanged(GameState current);

  // The gauge's once-a-second step: claimable gems, income, fill and time.
  void CaculatorGemIdleDecor();
  // The first unowned item whose price the gems cover lights the HUD mark.
  void CheckNotiDeco();

 private:
  void ShowList(int idDeco);

  platform::TimerHandle idleTimer;
  int stateHandler = -1;
  int idTab = 0;  // the room whose cards the list shows
};

}  // namespace Tillwick::DecoHouse
