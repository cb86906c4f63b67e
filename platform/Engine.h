// The engine instance: scenes, clocks, the frame loop and the subsystems plugged into it.
#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

#include "platform/CoroutineScheduler.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Timers.h"

namespace platform {

class Behaviour;
class Component;
class GameObject;
class PreferenceStore;

// A subsystem driven by the frame loop (physics, tweens, audio, ...). Each hook runs at its fixed
// point of the frame; the default does nothing.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // Start of the frame, after scene loads and input edges.
  virtual void OnFrameStart() {}
  // Each fixed step, before the behaviours' FixedUpdate (physics and trigger callbacks).
  virtual void OnFixedStep(double /*step*/) {}
  // After Update, together with timers and sequences (tweens).
  virtual void OnAfterUpdate() {}
  // After LateUpdate, before deferred destruction.
  virtual void OnLateFrame() {}
  // An object is about to be freed (drop what refers to it).
  virtual void OnObjectDestroyed(GameObject& /*object*/) {}
};

// Ordered list of behaviours that override one per-frame hook.
class FrameLists {
 public:
  enum Kind { Update = 0, LateUpdate = 1, FixedUpdate = 2 };
  void Add(Behaviour* behaviour);
  void Remove(Behaviour* behaviour);
  void Run(Kind kind);
  size_t Count(Kind kind) const;

 private:
  struct List {
    std::vector<Behaviour*> items;
    size_t holes = 0;
    int running = 0;
  };
  void Compact(List& list, Kind kind);
  List lists[3];
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine that static views (Time, Input, GameObject::Create, ...) use: the latest created.
  static Engine& Current();
  static bool HasCurrent();

  // Runs one frame of the loop; realSeconds is the real time since the previous frame.
  void Tick(double realSeconds);
  // Runs frames of a fixed length until the game time has advanced by at least gameSeconds
  // (or real time, while the time scale is 0 and real time is asked for).
  void RunFrames(int frames, double frameSeconds = 1.0 / 60.0);

  TimeState time;
  InputState input;
  SceneManager scenes;
  Timers timers;
  CoroutineScheduler coroutines;
  FrameLists frameLists;

  WallClock& wallClock() const { return *clock; }
  void SetWallClock(std::shared_ptr<WallClock> replacement);
  PreferenceStore* store() const { return preferences.get(); }
  void SetStore(std::shared_ptr<PreferenceStore> replacement);

  // Frames per second the game asks for; the windowed backend honours it (0: uncapped).
  int targetFrameRate = 60;
  // Set by the game to end the run (quit button); the backend stops its loop.
  bool quitRequested = false;

  // Plugs a subsystem in; it is driven from then on and freed with the engine.
  template <class T>
  T& AddSystem(std::unique_ptr<T> system) {
    T& raw = *system;
    systems.push_back({std::type_index(typeid(T)), std::move(system)});
    return raw;
  }
  template <class T>
  T* GetSystem() const {
    for (const auto& entry : systems) {
      if (entry.type == std::type_index(typeid(T))) return static_cast<T*>(entry.system.get());
    }
    return nullptr;
  }

  // Application notices from the backend, delivered to every active behaviour.
  void NotifyPause(bool paused);
  void NotifyFocus(bool focused);
  void NotifyQuit();

  // Destroys every scene and object with their callbacks (end of a run).
  void Shutdown();

  // Used by GameObject: Start scheduling and deferred destruction.
  void QueueStart(Behaviour* behaviour);
  void QueueDestroy(GameObject* object);
  void QueueDestroy(Component* component);
  void NotifyObjectFreed(GameObject& object);
  void FlushDestroyed();

 private:
  void RunPendingStarts();
  void ForEachActiveBehaviour(const std::function<void(Behaviour&)>& visit);

  struct SystemEntry {
    std::type_index type;
    std::unique_ptr<EngineSystem> system;
  };
  std::vector<SystemEntry> systems;
  std::shared_ptr<WallClock> clock;
  std::shared_ptr<PreferenceStore> preferences;
  std::vector<Handle<Behaviour>> pendingStarts;
  std::vector<Handle<GameObject>> destroyQueue;
  std::vector<Handle<Component>> componentDestroyQueue;
  // The subtree FlushDestroyed walks, kept for its room.
  std::vector<GameObject*> destroyWalk;
  double fixedAccumulator = 0;
  Engine* previous = nullptr;
};

}  // namespace platform
