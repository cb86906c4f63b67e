// Scene switching behind the loading screen.
#include "core/SceneController.h"

#include "core/EventDispatcher.h"
#include "platform/Engine.h"

void SceneController::OnEnable() {
  // The handler captures this, so the id must be kept and the handler removed on disable, or state
  // changes would still call into this object.
  handlerId = GameStateManager::AddHandler(
      [this](GameState current, GameState last, const std::any&) { GameStateManager_OnStateChanged(current, last); });
}

void SceneController::OnDisable() { GameStateManager::RemoveHandler(handlerId); }

void SceneController::GameStateManager_OnStateChanged(GameState current, GameState last) {
  platform::SceneManager& scenes = platform::Engine::Current().scenes;
  if (current == GameState::SceneDecorRoom) {
    scenes.UnloadSceneAsync(kFarmScene);
    StartCoroutine(LoadYourAsyncScene(kDecoRoomScene));
  } else if (current == GameState::SceneFarm) {
    // The farm can also be entered from other states, when there is no decoration room to unload.
    if (last == GameState::SceneDecorRoom) scenes.UnloadSceneAsync(kDecoRoomScene);
    StartCoroutine(LoadYourAsyncScene(kFarmScene));
  }
}

platform::Routine SceneController::LoadYourAsyncScene(int index) {
  // Posted before the load begins, so the loading screen covers it; the matching false comes after
  // the new scene is active.
  Observer::PostEvent(this, Observer::EventID::OnShowLoading, MessageUILoading{true, 0});
  platform::SceneManager& scenes = platform::Engine::Current().scenes;
  auto load = scenes.LoadSceneAsync(index);
  // The callback holds a bare pointer; load stays in the coroutine's frame and keeps the operation
  // alive during the wait.
  co_await platform::WaitUntil([operation = load.get()] { return operation->isDone; });
  co_await platform::Wait(1);
  scenes.SetActiveScene(scenes.GetSceneByBuildIndex(index));
  Observer::PostEvent(this, Observer::EventID::OnShowLoading, MessageUILoading{false, 0});
}
