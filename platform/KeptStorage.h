// Storage that objects made and dropped every second (tweens, sequences) leave for the next ones,
// so a steady game makes them without the heap.
#pragma once

#include <cstddef>
#include <new>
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

// Freed blocks kept per size class of Step bytes, per thread, each holding the link to the next:
// as many as were ever alive at once, up to PerClass a class. Blocks of Classes * Step bytes or
// more, and every block in sanitiser builds, use the heap. For a class's operator new and delete.
template <std::size_t Step, std::size_t Classes, unsigned PerClass>
class KeptBlocks {
 public:
  static void* Take(std::size_t size) {
    const std::size_t sizeClass = SizeClass(size);
    if (!kKeepFreedStorage || sizeClass >= Classes) return ::operator new(size);
    KeptLists& lists = Lists();
    if (void* block = lists.first[sizeClass]) {
      lists.first[sizeClass] = *static_cast<void**>(block);
      --lists.count[sizeClass];
      return block;
    }
    return ::operator new(sizeClass* Step);  // the class's size, so any block of it fits
  }

  static void Give(void* block, std::size_t size) noexcept {
    if (!block) return;
    const std::size_t sizeClass = SizeClass(size);
    KeptLists& lists = Lists();
    if (kKeepFreedStorage && sizeClass < Classes && lists.count[sizeClass] < PerClass) {
      *static_cast<void**>(block) = lists.first[sizeClass];
      lists.first[sizeClass] = block;
      ++lists.count[sizeClass];
      return;
    }
    ::operator delete(block);
  }

 private:
  struct KeptLists {
    void* first[Classes];
    unsigned count[Classes];
  };
  static std::size_t SizeClass(std::size_t size) { return (size + Step - 1) / Step; }
  static KeptLists& Lists() {
    thread_local KeptLists lists{};  // plain data: nothing to destroy at thread exit
    return lists;
  }
};

}  // namespace platform
