// Base of everything attached to a game object.
#pragma once

#include <string>

#include "platform/Object.h"

namespace platform {

class GameObject;
class Transform;

// A part of a game object; the object owns it and destroys it with itself.
class Component : public Object {
 public:
  ~Component() override = default;

  GameObject* gameObject() const { return owner; }
  Transform& transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& value) const;

  template <class T>
  T* GetComponent() const;

 private:
  friend class GameObject;
  GameObject* owner = nullptr;
};

}  // namespace platform
