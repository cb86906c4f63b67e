// The untyped payload of an event: a view of one value the poster owns for the post's duration.
#pragma once

#include <string>
#include <typeinfo>

namespace Observer {

// Handlers read it with Get<T>(), which is null when the payload is empty or of another kind,
// so a handler given the wrong kind fails in the handler, never in the bus.
class Payload {
 public:
  Payload() = default;
  template <class T>
  Payload(const T& value) : value(&value), type(&typeid(T)) {}
  // Text literals travel as std::string, the kind their handlers read.
  Payload(const char* text) = delete;

  bool empty() const { return value == nullptr; }
  template <class T>
  const T* Get() const {
    // Same type_info object first: the common case costs one compare.
    if (type == &typeid(T) || (type && *type == typeid(T))) return static_cast<const T*>(value);
    return nullptr;
  }
  // The value, or the fallback when the payload is empty or of another kind.
  template <class T>
  T GetOr(const T& fallback) const {
    const T* found = Get<T>();
    return found ? *found : fallback;
  }

 private:
  const void* value = nullptr;
  const std::type_info* type = nullptr;
};

}  // namespace Observer
