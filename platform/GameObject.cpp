// Game object creation, activation, hierarchy and component lifecycle.
#include "platform/GameObject.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Look.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Template.h"

namespace platform {
namespace {

// Marks the layout of the UI tree the object hangs in (a tree whose root is no UI object has no
// layout).
void MarkLayoutDirty(const GameObject* object) {
  if (!object) return;
  while (object->parent()) object = object->parent();
  // The climb ends at the root, so one mark there covers the whole tree; a root without a
  // RectTransform is left alone.
  if (RectTransform* rect = object->rectTransform()) rect->MarkLayoutDirty();
}

// Which children are active, and their order, is an input of a layout group on the parent
// alone; layout components further down mark the layout themselves when they are switched.
void MarkLayoutOfParent(const GameObject* object) {
  const GameObject* up = object->parent();
  if (!up) return;
  for (const auto& component : up->Components()) {
    // The first layout group found is enough, because the mark climbs to the root of the tree
    // anyway.
    if (component->kindBits() & kKindLayoutGroup) return MarkLayoutDirty(up);
  }
}

}  // namespace

// The transform is held apart from the component list, so RemoveComponent never finds it and it
// lasts as long as the object. For a UI object the raw pointer is taken before ownership moves,
// and both members then refer to the same transform.
GameObject::GameObject(const std::string& objectName, Scene* scene, bool ui) : name(objectName), ownerScene(scene) {
  if (ui) {
    auto rect = std::make_unique<RectTransform>();
    rectComponent = rect.get();
    transformComponent = std::move(rect);
  } else {
    transformComponent = std::make_unique<Transform>();
  }
  transformComponent->owner = this;
  transformComponent->ownerTransform = transformComponent.get();
  // Seeds the kind mask with the transform's bits; Attach adds to it and RemoveComponent rebuilds
  // it from the same start.
  kinds = transformComponent->kindBits();
}

GameObject::~GameObject() = default;

// A parent decides the scene; without one the scene manager's creation scene is used, and null
// comes back when there is none.
GameObject* GameObject::Create(const std::string& objectName, GameObject* parent, bool ui) {
  Engine& engine = Engine::Current();
  Scene* scene = parent ? parent->ownerScene : engine.scenes.CreationScene();
  if (!scene) return nullptr;
  auto object = std::unique_ptr<GameObject>(new GameObject(objectName, scene, ui));
  GameObject* raw = object.get();
  // Inherited by everything created under an unfinished build, which keeps activeNow false and so
  // holds back Awake and OnEnable until the build ends.
  raw->building = scene->building || (parent && parent->building);
  scene->Adopt(std::move(object));
  if (parent) {
    raw->parentObject = parent;
    raw->transformComponent->parentTransform = parent->transformComponent.get();
    parent->children.push_back(raw);
    MarkLayoutOfParent(raw);
  }
  // Set directly instead of through PropagateActive: the object has no components or children yet,
  // so there are no hooks to run.
  raw->activeNow = !raw->building && (!parent || parent->activeNow);
  return raw;
}

GameObject* GameObject::Instantiate(const Template& source, GameObject* parent) {
  // Build the whole hierarchy first; its behaviours wake once it is complete, as a copy
  // made in one piece would.
  GameObject* holder = Create("(building " + source.name + ")", parent);
  if (!holder) return nullptr;
  // Whatever the builder creates below the holder copies this flag in Create. The holder may have
  // come out of Create active, so activeNow is cleared by hand as well.
  holder->building = true;
  holder->activeNow = false;
  GameObject* root = source.builder(holder);
  if (!root) {
    // Destroying the holder also marks whatever the failed builder had already hung under it.
    Destroy(holder);
    return nullptr;
  }
  // The flag must be off on every node before activation, since PropagateActive treats a building
  // node as inactive and would stop there.
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* node = stack.back();
    stack.pop_back();
    node->building = false;
    for (GameObject* child : node->children) stack.push_back(child);
  }
  // Set before SetParent, which can already wake the behaviours, so their Awake can read the
  // source template.
  root->fromTemplate = &source;
  // Moves the root out from under the holder before the holder is destroyed; otherwise the marking
  // would reach the new copy too. Passing false keeps the local values the builder set.
  root->SetParent(parent, false);
  holder->children.clear();
  Destroy(holder);
  // Does nothing if SetParent has already updated the state. It matters when the builder put the
  // root directly under the parent, because SetParent then returns early.
  root->RefreshActive();
  return root;
}

// The whole subtree is marked at once, so Find skips it from now on, but only the top object is
// queued for freeing. A second call on a marked object is ignored.
void GameObject::Destroy(GameObject* target) {
  if (!target || target->destroyPending) return;
  MarkLayoutOfParent(target);
  target->MarkDestroyed();
  Engine::Current().QueueDestroy(target);
}

void GameObject::Destroy(Component* target) {
  // The transform lives and dies with its object.
  if (!target || target == &target->transform()) return;
  Engine::Current().QueueDestroy(target);
}

void GameObject::MarkDestroyed() {
  destroyPending = true;
  // A marked object takes no further per-frame turns; its OnDisable still comes at the flush.
  Engine& engine = Engine::Current();
  // The running flag is left as it is, because DeactivateBehaviours and RemoveComponent call
  // OnDisable only for behaviours that still have it set.
  for (const auto& component : components) {
    if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) engine.frameLists.Remove(behaviour);
  }
  for (GameObject* child : children) child->MarkDestroyed();
}

GameObject* GameObject::Find(const std::string& objectName) {
  for (Scene* scene : Engine::Current().scenes.LoadedScenes()) {
    for (const auto& object : scene->objects) {
      // Slots in the scene's list can be empty, hence the null test before the object is read.
      if (object && object->activeNow && !object->destroyPending && object->name == objectName) return object.get();
    }
  }
  return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& wanted) {
  for (Scene* scene : Engine::Current().scenes.LoadedScenes()) {
    for (const auto& object : scene->objects) {
      if (object && object->activeNow && !object->destroyPending && object->tag == wanted) return object.get();
    }
  }
  return nullptr;
}

// Changes only the object's own switch. Under an inactive parent the effective state stays false,
// so no hook runs until the parent is shown.
void GameObject::SetActive(bool value) {
  if (activeOwn == value) return;
  activeOwn = value;
  MarkLayoutOfParent(this);
  RefreshActive();
}

// A root counts as having an active parent, so its own switch and the building flag decide.
void GameObject::RefreshActive() { PropagateActive(!parentObject || parentObject->activeNow); }

void GameObject::PropagateActive(bool parentActive) {
  const bool now = activeOwn && parentActive && !building;
  // An unchanged state ends the walk here, so the subtree below is not visited and no hook runs
  // twice.
  if (now == activeNow) return;
  // Stored before any hook runs, so a hook that reads or switches this object sees the new state.
  activeNow = now;
  ShowLooks(now);
  if (now) {
    ActivateBehaviours();
  } else {
    ++deactivations;
    DeactivateBehaviours();
  }
  // Hooks may reshape the hierarchy; walk a copy and skip children that moved away. The copies of
  // the nested calls are stacked in one list per thread that keeps its room, so showing a panel
  // takes no heap.
  thread_local std::vector<GameObject*> walked;
  // Each call owns the slice from here on. With three children the outer call uses slots 0 to 2; a
  // child with two of its own appends slots 3 and 4, then cuts the list back to 3. Access is by
  // index because nested inserts may reallocate the list.
  const size_t from = walked.size();
  const size_t count = children.size();
  walked.insert(walked.end(), children.begin(), children.end());
  for (size_t i = from; i < from + count; ++i) {
    GameObject* child = walked[i];
    // Passes the current activeNow, not the value computed above, since a hook may have switched
    // this object again in the meantime.
    if (child->parentObject == this) child->PropagateActive(activeNow);
  }
  walked.resize(from);
}

void GameObject::ShowLooks(bool shown) {
  for (const auto& component : components) {
    // The kind bit stands in for a dynamic_cast, so the static_cast is valid only while nothing
    // but a Look reports kKindLook.
    if (component->kindBits() & kKindLook) static_cast<Look*>(component.get())->SetShown(shown);
  }
}

void GameObject::ActivateBehaviours() {
  Engine& engine = Engine::Current();
  // Index loop: Awake may add components to this object.
  for (size_t i = 0; i < components.size() && activeNow; ++i) {
    auto* behaviour = dynamic_cast<Behaviour*>(components[i].get());
    if (!behaviour) continue;
    // The flag goes up before the call, so a nested activation from inside Awake does not run it
    // again. A disabled behaviour still gets its Awake here, just no OnEnable.
    if (!behaviour->awoken) {
      behaviour->awoken = true;
      behaviour->Awake();
      if (!activeNow) break;
    }
    // Tested after Awake, which may have disabled the behaviour or, by toggling the object,
    // already set it running.
    if (behaviour->isEnabled && !behaviour->running) {
      behaviour->running = true;
      behaviour->OnEnable();
      // A behaviour that has not started goes through the start queue; one that has rejoins the
      // frame lists directly.
      if (!behaviour->started)
        engine.QueueStart(behaviour);
      else
        engine.frameLists.Add(behaviour);
    }
  }
}

void GameObject::DeactivateBehaviours() {
  Engine& engine = Engine::Current();
  for (size_t i = 0; i < components.size(); ++i) {
    auto* behaviour = dynamic_cast<Behaviour*>(components[i].get());
    if (!behaviour || !behaviour->running) continue;
    // Cleared before OnDisable, so a nested deactivation from that hook skips this behaviour.
    behaviour->running = false;
    engine.frameLists.Remove(behaviour);
    behaviour->OnDisable();
  }
}

void GameObject::Attach(std::unique_ptr<Component> component, uint8_t hooks) {
  component->owner = this;
  component->ownerTransform = transformComponent.get();
  kinds |= component->kindBits();
  Component* raw = component.get();
  components.push_back(std::move(component));
  // The object is already showing, so no activation pass will come to list this Look; it is done
  // here.
  if (activeNow && (raw->kindBits() & kKindLook)) static_cast<Look*>(raw)->SetShown(true);
  auto* behaviour = dynamic_cast<Behaviour*>(raw);
  if (!behaviour) return;
  behaviour->hooks = hooks;
  if (!activeNow) return;  // Awake waits until the object is first active
  behaviour->awoken = true;
  behaviour->Awake();
  // Awake may have switched the object off. If so, OnEnable is left to the next
  // ActivateBehaviours, which sees awoken set and does not repeat Awake.
  if (activeNow && behaviour->isEnabled && !behaviour->running) {
    behaviour->running = true;
    behaviour->OnEnable();
    Engine::Current().QueueStart(behaviour);
  }
}

void GameObject::RemoveComponent(Component* component) {
  auto it = std::find_if(components.begin(), components.end(),
                         [component](const auto& owned) { return owned.get() == component; });
  if (it == components.end()) return;
  if (auto* behaviour = dynamic_cast<Behaviour*>(component)) {
    Engine& engine = Engine::Current();
    if (behaviour->running) {
      behaviour->running = false;
      engine.frameLists.Remove(behaviour);
      behaviour->OnDisable();
    }
    // Comes after OnDisable, so coroutines started by that hook are stopped too.
    engine.coroutines.StopAllStartedBy(behaviour);
    // A behaviour whose object was never active had no Awake, and gets no OnDestroy either.
    if (behaviour->awoken) behaviour->OnDestroy();
  }
  // The hooks above may have added components; find it again before erasing.
  it = std::find_if(components.begin(), components.end(),
                    [component](const auto& owned) { return owned.get() == component; });
  if (it != components.end()) components.erase(it);
  // Rebuilt from scratch, because another component may share the removed one's bits.
  kinds = transformComponent->kindBits();
  for (const auto& left : components) kinds |= left->kindBits();
}

GameObject* GameObject::GetChild(int index) const {
  if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
  return children[static_cast<size_t>(index)];
}

GameObject* GameObject::FindChild(const std::string& path) const {
  const GameObject* node = this;
  size_t start = 0;
  // For "Panel/Title" the first pass takes "Panel" and moves start to 6, and the second takes
  // "Title" and stops. An empty path or a trailing slash gives an empty part, which matches only a
  // child with an empty name.
  while (node && start <= path.size()) {
    const size_t slash = path.find('/', start);
    const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const GameObject* next = nullptr;
    for (GameObject* child : node->children) {
      if (child->name == part) {
        // The first child of that name is taken for good; a later sibling with the same name is
        // not tried if the rest of the path fails.
        next = child;
        break;
      }
    }
    node = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return node == this ? nullptr : const_cast<GameObject*>(node);
}

// Roots are ranked by the scene's root list, and an object without parent or scene reports 0.
int GameObject::GetSiblingIndex() const {
  if (!parentObject) {
    if (!ownerScene) return 0;
    const auto roots = ownerScene->GetRootGameObjects();
    return static_cast<int>(std::find(roots.begin(), roots.end(), this) - roots.begin());
  }
  const auto& siblings = parentObject->children;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void GameObject::SetSiblingIndex(int index) {
  if (!parentObject) return;
  auto& siblings = parentObject->children;
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  // Clamped after the removal, when the list is one shorter. Of three siblings, SetAsLastSibling
  // passes 3, which becomes 2 and inserts at the end.
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
  MarkLayoutOfParent(this);
}

void GameObject::SetAsLastSibling() {
  if (parentObject) SetSiblingIndex(static_cast<int>(parentObject->children.size()));
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parentObject) return;
  for (GameObject* up = newParent; up; up = up->parentObject) {
    if (up == this) return;  // would make a cycle
  }
  // World values depend on the parent chain, so they are read before the links change.
  const Vector3 worldPosition = transformComponent->position();
  const Quaternion worldRotation = transformComponent->rotation();
  const Vector3 worldScale = transformComponent->lossyScale();
  // Both the tree it leaves and the one it joins are laid out again.
  MarkLayoutDirty(this);
  if (parentObject) {
    auto& siblings = parentObject->children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  }
  parentObject = newParent;
  transformComponent->parentTransform = newParent ? newParent->transformComponent.get() : nullptr;
  if (newParent) {
    newParent->children.push_back(this);
    if (newParent->ownerScene != ownerScene && ownerScene && newParent->ownerScene) {
      // Follow the new parent's scene so the object is unloaded with it.
      std::vector<GameObject*> subtree{this};
      // The list grows while it is walked, which gathers every descendant level by level.
      for (size_t i = 0; i < subtree.size(); ++i) {
        for (GameObject* child : subtree[i]->children) subtree.push_back(child);
      }
      for (GameObject* node : subtree) {
        // Ownership passes from the old scene to the new one. Release has to go through the node's
        // old ownerScene, so that pointer is updated only afterwards.
        newParent->ownerScene->Adopt(node->ownerScene->Release(node));
        node->ownerScene = newParent->ownerScene;
      }
    }
  }
  if (worldPositionStays) {
    transformComponent->SetPosition(worldPosition);
    transformComponent->SetRotation(worldRotation);
    // Local scale is world scale divided by the parent's: 2 under a parent of 4 becomes 0.5. On an
    // axis where the parent's scale is 0 the world value is kept, avoiding a division by zero.
    const Vector3 parentScale = newParent ? newParent->transformComponent->lossyScale() : Vector3(1);
    transformComponent->localScale = Vector3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                                             parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                                             parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z);
  }
  MarkLayoutDirty(this);
  // Comes last, so hooks that fire because the new parent's state differs see the finished
  // hierarchy, scene and transform.
  RefreshActive();
}

}  // namespace platform
