// Storage that objects made and dropped every second (tweens, sequences) leave for the next ones,
// so a steady game makes them without the heap.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace platform {

// Sanitiser builds use the heap throughout, so storage used after its owner ended is still caught.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kKeepFreedStorage = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kKeepFreedStorage = false;
#else
inline constexpr bool kKeepFreedStorage = true;
#endif
#else
inline constexpr bool kKeepFreedStorage = true;
#endif

// Emptied vectors that keep their room, per thread, up to Limit of them. Take() hands one out (or
// a new empty one); Give() empties a vector and keeps its room for the next Take().
template <class T, size_t Limit = 64>
class KeptVectors {
 public:
  static std::vector<T> Take() {
    std::vector<std::vector<T>>* kept = Kept();
    if (kept == nullptr || kept->empty()) return {};
    std::vector<T> taken = std::move(kept->back());
    kept->pop_back();
    return taken;
  }

  static void Give(std::vector<T>& vector) {
    // Emptied first: what the elements own may reach back here while it goes.
    vector.clear();
    if (!kKeepFreedStorage || vector.capacity() == 0) return;
    std::vector<std::vector<T>>* kept = Kept();
    if (kept->size() >= Limit) return;
    kept->push_back(std::move(vector));
    vector = std::vector<T>();
  }

 private:
  // Made on first use and never freed: a vector given back while the program's statics and
  // thread storage are being destroyed still finds it whole.
  static std::vector<std::vector<T>>* Kept() {
    if constexpr (!kKeepFreedStorage) return nullptr;
    thread_local std::vector<std::vector<T>>* kept = nullptr;
    if (kept == nullptr) {
      kept = new std::vector<std::vector<T>>();
      kept->reserve(Limit);
    }
    return kept;
  }
};

}  // namespace platform
