// The SQLite preference store: one row per key, each write durable at once.
#include "platform/SqlitePreferenceStore.h"

#include <sqlite3.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/Log.h"
#include "platform/SavePaths.h"
#include "platform/SqliteCheckpointer.h"

namespace platform {
namespace {

using sqlitestore::RunPragma;
using sqlitestore::SteadyClock;

// WITHOUT ROWID keeps the rows in the key's own b-tree, so an upsert touches one page, not two.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS preferences("
    "key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr const char* kSelect = "SELECT kind, value FROM preferences WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO preferences(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM preferences WHERE key = ?1";
constexpr const char* kKeepDamaged =
    "INSERT OR IGNORE INTO preferences(key, kind, value) "
    "SELECT ?2, 2, coalesce(CAST(value AS TEXT), '') FROM preferences WHERE key = ?1";

// While writes fail, a retry waits this long for a lock, so a save held elsewhere costs the game
// a short pause once a second instead of a long one on every write.
constexpr std::chrono::milliseconds kRetryBusyLimit(50);

const char* StorageName(int type) {
  switch (type) {
    case SQLITE_INTEGER: return "an integer";
    case SQLITE_FLOAT: return "a real";
    case SQLITE_TEXT: return "a text";
    case SQLITE_BLOB: return "a blob";
    default: return "no value";
  }
}

// Leaves a statement ready for the next call (and ends its read transaction, which would
// otherwise keep checkpoints from finishing).
struct ResetOnExit {
  sqlite3_stmt* statement;
  ~ResetOnExit() { sqlite3_reset(statement); }
};

}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore() : busyWait(std::make_unique<BusyWait>(std::chrono::seconds(1))) {}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::string& path, std::string* error) {
  return Open(path, Options(), error);
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::string& path, const Options& options,
                                                                   std::string* error) {
  std::string why;
  auto fail = [&](const std::string& problem) {
    if (error != nullptr) *error = "cannot open the save '" + path + "': " + problem;
    return nullptr;
  };
  if (path.empty()) return fail("no path given");
  const bool inMemory = path == ":memory:";
  if (!inMemory) {
    const size_t slash = path.find_last_of('/');
    if (slash != std::string::npos && !EnsurePrivateDirectory(path.substr(0, std::max<size_t>(slash, 1)), &why)) {
      return fail(why);
    }
  }

  std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore());
  store->filePath = path;
  store->options = options;
  store->busyWait->limit = std::chrono::milliseconds(options.busyMilliseconds);
  if (sqlite3_open_v2(path.c_str(), &store->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    return fail(store->db != nullptr ? sqlite3_errmsg(store->db) : "out of memory");
  }
  sqlite3* db = store->db;
  sqlite3_busy_handler(db, &BusyWait::Handler, store->busyWait.get());

  // A save that cannot be written would lose the whole session's progress without a word.
  if (sqlite3_db_readonly(db, "main") == 1) return fail("the file can be read but not written");
  // Check before changing anything, so a file that is not ours, or is damaged, stays as it was.
  std::string verdict;
  if (!RunPragma(db, "PRAGMA quick_check", &verdict, &why)) return fail("not a usable database (" + why + ")");
  if (verdict != "ok") return fail("the database is damaged (" + verdict + ")");

  std::string tables;
  std::string ours;
  if (!RunPragma(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table'", &tables, &why) ||
      !RunPragma(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'preferences'", &ours, &why)) {
    return fail("not a usable database (" + why + ")");
  }
  if (ours == "1" && !store->Prepare(&why)) return fail("its preferences table has another layout (" + why + ")");
  if (ours != "1" && tables != "0") return fail("it is a database of something else (no preferences table)");

  // Each write appends a page to the log and every checkpoint syncs what was appended: small
  // pages (rows here are short) keep both small. Takes effect on a new file only.
  std::string journal;
  if (!RunPragma(db, "PRAGMA page_size = 1024", nullptr, &why) ||
      !RunPragma(db, "PRAGMA journal_mode = WAL", &journal, &why) ||
      !RunPragma(db, "PRAGMA synchronous = NORMAL", nullptr, &why) || !RunPragma(db, kCreateTable, nullptr, &why) ||
      (ours != "1" && !store->Prepare(&why))) {
    return fail(why);
  }
  if (!RunPragma(db, "BEGIN IMMEDIATE", nullptr, &why) || !RunPragma(db, "ROLLBACK", nullptr, &why)) {
    return fail("the file cannot be written (" + why + ")");
  }
  store->usable = true;

  if (journal != "wal") {
    // In memory there is no log; on a file system without shared memory the rollback journal
    // still keeps each write through a process crash, only slower.
    if (!inMemory)
      Log::Warning("PreferenceStore: '" + path + "' cannot use a write-ahead log (journal " + journal + ")");
    return store;
  }
  if (options.checkpoints == CheckpointMode::Background) {
    if (!RunPragma(db, "PRAGMA wal_autocheckpoint = 0", nullptr, &why)) return fail(why);
    // The connection's real file name: the thread must open the same file whatever the working
    // folder does meanwhile.
    const char* fileName = sqlite3_db_filename(db, "main");
    store->checkpointer = std::make_unique<Checkpointer>(options);
    if (store->checkpointer->Start(fileName != nullptr ? fileName : path, &why)) {
      sqlite3_wal_hook(db, &SqlitePreferenceStore::OnCommit, store.get());
    } else {
      store->checkpointer.reset();
      RunPragma(db, "PRAGMA wal_autocheckpoint = 1000", nullptr, &why);
      Log::Warning("PreferenceStore: no checkpoint thread for '" + path + "' (" + why +
                   "); writes will checkpoint inline");
    }
  }
  return store;
}

bool SqlitePreferenceStore::Prepare(std::string* error) {
  for (auto [sql, statement] : {std::pair{kSelect, &selectValue},
                                {kUpsert, &upsertValue},
                                {kDelete, &deleteValue},
                                {kKeepDamaged, &keepDamagedValue}}) {
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) != SQLITE_OK) {
      *error = sqlite3_errmsg(db);
      return false;
    }
  }
  return true;
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
  // The thread and its connection go first, so the last checkpoint below can rewind the log.
  if (checkpointer != nullptr) {
    checkpointer->Stop();
    ReportCheckpointError();
    checkpointer.reset();
  }
  if (!pending.empty()) {
    RetryPending(std::chrono::milliseconds(options.busyMilliseconds));
    if (!pending.empty()) {
      Log::Error("PreferenceStore: " + std::to_string(pending.size()) + " values could not be written to '" + filePath +
                 "' and are lost");
    }
  }
  sqlite3_finalize(selectValue);
  sqlite3_finalize(upsertValue);
  sqlite3_finalize(deleteValue);
  sqlite3_finalize(keepDamagedValue);
  // A file that failed the checks on opening is closed untouched.
  if (!usable) {
    sqlite3_close(db);
    return;
  }
  const int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc != SQLITE_OK) Log::Warning("PreferenceStore: closing '" + filePath + "': " + sqlite3_errmsg(db));
  sqlite3_close(db);
}

int SqlitePreferenceStore::OnCommit(void* self, sqlite3*, const char*, int frames) {
  static_cast<SqlitePreferenceStore*>(self)->AfterCommit(frames);
  return SQLITE_OK;
}

void SqlitePreferenceStore::AfterCommit(int frames) {
  longestLog = std::max(longestLog, frames);
  if (frames < options.limitFrames) {
    checkpointer->AfterCommit(frames);
    return;
  }
  std::lock_guard<std::mutex> exclusive(checkpointer->Exclusive());
  if (sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr) == SQLITE_OK) {
    ++writerCheckpoints;
  }
}

void SqlitePreferenceStore::WarnOnce(const std::string& key, const std::string& problem) {
  if (!warnedKeys.insert(key).second) return;
  // The select may still be positioned on the row; the copy below reads it afresh.
  sqlite3_reset(selectValue);
  KeepDamaged(key);
  Log::Warning("PreferenceStore: '" + key + "' " + problem + "; kept as '" + kDamagedPrefix + key +
               "', using the default");
}

void SqlitePreferenceStore::KeepDamaged(const std::string& key) {
  const std::string copy = kDamagedPrefix + key;
  sqlite3_bind_text(keepDamagedValue, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_text(keepDamagedValue, 2, copy.data(), static_cast<int>(copy.size()), SQLITE_STATIC);
  const int rc = sqlite3_step(keepDamagedValue);
  sqlite3_reset(keepDamagedValue);
  // The copy is read from the file afresh.
  cache.erase(copy);
  if (rc != SQLITE_DONE) Log::Warning("PreferenceStore: cannot keep the damaged '" + key + "': " + sqlite3_errmsg(db));
}

const SqlitePreferenceStore::PendingWrite* SqlitePreferenceStore::Pending(const std::string& key) const {
  if (pending.empty()) return nullptr;
  auto found = pending.find(key);
  return found != pending.end() ? &found->second : nullptr;
}

const SqlitePreferenceStore::CachedValue& SqlitePreferenceStore::Lookup(const std::string& key) {
  if (auto found = cache.find(key); found != cache.end()) return found->second;
  ResetOnExit reset{selectValue};
  sqlite3_bind_text(selectValue, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  const int rc = sqlite3_step(selectValue);
  CachedValue value;
  using State = CachedValue::State;
  if (rc == SQLITE_DONE) return cache.emplace(key, std::move(value)).first->second;
  if (rc != SQLITE_ROW) {
    uncached = CachedValue();
    uncached.state = State::Unreadable;
    uncached.problem = std::string("cannot be read (") + sqlite3_errmsg(db) + ")";
    return uncached;
  }
  value.state = State::Unreadable;
  const sqlite3_int64 kind = sqlite3_column_int64(selectValue, 0);
  const int type = sqlite3_column_type(selectValue, 1);
  if (sqlite3_column_type(selectValue, 0) != SQLITE_INTEGER || kind < 0 || kind > 2) {
    value.problem = "has an unknown kind";
    return cache.emplace(key, std::move(value)).first->second;
  }
  value.kind = static_cast<Kind>(kind);
  switch (value.kind) {
    case Kind::Int:
      if (type == SQLITE_INTEGER) {
        const sqlite3_int64 number = sqlite3_column_int64(selectValue, 1);
        if (number < INT_MIN || number > INT_MAX) {
          value.problem = "has a damaged int value (out of range)";
        } else {
          value.intValue = static_cast<int>(number);
          value.state = State::Present;
        }
      }
      break;
    case Kind::Float:
      if (type == SQLITE_FLOAT || type == SQLITE_INTEGER) {
        value.floatValue = sqlite3_column_double(selectValue, 1);
        value.state = State::Present;
      }
      break;
    case Kind::Text:
      if (type == SQLITE_TEXT) {
        const auto* text = static_cast<const char*>(sqlite3_column_blob(selectValue, 1));
        value.text.assign(text != nullptr ? text : "", static_cast<size_t>(sqlite3_column_bytes(selectValue, 1)));
        value.state = State::Present;
      }
      break;
  }
  if (value.state == State::Unreadable && value.problem.empty()) {
    value.problem = std::string("has a damaged ") + KindName(value.kind) + " value (" + StorageName(type) + ")";
  }
  return cache.emplace(key, std::move(value)).first->second;
}

bool SqlitePreferenceStore::Yields(const std::string& key, const CachedValue& value, Kind wanted) {
  switch (value.state) {
    case CachedValue::State::Absent: return false;
    case CachedValue::State::Unreadable: WarnOnce(key, value.problem); return false;
    case CachedValue::State::Present: break;
  }
  if (value.kind == wanted) return true;
  WarnOnce(key, std::string("holds a ") + KindName(value.kind) + " value, read as " + KindName(wanted));
  return false;
}

int SqlitePreferenceStore::GetInt(const std::string& key, int defaultValue) {
  if (const PendingWrite* kept = Pending(key)) {
    return !kept->erase && kept->kind == Kind::Int ? kept->intValue : defaultValue;
  }
  const CachedValue& value = Lookup(key);
  return Yields(key, value, Kind::Int) ? value.intValue : defaultValue;
}

float SqlitePreferenceStore::GetFloat(const std::string& key, float defaultValue) {
  if (const PendingWrite* kept = Pending(key)) {
    return !kept->erase && kept->kind == Kind::Float ? static_cast<float>(kept->floatValue) : defaultValue;
  }
  const CachedValue& value = Lookup(key);
  return Yields(key, value, Kind::Float) ? static_cast<float>(value.floatValue) : defaultValue;
}

std::string SqlitePreferenceStore::GetString(const std::string& key, const std::string& defaultValue) {
  if (const PendingWrite* kept = Pending(key)) {
    return !kept->erase && kept->kind == Kind::Text ? kept->text : defaultValue;
  }
  const CachedValue& value = Lookup(key);
  return Yields(key, value, Kind::Text) ? value.text : defaultValue;
}

bool SqlitePreferenceStore::HasKey(const std::string& key) {
  if (const PendingWrite* kept = Pending(key)) return !kept->erase;
  // A row that could not be read just now (a lock, an I/O error) is not known to be there.
  const CachedValue& value = Lookup(key);
  return value.state != CachedValue::State::Absent && &value != &uncached;
}

void SqlitePreferenceStore::SetInt(const std::string& key, int value) {
  PendingWrite write;
  write.kind = Kind::Int;
  write.intValue = value;
  Store(key, std::move(write));
}

void SqlitePreferenceStore::SetFloat(const std::string& key, float value) {
  PendingWrite write;
  write.kind = Kind::Float;
  write.floatValue = value;
  Store(key, std::move(write));
}

void SqlitePreferenceStore::SetString(const std::string& key, const std::string& value) {
  PendingWrite write;
  write.kind = Kind::Text;
  write.text = value;
  Store(key, std::move(write));
}

void SqlitePreferenceStore::DeleteKey(const std::string& key) {
  PendingWrite write;
  write.erase = true;
  Store(key, std::move(write));
}

bool SqlitePreferenceStore::Apply(const std::string& key, const PendingWrite& value) {
  sqlite3_stmt* statement = value.erase ? deleteValue : upsertValue;
  sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (!value.erase) {
    sqlite3_bind_int(statement, 2, static_cast<int>(value.kind));
    switch (value.kind) {
      case Kind::Int: sqlite3_bind_int(statement, 3, value.intValue); break;
      case Kind::Float: sqlite3_bind_double(statement, 3, value.floatValue); break;
      case Kind::Text:
        sqlite3_bind_text(statement, 3, value.text.data(), static_cast<int>(value.text.size()), SQLITE_STATIC);
        break;
    }
  }
  const int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  return rc == SQLITE_DONE;
}

void SqlitePreferenceStore::Store(const std::string& key, PendingWrite value) {
  // The copy follows every write, kept or not; a kept write is also read back from pending.
  CachedValue& known = cache[key];
  known.state = value.erase ? CachedValue::State::Absent : CachedValue::State::Present;
  known.kind = value.kind;
  known.intValue = value.intValue;
  known.floatValue = value.floatValue;
  known.text = value.text;
  known.problem.clear();
  // Once a write has failed, later ones queue behind it: the retry writes them all at once.
  if (!pending.empty()) {
    pending[key] = std::move(value);
    return;
  }
  if (Apply(key, value)) return;
  // A full or failing disk, or a lock held by another program, fails every write alike: say so
  // once, keep the value, and retry until writing works again.
  Log::Error("PreferenceStore: writing '" + key + "' to '" + filePath + "' failed: " + sqlite3_errmsg(db) +
             "; keeping the values and retrying");
  pending[key] = std::move(value);
  nextRetry = SteadyClock::now() + std::chrono::milliseconds(options.retryMilliseconds);
}

void SqlitePreferenceStore::RetryPending(std::chrono::milliseconds busyLimit) {
  const std::chrono::milliseconds usual = busyWait->limit;
  busyWait->limit = std::min(usual, busyLimit);
  std::string why;
  bool written = RunPragma(db, "BEGIN IMMEDIATE", nullptr, &why);
  for (auto it = pending.begin(); written && it != pending.end(); ++it) written = Apply(it->first, it->second);
  if (written) written = RunPragma(db, "COMMIT", nullptr, &why);
  if (!written && !sqlite3_get_autocommit(db)) RunPragma(db, "ROLLBACK", nullptr, &why);
  busyWait->limit = usual;
  nextRetry = SteadyClock::now() + std::chrono::milliseconds(options.retryMilliseconds);
  if (!written) return;
  Log::Info("PreferenceStore: writing to '" + filePath + "' works again (" + std::to_string(pending.size()) +
            " kept values written)");
  pending.clear();
}

void SqlitePreferenceStore::Flush() {
  if (!pending.empty()) RetryPending(kRetryBusyLimit);
  std::unique_lock<std::mutex> exclusive;
  if (checkpointer != nullptr) exclusive = std::unique_lock<std::mutex>(checkpointer->Exclusive());
  // A FULL checkpoint syncs the log, copies it into the file and syncs that too.
  const int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
  if (rc != SQLITE_OK) Log::Warning("PreferenceStore: flushing '" + filePath + "' failed: " + sqlite3_errmsg(db));
}

void SqlitePreferenceStore::Idle() {
  if (checkpointer != nullptr) ReportCheckpointError();
  if (!pending.empty() && SteadyClock::now() >= nextRetry) RetryPending(kRetryBusyLimit);
}

bool SqlitePreferenceStore::BackupTo(const std::string& path, std::string* error) {
  if (!pending.empty()) RetryPending(kRetryBusyLimit);
  sqlite3* target = nullptr;
  if (sqlite3_open_v2(path.c_str(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    *error = target != nullptr ? sqlite3_errmsg(target) : "out of memory";
    sqlite3_close(target);
    return false;
  }
  // A backup is a spare copy beside a save that stays as it was: it needs no journal and no
  // disk syncs of its own (these cost the start-up tens of milliseconds). One cut short by a
  // power loss is refused when restoring, and the older backups are still there.
  std::string why;
  RunPragma(target, "PRAGMA journal_mode = OFF", nullptr, &why);
  RunPragma(target, "PRAGMA synchronous = OFF", nullptr, &why);
  sqlite3_backup* backup = sqlite3_backup_init(target, "main", db, "main");
  int rc = backup != nullptr ? sqlite3_backup_step(backup, -1) : SQLITE_ERROR;
  if (backup != nullptr) sqlite3_backup_finish(backup);
  const bool done = rc == SQLITE_DONE;
  if (!done) *error = sqlite3_errmsg(target);
  sqlite3_close(target);
  return done;
}

bool SqlitePreferenceStore::IsEmpty() {
  std::string count;
  std::string why;
  return RunPragma(db, "SELECT count(*) FROM preferences", &count, &why) && count == "0";
}

void SqlitePreferenceStore::ReportCheckpointError() {
  std::string text;
  if (checkpointer->TakeError(&text)) Log::Warning("PreferenceStore: '" + filePath + "': " + text);
}

SqlitePreferenceStore::CheckpointStats SqlitePreferenceStore::Statistics() const {
  CheckpointStats stats;
  if (checkpointer != nullptr) {
    stats.passes = checkpointer->Passes();
    stats.rewinds = checkpointer->Rewinds();
  }
  stats.writerCheckpoints = writerCheckpoints;
  stats.longestLog = longestLog;
  return stats;
}

}  // namespace platform
