// Loads and unloads the farm and the decoration room as the game state changes.
#pragma once

#include "core/GameStateManager.h"
#include "platform/Behaviour.h"

// Payload of OnShowLoading: true when a load starts, false when it has finished.
struct MessageUILoading {
  bool isShow = false;
  float timeLoad = 0;
};

class SceneController : public platform::Behaviour {
 public:
  static constexpr int kFarmScene = 1;
  static constexpr int kDecoRoomScene = 2;

  void OnEnable() override;
  void OnDisable() override;
  void GameStateManager_OnStateChanged(GameState current, GameState last);
  platform::Routine LoadYourAsyncScene(int index);

 private:
  int handlerId = 0;
};
