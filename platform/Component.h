// Base of everything attached to a game object.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Object.h"

namespace platform {

class GameObject;
class Transform;

// Bits that engine component classes set in their constructors, so that the hot lookups of the
// interface (every node, every frame) need no dynamic_cast. A class that declares
// `static constexpr uint32_t kComponentKind` is found through them.
enum ComponentKindBits : uint32_t {
  kKindGraphic = 1u << 0,
  kKindImage = 1u << 1,
  kKindText = 1u << 2,
  kKindCanvasGroup = 1u << 3,
  kKindRectMask = 1u << 4,
  kKindButton = 1u << 5,
  kKindLayoutGroup = 1u << 6,
  kKindScrollRect = 1u << 7,
  kKindSizeFitter = 1u << 8,
  kKindCanvas = 1u << 9,
  kKindLook = 1u << 10,
};

// A part of a game object; the object owns it and destroys it with itself.
class Component : public Object {
 public:
  ~Component() override = default;

  uint32_t kindBits() const { return kinds; }

  GameObject* gameObject() const { return owner; }
  Transform& transform() const { return *ownerTransform; }
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& value) const;

  template <class T>
  T* GetComponent() const;

 protected:
  void AddKind(uint32_t bits) { kinds |= bits; }

 private:
  friend class GameObject;
  GameObject* owner = nullptr;
  Transform* ownerTransform = nullptr;  // the owner's, kept at hand: the frame build asks it of every look
  uint32_t kinds = 0;
};

// The component as T when it is one: by its kind bits where T has them, else dynamic_cast.
template <class T>
T* ComponentAs(Component* component) {
  if constexpr (requires { T::kComponentKind; }) {
    return component && (component->kindBits() & T::kComponentKind) ? static_cast<T*>(component) : nullptr;
  } else {
    return dynamic_cast<T*>(component);
  }
}
template <class T>
const T* ComponentAs(const Component* component) {
  return ComponentAs<T>(const_cast<Component*>(component));
}

}  // namespace platform
