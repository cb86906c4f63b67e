// Pooled copies of templates, handed back by deactivating them.
#pragma once

#include <vector>

#include "platform/GameObject.h"
#include "platform/Template.h"

class SCR_Pool {
 public:
  struct PoolEntry {
    const platform::Template* templateSource;
    std::vector<platform::Handle<platform::GameObject>> list;
  };

  // An active copy of the template: the first inactive one made before, or a new one.
  static platform::GameObject* GetFreeObject(const platform::Template& source);
  // Forgets every entry; the copies themselves stay where they are.
  static void Flush();
  static const std::vector<PoolEntry>& Entries() { return entries; }

 private:
  static std::vector<PoolEntry> entries;
};
