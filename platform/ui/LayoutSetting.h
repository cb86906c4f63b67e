// A setting of a layout component that marks the layout as changed when it is assigned.
#pragma once

#include <utility>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"

namespace platform {

// Reads as the value (or through ->), is assigned like a field. A new value marks the layout
// of the canvas above the owning component, so a group, fitter or scroll list is applied again
// when its settings change, whenever that happens.
template <class T>
class LayoutSetting {
 public:
  LayoutSetting(Component* owner, T initial) : owner(owner), value(std::move(initial)) {}
  LayoutSetting(const LayoutSetting&) = delete;

  LayoutSetting& operator=(const T& next) {
    if (next == value) return *this;
    value = next;
    GameObject* object = owner->gameObject();
    if (RectTransform* rect = object ? object->rectTransform() : nullptr) rect->MarkLayoutDirty();
    return *this;
  }
  LayoutSetting& operator=(const LayoutSetting&) = delete;

  operator const T&() const { return value; }
  const T* operator->() const { return &value; }

 private:
  Component* owner;
  T value;
};

}  // namespace platform
