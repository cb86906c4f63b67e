// Dated copies of the save beside it, made at each start, listed and put back on request.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class SqlitePreferenceStore;

struct SaveBackup {
  std::string path;
  std::string when;  // "2026-12-25 00:33:21 UTC", from the file's name
  uintmax_t bytes = 0;
};

class SaveBackups {
 public:
  static constexpr size_t kKept = 3;

  // "<save>.backup-20261225-003321" for a backup taken at that moment (UTC).
  static std::string PathFor(const std::string& savePath, int64_t utcSeconds);
  // The save's backups, newest first.
  static std::vector<SaveBackup> List(const std::string& savePath);
  // Copies the open save into a new dated backup (never over another one) and keeps only the
  // newest kKept; false (with the reason) when the copy could not be made. *made gets its path.
  static bool Make(SqlitePreferenceStore& store, const std::string& savePath, int64_t utcSeconds, std::string* made,
                   std::string* error);
  // Deletes all but the newest `keep` backups.
  static void Prune(const std::string& savePath, size_t keep);
  // Puts a backup back as the save, through SQLite's online backup. The backup is checked first;
  // nothing changes when it is not a sound save. The caller holds the save's lock.
  static bool Restore(const std::string& backupPath, const std::string& savePath, std::string* error);
};

}  // namespace platform
