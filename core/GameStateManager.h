// The game's states and the state machine that announces every change.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Behaviour.h"

enum class GameState : int32_t { None = 0, LoadMain = 1, SceneFarm = 2, SceneDecorRoom = 3 };

class GameStateManager : public platform::Behaviour {
 public:
  using Handler = std::function<void(GameState current, GameState last, const std::any& data)>;

  static GameStateManager* Instance;

  GameState lastState = GameState::None;
  GameState currentState = GameState::None;

  void Awake() override { Instance = this; }
  // Cleared so that a later run in the same process never reaches a freed manager.
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }

  static GameState CurrentState() { return Instance ? Instance->currentState : GameState::None; }
  static GameState LastState() { return Instance ? Instance->lastState : GameState::None; }
  static void LoadMain(const std::any& data = {}) { Transition(GameState::LoadMain, data); }
  static void SceneFarm(const std::any& data = {}) { Transition(GameState::SceneFarm, data); }
  static void SceneDecoRoom(const std::any& data = {}) { Transition(GameState::SceneDecorRoom, data); }

  // Handlers are called in the order they were added; the id removes one.
  static int AddHandler(Handler handler);
  static void RemoveHandler(int id);

 private:
  static void Transition(GameState target, const std::any& data);
  struct Entry {
    int id;
    Handler handler;
  };
  static std::vector<Entry> handlers;
  static int nextId;
};
