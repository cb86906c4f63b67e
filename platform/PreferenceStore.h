// The key-value preference store: integer, float and text values.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace platform {

class PreferenceStore {
 public:
  enum class Kind { Int = 0, Float = 1, Text = 2 };
  static constexpr const char* kDamagedPrefix = "Damaged";

  virtual ~PreferenceStore() = default;

  // "int", "float" or "text", for log lines.
  static const char* KindName(Kind kind);

  // A value stored with another kind, or one that cannot be read back, yields the default and
  // one log line naming the key.
  virtual int GetInt(const std::string& key, int defaultValue = 0) = 0;
  virtual float GetFloat(const std::string& key, float defaultValue = 0) = 0;
  virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") = 0;
  // The same text without a copy, for values read every second (time stamps). The view points
  // into the store and stays valid until the key is next written, deleted or copied over (a
  // damaged value's copy), or the store is destroyed; writes of other keys leave it as it is.
  // The default is returned as given, so it must outlive the view too.
  virtual std::string_view GetStringView(const std::string& key, std::string_view defaultValue = {}) = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual void SetFloat(const std::string& key, float value) = 0;
  // Takes a view, so a text made in a buffer of the caller's (a time stamp) is stored without a
  // string of its own.
  virtual void SetString(const std::string& key, std::string_view value) = 0;
  virtual bool HasKey(const std::string& key) = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  // Copies a key's value, as text, to "Damaged" + key before a default replaces it, so a value
  // that could not be read is never lost. The first copy is kept.
  virtual void KeepDamaged(const std::string& key) = 0;
  // True while writes do not reach the disk (they are kept and retried, and reads see them).
  virtual bool WriteFailing() const { return false; }
  // Makes every write so far durable against power loss too, not only a process crash.
  virtual void Flush() = 0;
  // Called by the frame loop at quiet moments (housekeeping such as checkpoints).
  virtual void Idle() {}
};

// Static view of the current engine's store, as game code reads it.
class PlayerPrefs {
 public:
  static int GetInt(const std::string& key, int defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  // Valid as PreferenceStore::GetStringView says (and the default without a store).
  static std::string_view GetStringView(const std::string& key, std::string_view defaultValue = {});
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, std::string_view value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void KeepDamaged(const std::string& key);
  static void Save();
};

}  // namespace platform
