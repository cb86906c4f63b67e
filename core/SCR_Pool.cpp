// The object pool: a linear search over templates and their copies.
#include "core/SCR_Pool.h"

std::vector<SCR_Pool::PoolEntry> SCR_Pool::entries;

platform::GameObject* SCR_Pool::GetFreeObject(const platform::Template& source) {
  PoolEntry* entry = nullptr;
  for (PoolEntry& candidate : entries) {
    if (candidate.templateSource == &source) {
      entry = &candidate;
      break;
    }
  }
  if (!entry) {
    entries.push_back({&source, {}});
    entry = &entries.back();
  }
  for (const auto& handle : entry->list) {
    // Free means its own flag is off, whatever its parents are. Copies destroyed with their
    // scene read empty and are passed over.
    platform::GameObject* copy = handle.Get();
    if (copy && !copy->IsDestroyed() && !copy->activeSelf()) {
      copy->SetActive(true);
      return copy;
    }
  }
  platform::GameObject* copy = platform::GameObject::Instantiate(source);
  if (!copy) return nullptr;
  entry->list.emplace_back(copy);
  copy->SetActive(true);
  return copy;
}

void SCR_Pool::Flush() { entries.clear(); }
