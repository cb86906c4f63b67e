// Scenes and the manager that builds, loads and unloads them by build index.
#include "platform/Scene.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace platform {

// Builds scenes from registered builders, owns their objects and takes them down again. LoadScene
// builds at once, while the async calls only queue a request that ProcessPending carries out on a
// later frame. Both loads go through Build, which keeps objects asleep until the whole scene
// stands. A scene stays in the manager's list from before its builder runs until its objects are
// destroyed, and the loaded flag tells the usable ones apart.
Scene::Scene(int index, std::string sceneName) : buildIndex(index), name(std::move(sceneName)) {}

// Defined here because the header only declares GameObject, and deleting the owned objects needs
// the full type.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> roots;
  for (const auto& object : objects) {
    if (object && !object->parent()) roots.push_back(object.get());
  }
  return roots;
}

// Records the object's slot in the object itself, so Release finds it without a search.
void Scene::Adopt(std::unique_ptr<GameObject> object) {
  object->sceneIndex = objects.size();
  objects.push_back(std::move(object));
}

// Passes ownership to the caller, or gives null when the slot does not hold this object.
std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
  const size_t index = object->sceneIndex;
  if (index >= objects.size() || objects[index].get() != object) return nullptr;
  ++gaps;
  return std::move(objects[index]);
}

// Moves the objects down in order and renumbers them: A, gap, C becomes A, C, with C's index going
// from 2 to 1. Indices taken before this call may no longer fit.
void Scene::Compact() {
  if (gaps == 0) return;
  size_t write = 0;
  for (auto& object : objects) {
    if (!object) continue;
    object->sceneIndex = write;
    objects[write++] = std::move(object);
  }
  objects.resize(write);
  gaps = 0;
}

SceneManager::~SceneManager() = default;

// Registering a build index again replaces its name and builder; scenes already built keep the
// name they were given.
void SceneManager::RegisterScene(int buildIndex, const std::string& name, SceneBuilder builder) {
  auto it = std::find_if(registered.begin(), registered.end(),
                         [buildIndex](const Registered& entry) { return entry.buildIndex == buildIndex; });
  if (it != registered.end()) {
    it->name = name;
    it->builder = std::move(builder);
    return;
  }
  registered.push_back({buildIndex, name, std::move(builder)});
}

bool SceneManager::IsRegistered(int buildIndex) const { return FindRegistered(buildIndex) != nullptr; }

const SceneManager::Registered* SceneManager::FindRegistered(int buildIndex) const {
  for (const Registered& entry : registered) {
    if (entry.buildIndex == buildIndex) return &entry;
  }
  return nullptr;
}

Scene* SceneManager::LoadScene(int buildIndex) { return Build(buildIndex); }

Scene* SceneManager::Build(int buildIndex) {
  const Registered* entry = FindRegistered(buildIndex);
  if (!entry) return nullptr;
  scenes.push_back(std::make_unique<Scene>(buildIndex, entry->name));
  Scene* scene = scenes.back().get();
  // Objects are built asleep; they all wake once the scene is complete.
  scene->building = true;
  // The outer scene is put back afterwards, so a builder that loads another scene goes on creating
  // objects in its own.
  Scene* outer = buildingScene;
  buildingScene = scene;
  entry->builder(*scene);
  buildingScene = outer;
  scene->building = false;
  scene->loaded = true;
  // The first scene of a run is the active one before its objects wake, so what they create
  // has a scene to go to.
  if (!active) active = scene;
  // The flag is cleared on every object before the first root wakes, so none is still marked as
  // building when another's waking code runs.
  for (const auto& object : scene->objects) {
    if (object) object->building = false;
  }
  for (GameObject* root : scene->GetRootGameObjects()) root->RefreshActive();
  return scene;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  auto operation = std::make_shared<AsyncOperation>();
  pending.push_back({true, buildIndex, operation, Engine::Current().time.frameCount});
  return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(int buildIndex) {
  auto operation = std::make_shared<AsyncOperation>();
  pending.push_back({false, buildIndex, operation, Engine::Current().time.frameCount});
  return operation;
}

void SceneManager::ProcessPending() {
  const int64_t frame = Engine::Current().time.frameCount;
  // Requests made on this frame complete on a later one, as a background load would.
  std::vector<Pending> due;
  for (auto it = pending.begin(); it != pending.end();) {
    // A request made on frame 10 is first due on frame 11.
    if (it->requestFrame < frame) {
      due.push_back(std::move(*it));
      it = pending.erase(it);
    } else {
      ++it;
    }
  }
  // Due requests were moved out of pending first, because builders and destruction callbacks may
  // queue new ones while this loop runs.
  for (Pending& request : due) {
    if (request.load) {
      Build(request.buildIndex);
    } else if (Scene* scene = GetSceneByBuildIndex(request.buildIndex)) {
      Unload(scene);
    }
    // Set even when the index has no builder or no loaded scene: done means handled, not that a
    // scene exists.
    request.operation->progress = 1;
    request.operation->isDone = true;
  }
}

void SceneManager::Unload(Scene* scene) {
  // Cleared first, so callbacks run by the destruction can neither find this scene by index nor
  // make it active.
  scene->loaded = false;
  for (GameObject* root : scene->GetRootGameObjects()) GameObject::Destroy(root);
  // The objects must be gone before the erase below, which frees the scene that owns them.
  Engine::Current().FlushDestroyed();
  if (active == scene) active = nullptr;
  scenes.erase(std::find_if(scenes.begin(), scenes.end(), [scene](const auto& owned) { return owned.get() == scene; }));
  // The oldest remaining scene takes over.
  if (!active && !scenes.empty()) active = scenes.front().get();
}

void SceneManager::UnloadAll() {
  // Newest scene first; the end is read afresh each round because Unload shortens the list.
  while (!scenes.empty()) {
    Unload(scenes.back().get());
  }
  pending.clear();
  active = nullptr;
}

bool SceneManager::SetActiveScene(Scene* scene) {
  if (!scene || !scene->loaded) return false;
  active = scene;
  return true;
}

// With two loaded scenes of one build index, the one built first is returned.
Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const {
  for (const auto& scene : scenes) {
    if (scene->buildIndex == buildIndex && scene->loaded) return scene.get();
  }
  return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
  std::vector<Scene*> loaded;
  for (const auto& scene : scenes) {
    if (scene->loaded) loaded.push_back(scene.get());
  }
  return loaded;
}

std::vector<Scene*> SceneManager::AllScenes() const {
  std::vector<Scene*> all;
  for (const auto& scene : scenes) all.push_back(scene.get());
  return all;
}

bool SceneManager::Contains(const Scene* scene) const {
  for (const auto& owned : scenes) {
    if (owned.get() == scene) return true;
  }
  return false;
}

// During a build the scene under construction comes before the active one; null when there is
// neither.
Scene* SceneManager::CreationScene() const { return buildingScene ? buildingScene : active; }

}  // namespace platform
