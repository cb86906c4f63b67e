// The in-memory preference store that tests and throwaway runs use.
#include "platform/MemoryPreferenceStore.h"

#include "platform/Log.h"

namespace platform {

// Keeps preferences in a hash map of variants, whose active alternative tells the kind of the
// stored value. The typed getters go through Find, which returns null for a missing key or another
// kind, and the getter then gives its default. The first mismatch on a key also saves a text copy
// and logs a warning. Setters replace a value of another kind, so after such a write the key reads
// normally again.
const MemoryPreferenceStore::Value* MemoryPreferenceStore::Find(const std::string& key, Kind wanted) {
  auto found = values.find(key);
  if (found == values.end()) return nullptr;
  // A stored float has index 1, which equals Kind::Float; reordering the variant or the enum alone
  // would break this cast.
  const Kind stored = static_cast<Kind>(found->second.index());
  if (stored == wanted) return &found->second;
  // insert reports true only the first time. DeleteKey doesn't clear this set, so a key that is
  // deleted and mismatched again stays silent.
  if (warnedKeys.insert(key).second) {
    // This may insert into the map, and a rehash invalidates found, so it must not be used after
    // this call.
    KeepDamaged(key);
    Log::Warning(std::string("PreferenceStore: '") + key + "' holds a " + KindName(stored) + " value, read as " +
                 KindName(wanted) + "; kept as '" + kDamagedPrefix + key + "', using the default");
  }
  return nullptr;
}

int MemoryPreferenceStore::GetInt(const std::string& key, int defaultValue) {
  const Value* value = Find(key, Kind::Int);
  return value != nullptr ? std::get<int>(*value) : defaultValue;
}

float MemoryPreferenceStore::GetFloat(const std::string& key, float defaultValue) {
  const Value* value = Find(key, Kind::Float);
  return value != nullptr ? std::get<float>(*value) : defaultValue;
}

std::string MemoryPreferenceStore::GetString(const std::string& key, const std::string& defaultValue) {
  const Value* value = Find(key, Kind::Text);
  return value != nullptr ? std::get<std::string>(*value) : defaultValue;
}

std::string_view MemoryPreferenceStore::GetStringView(const std::string& key, std::string_view defaultValue) {
  const Value* value = Find(key, Kind::Text);
  return value != nullptr ? std::string_view(std::get<std::string>(*value)) : defaultValue;
}

void MemoryPreferenceStore::SetInt(const std::string& key, int value) { values[key] = value; }

void MemoryPreferenceStore::SetFloat(const std::string& key, float value) { values[key] = value; }

void MemoryPreferenceStore::SetString(const std::string& key, std::string_view value) {
  // A text over a text keeps its room.
  Value& stored = values[key];
  // A new key starts as int 0, the variant's first alternative, so it takes the other branch, as a
  // stored number does.
  if (std::string* text = std::get_if<std::string>(&stored)) {
    text->assign(value);
  } else {
    stored = std::string(value);
  }
}

bool MemoryPreferenceStore::HasKey(const std::string& key) { return values.count(key) != 0; }

void MemoryPreferenceStore::DeleteKey(const std::string& key) { values.erase(key); }

void MemoryPreferenceStore::KeepDamaged(const std::string& key) {
  auto found = values.find(key);
  const std::string copy = kDamagedPrefix + key;
  // Nothing to copy, or an earlier copy exists and must win over the present value.
  if (found == values.end() || values.count(copy) != 0) return;
  std::string text;
  if (const int* i = std::get_if<int>(&found->second)) text = std::to_string(*i);
  // std::to_string writes six decimals, so 0.5 is kept as "0.500000".
  if (const float* f = std::get_if<float>(&found->second)) text = std::to_string(*f);
  if (const std::string* t = std::get_if<std::string>(&found->second)) text = *t;
  // The text was built beforehand because this insertion may rehash the map and invalidate found.
  values[copy] = text;
}

}  // namespace platform
