// The enabled layout components of every engine, so a layout pass visits them and nothing else.
#pragma once

#include <algorithm>
#include <vector>

namespace platform {

class ContentSizeFitter;
class LayoutGroup;
class ScrollRect;

// Each component adds itself when it is enabled and leaves when it is disabled (destruction
// disables first), so the lists hold exactly the active and enabled ones.
struct LayoutRegistry {
  static std::vector<ContentSizeFitter*>& Fitters() {
    static std::vector<ContentSizeFitter*> fitters;
    return fitters;
  }
  static std::vector<LayoutGroup*>& Groups() {
    static std::vector<LayoutGroup*> groups;
    return groups;
  }
  static std::vector<ScrollRect*>& Scrolls() {
    static std::vector<ScrollRect*> scrolls;
    return scrolls;
  }
  template <class T>
  static void Remove(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
  }
};

}  // namespace platform
