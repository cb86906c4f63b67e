// The level-4 gate and the pool flush at the farm's first frame.
#include "core/GameManager.h"

#include "core/EventDispatcher.h"
#include "core/PlayerPrefSave.h"
#include "core/SCR_Pool.h"

GameManager* GameManager::instance = nullptr;

void GameManager::Start() {
  // Pool entries may still name copies of the previous scene.
  SCR_Pool::Flush();
  OnLevelUp({});
}

void GameManager::OnEnable() {
  Observer::EventDispatcher::Instance().RegisterListener(Observer::EventID::OnLevelUp,
                                                         Observer::Callback::Bind(this, &GameManager::OnLevelUp));
}

void GameManager::OnDisable() {
  Observer::EventDispatcher::Instance().RemoveListener(Observer::EventID::OnLevelUp,
                                                       Observer::Callback::Bind(this, &GameManager::OnLevelUp));
}

void GameManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void GameManager::OnLevelUp(const Observer::Payload&) {
  if (platform::GameObject* gate = objUnlockLevel4.Get()) gate->SetActive(PlayerPrefSave::LevelCurrent() < 4);
}
