// Backups of the save file.
#include "platform/SaveBackups.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/SqlitePreferenceStore.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

// Copies the save into dated files beside it and copies one of them back over it. The file names
// are the only record: PathFor builds them from kMarker and a UTC stamp, and List finds them again
// by the same two parts, so both must change together. Make takes a free name, lets the store
// write the copy and then prunes through List. Restore works on plain SQLite connections and runs
// Check on the backup before it opens the save.
constexpr const char* kMarker = ".backup-";

// "20261225-003321" for 2026-12-25 00:33:21 UTC.
std::string Stamp(int64_t utcSeconds) {
  const std::time_t seconds = static_cast<std::time_t>(utcSeconds);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  // tm_year counts from 1900 and tm_mon from 0, so December 2026 arrives as 126 and 11. The zero
  // padding keeps each field at a fixed width, which List's sorting and Readable's offsets need.
  std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                utc.tm_hour, utc.tm_min, utc.tm_sec);
  return text;
}

// Accepts eight digits, a dash and six digits. Readable cuts at fixed offsets, and substr throws
// when one lies past the end, so List runs this test first.
bool IsStamp(const std::string& text) {
  if (text.size() != 15 || text[8] != '-') return false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (i != 8 && (text[i] < '0' || text[i] > '9')) return false;
  }
  return true;
}

std::string Readable(const std::string& stamp) {
  return stamp.substr(0, 4) + "-" + stamp.substr(4, 2) + "-" + stamp.substr(6, 2) + " " + stamp.substr(9, 2) + ":" +
         stamp.substr(11, 2) + ":" + stamp.substr(13, 2) + " UTC";
}

bool Check(sqlite3* db, std::string* error) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &statement, nullptr) != SQLITE_OK) {
    *error = sqlite3_errmsg(db);
    return false;
  }
  const bool ok = sqlite3_step(statement) == SQLITE_ROW &&
                  std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))) == "ok";
  if (!ok) *error = "it is damaged";
  sqlite3_finalize(statement);
  if (!ok) return false;
  // Preparing is enough: SQLite looks the table up while compiling, so a database without
  // preferences fails here and the count itself is never run.
  if (sqlite3_prepare_v2(db, "SELECT count(*) FROM preferences", -1, &statement, nullptr) != SQLITE_OK) {
    *error = "it is no Plumbrook save (" + std::string(sqlite3_errmsg(db)) + ")";
    return false;
  }
  sqlite3_finalize(statement);
  return true;
}

}  // namespace

std::string SaveBackups::PathFor(const std::string& savePath, int64_t utcSeconds) {
  return savePath + kMarker + Stamp(utcSeconds);
}

std::vector<SaveBackup> SaveBackups::List(const std::string& savePath) {
  std::vector<SaveBackup> found;
  const fs::path save(savePath);
  // A bare name such as "save.db" has no parent path, so the current folder is searched.
  const fs::path folder = save.has_parent_path() ? save.parent_path() : fs::path(".");
  const std::string prefix = save.filename().string() + kMarker;
  std::error_code error;
  // With the error code passed in, a folder that cannot be opened gives an empty list instead of
  // an exception.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    // rfind from position 0 can match only at the start, so this is a prefix test.
    if (name.rfind(prefix, 0) != 0 || !entry.is_regular_file(error)) continue;
    const std::string stamp = name.substr(prefix.size());
    if (!IsStamp(stamp)) continue;
    found.push_back({entry.path().string(), Readable(stamp), entry.file_size(error)});
  }
  // The stamps sort as their moments do.
  std::sort(found.begin(), found.end(), [](const SaveBackup& a, const SaveBackup& b) { return a.path > b.path; });
  return found;
}

void SaveBackups::Prune(const std::string& savePath, size_t keep) {
  const std::vector<SaveBackup> all = List(savePath);
  std::error_code error;
  // The list is newest first: with five backups and keep at 3, entries 3 and 4 go. With keep at or
  // above the count nothing is removed.
  for (size_t i = keep; i < all.size(); ++i) fs::remove(all[i].path, error);
}

bool SaveBackups::Make(SqlitePreferenceStore& store, const std::string& savePath, int64_t utcSeconds, std::string* made,
                       std::string* error) {
  // A second backup within the same second takes the next free name: none is ever replaced.
  std::error_code ignored;
  std::string path = PathFor(savePath, utcSeconds);
  while (fs::exists(path, ignored)) path = PathFor(savePath, ++utcSeconds);
  if (!store.BackupTo(path, error)) {
    // A partial copy left here would bear a valid stamp, and List would count it as a backup.
    fs::remove(path, ignored);
    return false;
  }
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, ignored);
  // Pruning waits until the new copy exists, so a failed backup costs no older one.
  Prune(savePath, kKept);
  *made = path;
  return true;
}

bool SaveBackups::Restore(const std::string& backupPath, const std::string& savePath, std::string* error) {
  sqlite3* source = nullptr;
  sqlite3* target = nullptr;
  // Closes both connections on every way out; sqlite3_close ignores a null handle. Error texts are
  // built before this runs because sqlite3_errmsg reads from the open handle.
  auto finish = [&](bool ok) {
    sqlite3_close(source);
    sqlite3_close(target);
    return ok;
  };
  // Without SQLITE_OPEN_CREATE a missing backup is an error, not a new empty database.
  if (sqlite3_open_v2(backupPath.c_str(), &source, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    *error = "cannot read " + backupPath + ": " + (source ? sqlite3_errmsg(source) : "out of memory");
    return finish(false);
  }
  std::string why;
  if (!Check(source, &why)) {
    *error = "the backup " + backupPath + " cannot be used: " + why;
    return finish(false);
  }
  if (sqlite3_open_v2(savePath.c_str(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    *error = "cannot open " + savePath + ": " + (target ? sqlite3_errmsg(target) : "out of memory");
    return finish(false);
  }
  sqlite3_busy_timeout(target, 2000);
  sqlite3_backup* copy = sqlite3_backup_init(target, "main", source, "main");
  // A page count of -1 copies everything in one step, and a full copy reports SQLITE_DONE, not
  // SQLITE_OK.
  const int rc = copy != nullptr ? sqlite3_backup_step(copy, -1) : SQLITE_ERROR;
  // Finishing a copy that did not reach SQLITE_DONE rolls back what it wrote to the target.
  if (copy != nullptr) sqlite3_backup_finish(copy);
  if (rc != SQLITE_DONE) {
    *error = "cannot write " + savePath + ": " + sqlite3_errmsg(target);
    return finish(false);
  }
  return finish(true);
}

}  // namespace platform
