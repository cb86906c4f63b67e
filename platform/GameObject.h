// Scene objects: name, tag, activation, hierarchy and components.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Transform.h"

namespace platform {

class Scene;
class Template;
class RectTransform;

// A node of a scene. The scene owns it; it owns its components.
class GameObject final : public Object {
 public:
  std::string name;
  std::string tag = "Untagged";

  // Creates an object in the scene that receives new objects (the loading scene while a scene
  // or template is being built, the active scene otherwise). A UI object gets a RectTransform.
  static GameObject* Create(const std::string& name, GameObject* parent = nullptr, bool ui = false);
  // Builds a fresh copy from a template under the given parent.
  static GameObject* Instantiate(const Template& source, GameObject* parent = nullptr);
  // Marks the object and its children; they are freed at the end of the frame.
  static void Destroy(GameObject* target);
  static void Destroy(Component* target);
  // First active object with this name in the loaded scenes, or null.
  static GameObject* Find(const std::string& name);
  static GameObject* FindWithTag(const std::string& tag);

  ~GameObject() override;

  Transform& transform() const { return *transformComponent; }
  // Null for objects that are not UI objects.
  RectTransform* rectTransform() const { return rectComponent; }
  Scene* scene() const { return ownerScene; }
  const Template* sourceTemplate() const { return fromTemplate; }
  bool IsDestroyed() const { return destroyPending; }

  // The kind bits of all the object's components together: a walk that looks for a few kinds
  // (the interface's per-frame collection) skips the components of objects that have none.
  uint32_t componentKinds() const { return kinds; }
  bool activeSelf() const { return activeOwn; }
  bool activeInHierarchy() const { return activeNow; }
  // Runs OnEnable/OnDisable (and first Awake) down the subtree in hierarchy order.
  void SetActive(bool value);
  bool CompareTag(const std::string& value) const { return tag == value; }

  GameObject* parent() const { return parentObject; }
  int childCount() const { return static_cast<int>(children.size()); }
  GameObject* GetChild(int index) const;
  // Direct child by name, or a path of names separated by '/'.
  GameObject* FindChild(const std::string& path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetParent(GameObject* newParent, bool worldPositionStays = true);

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    uint8_t hooks = 0;
    if constexpr (std::is_base_of_v<Behaviour, T>) hooks = Behaviour::HooksOf<T>();
    Attach(std::move(component), hooks);
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    if constexpr (std::is_base_of_v<T, Transform> || std::is_base_of_v<Transform, T>) {
      if constexpr (std::is_same_v<T, RectTransform>) {
        if (rectComponent) return rectComponent;
      } else if (auto* found = dynamic_cast<T*>(transformComponent.get())) {
        return found;
      }
    }
    for (const auto& component : components) {
      if (auto* found = ComponentAs<T>(component.get())) return found;
    }
    return nullptr;
  }

  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components) {
      if (auto* typed = ComponentAs<T>(component.get())) found.push_back(typed);
    }
    return found;
  }

  // Depth first, self included; inactive objects are skipped unless asked for.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeNow) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (GameObject* child : children) {
      if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }

  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive);
    return found;
  }

  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* node = this; node; node = node->parentObject) {
      if (T* found = node->GetComponent<T>()) return found;
    }
    return nullptr;
  }

  const std::vector<GameObject*>& Children() const { return children; }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

  // Counts deactivations; sequences and timers bound to deactivation compare it.
  uint32_t DeactivationCount() const { return deactivations; }

 private:
  friend class Scene;
  friend class Engine;
  friend class SceneManager;
  GameObject(const std::string& name, Scene* scene, bool ui);

  void Attach(std::unique_ptr<Component> component, uint8_t hooks);
  void RemoveComponent(Component* component);
  void RefreshActive();
  void PropagateActive(bool parentActive);
  // Lists the object's Looks among those drawn, or takes them off, as the object shows or hides.
  void ShowLooks(bool shown);
  void ActivateBehaviours();
  void DeactivateBehaviours();
  void MarkDestroyed();

  template <class T>
  void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
    if (!includeInactive && !activeNow) return;
    for (const auto& component : components) {
      if (auto* typed = ComponentAs<T>(component.get())) found.push_back(typed);
    }
    for (GameObject* child : children) child->CollectInChildren(found, includeInactive);
  }

  std::unique_ptr<Transform> transformComponent;
  // The same transform when the object is a UI object (set once at creation), else null.
  RectTransform* rectComponent = nullptr;
  std::vector<std::unique_ptr<Component>> components;
  GameObject* parentObject = nullptr;
  std::vector<GameObject*> children;
  Scene* ownerScene = nullptr;
  const Template* fromTemplate = nullptr;
  bool activeOwn = true;
  bool activeNow = false;
  bool destroyPending = false;
  bool building = false;  // created inside a scene or template build that has not finished
  uint32_t deactivations = 0;
  uint32_t kinds = 0;
  size_t sceneIndex = 0;
};

template <class T>
T* Component::GetComponent() const {
  return owner ? owner->GetComponent<T>() : nullptr;
}

}  // namespace platform
