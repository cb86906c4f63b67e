// The latest entries of a record, oldest first, in storage kept as the oldest make room for new
// ones: something recorded every second costs no heap once the log has grown to its length.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace platform {

template <class T>
class RecentLog {
 public:
  class const_iterator {
   public:
    const_iterator(const RecentLog* log, size_t index) : log(log), index(index) {}
    const T& operator*() const { return (*log)[index]; }
    const T* operator->() const { return &(*log)[index]; }
    const_iterator& operator++() {
      ++index;
      return *this;
    }
    bool operator==(const const_iterator& other) const { return index == other.index; }

   private:
    const RecentLog* log;
    size_t index;
  };

  explicit RecentLog(size_t limit) : limit(std::max<size_t>(1, limit)) {}
  size_t size() const { return count; }
  bool empty() const { return count == 0; }
  const T& operator[](size_t index) const { return slots[(first + index) % slots.size()]; }
  const T& front() const { return (*this)[0]; }
  const T& back() const { return (*this)[count - 1]; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, count}; }
  // Empties the log; its storage stays for the entries to come.
  void clear() {
    slots.clear();
    first = 0;
    count = 0;
  }
  // The slot for a new entry: the oldest one's once the log is full. It holds what it last held,
  // so the caller assigns every field (strings assigned in place keep their room).
  T& Add() {
    if (count < slots.size()) return slots[(first + count++) % slots.size()];
    if (slots.size() < limit) {
      // Still growing: new slots go at the end (the oldest entry is at the front until the log is
      // full, so first is 0 here).
      if (slots.capacity() == slots.size()) slots.reserve(std::min(limit, std::max<size_t>(256, slots.size() * 2)));
      ++count;
      return slots.emplace_back();
    }
    T& reused = slots[first];
    first = (first + 1) % slots.size();
    return reused;
  }

 private:
  size_t limit;
  std::vector<T> slots;
  size_t first = 0;
  size_t count = 0;
};

}  // namespace platform
