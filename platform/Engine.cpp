// The frame loop: fixed steps, Update, timers and sequences, LateUpdate, deferred destruction.
#include "platform/Engine.h"

#include <algorithm>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/PreferenceStore.h"

namespace platform {
namespace {
// Drives the game one frame at a time through Engine::Tick: queued starts, fixed steps, Update,
// timers, sequences, LateUpdate and finally the destruction queued along the way. FrameLists holds
// the started behaviours per callback and tolerates additions and removals while a list is being
// walked. Callbacks find their engine through this pointer, which Tick, Shutdown and the Notify
// methods set on entry and put back on exit, so engines can nest. Starts and destructions are
// queued as handles, since their targets may be gone when the queue is worked off.
Engine* current = nullptr;
}

// Each kind is one bit of hooks: a value of 5 enters lists 0 and 2. The stored index doubles as
// the membership mark, so adding a behaviour twice does nothing the second time.
void FrameLists::Add(Behaviour* behaviour) {
  for (int kind = 0; kind < 3; ++kind) {
    if (!(behaviour->hooks & (1 << kind)) || behaviour->listIndex[kind] >= 0) continue;
    List& list = lists[kind];
    behaviour->listIndex[kind] = static_cast<int32_t>(list.items.size());
    list.items.push_back(behaviour);
  }
}

void FrameLists::Remove(Behaviour* behaviour) {
  for (int kind = 0; kind < 3; ++kind) {
    const int32_t index = behaviour->listIndex[kind];
    if (index < 0) continue;
    List& list = lists[kind];
    // The slot is blanked, not erased, because Run may be walking this list by index. Compaction
    // waits until no pass is running.
    list.items[static_cast<size_t>(index)] = nullptr;
    behaviour->listIndex[kind] = -1;
    ++list.holes;
    if (list.running == 0) Compact(list, static_cast<Kind>(kind));
  }
}

void FrameLists::Compact(List& list, Kind kind) {
  if (list.holes == 0) return;
  // Stable, so the visiting order stays the order in which behaviours started.
  size_t write = 0;
  for (Behaviour* item : list.items) {
    if (!item) continue;
    // The stored index must follow the move, or a later Remove would blank another behaviour's
    // slot.
    item->listIndex[kind] = static_cast<int32_t>(write);
    list.items[write++] = item;
  }
  list.items.resize(write);
  list.holes = 0;
}

// running is a depth, not a flag: if a callback leads to another pass over the same list, only the
// outermost one compacts it.
void FrameLists::Run(Kind kind) {
  List& list = lists[kind];
  ++list.running;
  // Behaviours that start during this pass are visited from the next frame on.
  const size_t count = list.items.size();
  for (size_t i = 0; i < count; ++i) {
    Behaviour* behaviour = list.items[i];
    if (!behaviour) continue;
    switch (kind) {
      case Update: behaviour->Update(); break;
      case LateUpdate: behaviour->LateUpdate(); break;
      case FixedUpdate: behaviour->FixedUpdate(); break;
    }
  }
  if (--list.running == 0) Compact(list, kind);
}

size_t FrameLists::Count(Kind kind) const { return lists[kind].items.size() - lists[kind].holes; }

Engine::Engine() : clock(std::make_shared<SystemWallClock>()), previous(current) { current = this; }

Engine::~Engine() {
  // Shutdown comes before the systems are cleared, so they still hear of each object freed by it.
  Shutdown();
  systems.clear();
  if (current == this) current = previous;
}

// Needs a living engine, since the pointer is dereferenced unchecked; HasCurrent tells whether
// there is one.
Engine& Engine::Current() { return *current; }
bool Engine::HasCurrent() { return current != nullptr; }

void Engine::SetWallClock(std::shared_ptr<WallClock> replacement) { clock = std::move(replacement); }
void Engine::SetStore(std::shared_ptr<PreferenceStore> replacement) { preferences = std::move(replacement); }

void Engine::QueueStart(Behaviour* behaviour) { pendingStarts.emplace_back(behaviour); }

void Engine::RunPendingStarts() {
  // Starts queued by other Starts run in the same pass.
  for (size_t i = 0; i < pendingStarts.size(); ++i) {
    Behaviour* behaviour = pendingStarts[i].Get();
    if (!behaviour || behaviour->started || !behaviour->running) continue;
    if (behaviour->gameObject()->IsDestroyed()) continue;
    // Set before the call, so a second queue entry for the same behaviour is skipped. Start may
    // also disable its own behaviour, hence the second look at running before it joins the frame
    // lists.
    behaviour->started = true;
    behaviour->Start();
    if (behaviour->running) frameLists.Add(behaviour);
  }
  pendingStarts.clear();
}

void Engine::Tick(double realSeconds) {
  Engine* outer = current;
  current = this;

  time.frameCount += 1;
  time.unscaledDeltaTime = realSeconds;
  time.unscaledTime += realSeconds;
  // The cap limits how much game time a long stall adds, and with it the number of fixed steps.
  // unscaledTime above takes the stall in full.
  time.deltaTime = std::min(realSeconds, time.maximumDeltaTime) * time.timeScale;

  scenes.ProcessPending();
  input.BeginFrame();
  for (auto& entry : systems) entry.system->OnFrameStart();
  RunPendingStarts();

  // Fixed steps consume the frame's game time in 0.02 s slices.
  const double frameDelta = time.deltaTime;
  // The remainder carries over: with steps of 0.02, a frame of 0.05 runs two steps and leaves 0.01
  // for the next frame.
  fixedAccumulator += frameDelta;
  time.inFixedStep = true;
  // Callbacks in a fixed step that read deltaTime get the step's length; the frame's own value is
  // put back after the loop.
  time.deltaTime = time.fixedDeltaTime;
  while (fixedAccumulator >= time.fixedDeltaTime - 1e-9) {
    fixedAccumulator -= time.fixedDeltaTime;
    time.fixedTime += time.fixedDeltaTime;
    for (auto& entry : systems) entry.system->OnFixedStep(time.fixedDeltaTime);
    frameLists.Run(FrameLists::FixedUpdate);
    RunPendingStarts();
  }
  time.inFixedStep = false;
  time.deltaTime = frameDelta;
  // Game time moves on only after the fixed steps, so those still see the previous frame's time,
  // while Update, timers and sequences see the new one.
  time.time += frameDelta;

  frameLists.Run(FrameLists::Update);
  timers.Tick(time.time, time.unscaledTime);
  coroutines.Tick();
  for (auto& entry : systems) entry.system->OnAfterUpdate();
  frameLists.Run(FrameLists::LateUpdate);
  for (auto& entry : systems) entry.system->OnLateFrame();
  // Destruction waits until here, so objects queued for it during the frame's callbacks stay valid
  // through LateUpdate and OnLateFrame.
  FlushDestroyed();
  if (preferences) preferences->Idle();

  current = outer;
}

void Engine::RunFrames(int frames, double frameSeconds) {
  for (int i = 0; i < frames; ++i) Tick(frameSeconds);
}

void Engine::QueueDestroy(GameObject* object) { destroyQueue.emplace_back(object); }
void Engine::QueueDestroy(Component* component) { componentDestroyQueue.emplace_back(component); }

void Engine::NotifyObjectFreed(GameObject& object) {
  for (auto& entry : systems) entry.system->OnObjectDestroyed(object);
}

void Engine::FlushDestroyed() {
  // Objects destroyed by the callbacks below are handled in the same loop.
  // The lists are taken out while they are walked (callbacks queue more) and their room is given
  // back afterwards, so destroying a pooled effect or a star takes no heap.
  std::vector<GameObject*> subtree;
  subtree.swap(destroyWalk);
  while (!destroyQueue.empty() || !componentDestroyQueue.empty()) {
    std::vector<Handle<Component>> components;
    components.swap(componentDestroyQueue);
    for (const auto& handle : components) {
      // The handle is empty if the component has gone meanwhile, for instance because it was
      // queued twice.
      if (Component* component = handle.Get()) component->gameObject()->RemoveComponent(component);
    }
    components.clear();
    // The room goes back only if nothing new was queued; otherwise the swap would throw the new
    // entries away.
    if (componentDestroyQueue.empty()) componentDestroyQueue.swap(components);
    std::vector<Handle<GameObject>> objects;
    objects.swap(destroyQueue);
    for (const auto& handle : objects) {
      GameObject* root = handle.Get();
      if (!root) continue;
      // OnDisable runs down the active subtree first, then OnDestroy for every awake behaviour.
      if (root->activeNow) {
        root->activeOwn = false;
        root->RefreshActive();
      }
      subtree.assign(1, root);
      // The list grows while it is walked, which puts each parent before its children.
      for (size_t i = 0; i < subtree.size(); ++i) {
        for (GameObject* child : subtree[i]->children) subtree.push_back(child);
      }
      for (GameObject* node : subtree) {
        coroutines.StopOwnedBy(node);
        for (size_t i = 0; i < node->components.size(); ++i) {
          auto* behaviour = dynamic_cast<Behaviour*>(node->components[i].get());
          if (behaviour && behaviour->awoken) {
            // Cleared before the call, so OnDestroy runs once even if this node is met again
            // through a queue entry of its own.
            behaviour->awoken = false;
            behaviour->OnDestroy();
          }
        }
      }
      // Callbacks may have destroyed part of the subtree already or moved children out.
      if (!handle.Get()) continue;
      // Collected anew, because pointers from the first walk may refer to objects the callbacks
      // moved or freed.
      subtree.assign(1, root);
      for (size_t i = 0; i < subtree.size(); ++i) {
        for (GameObject* child : subtree[i]->children) subtree.push_back(child);
      }
      if (GameObject* up = root->parentObject) {
        auto& siblings = up->children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), root));
      }
      // Walking backwards frees children before their parents. Systems are told while the node
      // still exists, and only then does its scene give up ownership.
      for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* node = *it;
        NotifyObjectFreed(*node);
        node->children.clear();
        std::unique_ptr<GameObject> owned = node->ownerScene->Release(node);
        owned.reset();
      }
    }
    objects.clear();
    if (destroyQueue.empty()) destroyQueue.swap(objects);
  }
  subtree.clear();
  destroyWalk.swap(subtree);
  scenes.ForEachScene([](Scene* scene) { scene->Compact(); });
}

// Targets are gathered as handles first, because a callback may create or destroy objects or
// change the scenes being walked. Each is checked again before its visit, so one disabled by an
// earlier callback is passed over.
void Engine::ForEachActiveBehaviour(const std::function<void(Behaviour&)>& visit) {
  std::vector<Handle<Behaviour>> targets;
  for (Scene* scene : scenes.LoadedScenes()) {
    for (size_t i = 0; i < scene->objects.size(); ++i) {
      GameObject* object = scene->objects[i].get();
      if (!object || !object->activeNow) continue;
      for (const auto& component : object->components) {
        if (auto* behaviour = dynamic_cast<Behaviour*>(component.get()); behaviour && behaviour->running) {
          targets.emplace_back(behaviour);
        }
      }
    }
  }
  for (const auto& handle : targets) {
    if (Behaviour* behaviour = handle.Get(); behaviour && behaviour->running) visit(*behaviour);
  }
}

void Engine::NotifyPause(bool paused) {
  Engine* outer = current;
  current = this;
  ForEachActiveBehaviour([paused](Behaviour& b) { b.OnApplicationPause(paused); });
  // A paused game may be ended without another word: what it saved must be on disk by then.
  if (paused && preferences) preferences->Flush();
  current = outer;
}

void Engine::NotifyFocus(bool focused) {
  Engine* outer = current;
  current = this;
  ForEachActiveBehaviour([focused](Behaviour& b) { b.OnApplicationFocus(focused); });
  current = outer;
}

void Engine::NotifyQuit() {
  Engine* outer = current;
  current = this;
  ForEachActiveBehaviour([](Behaviour& b) { b.OnApplicationQuit(); });
  // Flushed after the callbacks, so that what they save on quitting is included.
  if (preferences) preferences->Flush();
  current = outer;
}

// Objects go first, while sequences and timers can still be used by their OnDestroy callbacks.
// Clearing the scheduler afterwards ends the sequences that had no owner.
void Engine::Shutdown() {
  Engine* outer = current;
  current = this;
  scenes.UnloadAll();
  FlushDestroyed();
  coroutines.Clear();
  timers.Clear();
  pendingStarts.clear();
  current = outer;
}

}  // namespace platform
