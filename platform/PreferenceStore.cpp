// PlayerPrefs, the static view of the current engine's preference store.
#include "platform/PreferenceStore.h"

#include "platform/Engine.h"

namespace platform {
namespace {

// Game code may touch PlayerPrefs before an engine or a store exists (or after it is gone):
// reads then give the defaults and writes are dropped.
PreferenceStore* CurrentStore() { return Engine::HasCurrent() ? Engine::Current().store() : nullptr; }

}  // namespace

const char* PreferenceStore::KindName(Kind kind) {
  switch (kind) {
    case Kind::Int: return "int";
    case Kind::Float: return "float";
    case Kind::Text: return "text";
  }
  // Reached only with a value outside the enum, which a cast from a number can produce.
  return "unknown";
}

// The store is looked up on each call and not remembered, so calls follow whichever engine is
// current. The result alone doesn't tell a missing store or key from a stored value equal to the
// default.
int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
  PreferenceStore* store = CurrentStore();
  return store != nullptr ? store->GetInt(key, defaultValue) : defaultValue;
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
  PreferenceStore* store = CurrentStore();
  return store != nullptr ? store->GetFloat(key, defaultValue) : defaultValue;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  PreferenceStore* store = CurrentStore();
  return store != nullptr ? store->GetString(key, defaultValue) : defaultValue;
}

// Without a store the view refers to the caller's own characters. A literal default is fine, but a
// temporary std::string is gone at the end of the full expression, and the view then dangles.
std::string_view PlayerPrefs::GetStringView(const std::string& key, std::string_view defaultValue) {
  PreferenceStore* store = CurrentStore();
  return store != nullptr ? store->GetStringView(key, defaultValue) : defaultValue;
}

// A write without a store is not queued, so a store that appears later doesn't receive it.
void PlayerPrefs::SetInt(const std::string& key, int value) {
  if (PreferenceStore* store = CurrentStore()) store->SetInt(key, value);
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
  if (PreferenceStore* store = CurrentStore()) store->SetFloat(key, value);
}

void PlayerPrefs::SetString(const std::string& key, std::string_view value) {
  if (PreferenceStore* store = CurrentStore()) store->SetString(key, value);
}

// False can mean a missing store as well as a missing key, so it doesn't promise that a following
// write will be kept.
bool PlayerPrefs::HasKey(const std::string& key) {
  PreferenceStore* store = CurrentStore();
  return store != nullptr && store->HasKey(key);
}

void PlayerPrefs::DeleteKey(const std::string& key) {
  if (PreferenceStore* store = CurrentStore()) store->DeleteKey(key);
}

// Call it before overwriting the key. With MemoryPreferenceStore, "gold" holding the int 5 gains a
// "Damagedgold" entry with the text "5", and "gold" itself stays unchanged.
void PlayerPrefs::KeepDamaged(const std::string& key) {
  if (PreferenceStore* store = CurrentStore()) store->KeepDamaged(key);
}

// Setters have already handed their values to the store, so this only passes on to Flush, which
// does nothing in MemoryPreferenceStore.
void PlayerPrefs::Save() {
  if (PreferenceStore* store = CurrentStore()) store->Flush();
}

}  // namespace platform
