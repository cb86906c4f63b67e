// The in-memory preference store that tests and throwaway runs use.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <variant>

#include "platform/PreferenceStore.h"

namespace platform {

// Same kind rules as the SQLite store (a read of another kind gives the default and one log line
// per key), but nothing outlives the object.
class MemoryPreferenceStore : public PreferenceStore {
 public:
  int GetInt(const std::string& key, int defaultValue = 0) override;
  float GetFloat(const std::string& key, float defaultValue = 0) override;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") override;
  std::string_view GetStringView(const std::string& key, std::string_view defaultValue = {}) override;
  void SetInt(const std::string& key, int value) override;
  void SetFloat(const std::string& key, float value) override;
  void SetString(const std::string& key, std::string_view value) override;
  bool HasKey(const std::string& key) override;
  void DeleteKey(const std::string& key) override;
  void KeepDamaged(const std::string& key) override;
  void Flush() override {}

 private:
  // Alternatives in the order of Kind.
  using Value = std::variant<int, float, std::string>;
  // The stored value when it has the wanted kind, otherwise null (after the one warning).
  const Value* Find(const std::string& key, Kind wanted);

  std::unordered_map<std::string, Value> values;
  std::unordered_set<std::string> warnedKeys;
};

}  // namespace platform
