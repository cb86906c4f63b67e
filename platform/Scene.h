// A loaded scene: the objects it owns and its build index.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class GameObject;

class Scene {
 public:
  Scene(int buildIndex, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const int buildIndex;
  const std::string name;

  bool isLoaded() const { return loaded; }
  std::vector<GameObject*> GetRootGameObjects() const;
  size_t ObjectCount() const { return objects.size() - gaps; }

 private:
  friend class GameObject;
  friend class SceneManager;
  friend class Engine;

  void Adopt(std::unique_ptr<GameObject> object);
  std::unique_ptr<GameObject> Release(GameObject* object);
  // Closes the gaps that Release leaves (kept in place so indices stay valid mid-frame).
  void Compact();

  std::vector<std::unique_ptr<GameObject>> objects;  // every object of the scene; may hold gaps
  size_t gaps = 0;
  bool loaded = false;
  bool building = false;
};

// Progress of an additive load or unload; completes on a later frame.
struct AsyncOperation {
  bool isDone = false;
  float progress = 0;
};

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
 public:
  ~SceneManager();
  // Registers the builder of a build index (0 start-up, 1 farm, 2 deco house).
  void RegisterScene(int buildIndex, const std::string& name, SceneBuilder builder);
  bool IsRegistered(int buildIndex) const;

  // Loads a scene at once (the first scene of a run).
  Scene* LoadScene(int buildIndex);
  // Starts an additive load; the scene is built on a later frame and the operation reports it.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  // Starts an unload; the scene's objects are destroyed, with their callbacks, on a later frame.
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(int buildIndex);

  Scene* GetActiveScene() const { return active; }
  bool SetActiveScene(Scene* scene);
  Scene* GetSceneByBuildIndex(int buildIndex) const;
  std::vector<Scene*> LoadedScenes() const;
  // Loaded scenes and those being built or unloaded.
  std::vector<Scene*> AllScenes() const;
  // Whether the scene is one of AllScenes() (without making the list).
  bool Contains(const Scene* scene) const;
  // Calls visit(Scene*) for each of AllScenes(), without making the list; visit must not load
  // or unload scenes.
  template <class Visit>
  void ForEachScene(Visit visit) const {
    for (const auto& scene : scenes) visit(scene.get());
  }
  // The scene that receives newly created objects right now.
  Scene* CreationScene() const;

  // Completes the loads and unloads requested before this frame.
  void ProcessPending();
  void UnloadAll();

 private:
  struct Registered {
    int buildIndex;
    std::string name;
    SceneBuilder builder;
  };
  struct Pending {
    bool load;
    int buildIndex;
    std::shared_ptr<AsyncOperation> operation;
    int64_t requestFrame;
  };
  Scene* Build(int buildIndex);
  void Unload(Scene* scene);
  const Registered* FindRegistered(int buildIndex) const;

  std::vector<Registered> registered;
  std::vector<std::unique_ptr<Scene>> scenes;
  std::vector<Pending> pending;
  Scene* active = nullptr;
  Scene* buildingScene = nullptr;
};

}  // namespace platform
