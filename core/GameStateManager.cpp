// State transitions and their handlers.
#include "core/GameStateManager.h"

// Keeps the handlers in statics, so they can be added before a manager exists and outlast one;
// Transition needs a live Instance and otherwise drops the change.
GameStateManager* GameStateManager::Instance = nullptr;
std::vector<GameStateManager::Entry> GameStateManager::handlers;
int GameStateManager::nextId = 1;

int GameStateManager::AddHandler(Handler handler) {
  handlers.push_back({nextId, std::move(handler)});
  return nextId++;
}

void GameStateManager::RemoveHandler(int id) {
  for (auto it = handlers.begin(); it != handlers.end(); ++it) {
    if (it->id == id) {
      handlers.erase(it);
      return;
    }
  }
}

void GameStateManager::Transition(GameState target, const std::any& data) {
  if (!Instance) return;
  Instance->lastState = Instance->currentState;
  Instance->currentState = target;
  // Walk a copy: a handler may add or remove handlers.
  const std::vector<Entry> snapshot = handlers;
  // A handler removed during this walk is still called in it; one added meanwhile waits for the
  // next transition.
  for (const Entry& entry : snapshot) entry.handler(target, Instance->lastState, data);
}
