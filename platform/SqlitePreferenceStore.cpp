// The SQLite preference store: one row per key, written in order off the game's thread.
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
#include "platform/SqliteWriter.h"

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
constexpr const char* kCastAsText = "SELECT coalesce(CAST(?1 AS TEXT), '')";

const char* StorageName(int type) {
  switch (type) {
    case SQLITE_INTEGER: return "an integer";
    case SQLITE_FLOAT: return "a real";
    case SQLITE_TEXT: return "a text";
    case SQLITE_BLOB: return "a blob";
    default: return "no value";
  }
}

// What the row's value holds as text, as CAST(value AS TEXT) gives it (for a damaged row's copy).
template <typename Value>
void StoreRowText(sqlite3_stmt* select, Value& value) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
  value.text.assign(text != nullptr ? text : "", static_cast<size_t>(sqlite3_column_bytes(select, 1)));
}

// Leaves a statement ready for the next call (and ends its read transaction, which would
// otherwise keep checkpoints from finishing).
struct ResetOnExit {
  sqlite3_stmt* statement;
  ~ResetOnExit() { sqlite3_reset(statement); }
};

}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore()
    : busyWait(std::make_unique<BusyWait>(std::chrono::seconds(1))),
      writerBusyWait(std::make_unique<BusyWait>(std::chrono::seconds(1))) {}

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
  store->writerBusyWait->limit = store->busyWait->limit;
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
  store->openingWroteLog = journal == "wal" && ours != "1";

  // Without a log a second connection could not write beside the game's reads: the game's own
  // thread then writes each batch as it hands it over.
  auto writeInline = [&] {
    store->writer = std::make_unique<Writer>(
        options, path, db,
        sqlitestore::WriteStatements{store->upsertValue, store->deleteValue, store->keepDamagedValue}, false);
    return std::move(store);
  };
  if (journal != "wal") {
    // In memory there is no log; on a file system without shared memory the rollback journal
    // still keeps every batch whole through a process crash, only slower.
    if (!inMemory)
      Log::Warning("PreferenceStore: '" + path + "' cannot use a write-ahead log (journal " + journal + ")");
    return writeInline();
  }
  // The connection's real file name: the threads must open the same file whatever the working
  // folder does meanwhile.
  const char* named = sqlite3_db_filename(db, "main");
  const std::string fileName = named != nullptr && *named != '\0' ? named : path;
  if (options.checkpoints == CheckpointMode::Background) {
    if (!RunPragma(db, "PRAGMA wal_autocheckpoint = 0", nullptr, &why)) return fail(why);
    store->checkpointer = std::make_unique<Checkpointer>(options);
    if (!store->checkpointer->Start(fileName, &why)) {
      store->checkpointer.reset();
      RunPragma(db, "PRAGMA wal_autocheckpoint = 1000", nullptr, &why);
      Log::Warning("PreferenceStore: no checkpoint thread for '" + path + "' (" + why +
                   "); writes will checkpoint inline");
    }
  }
  if (!store->StartWriterThread(fileName, &why)) {
    Log::Warning("PreferenceStore: no writer thread for '" + path + "' (" + why + "); the game's thread writes");
    if (store->checkpointer != nullptr) sqlite3_wal_hook(db, &SqlitePreferenceStore::OnCommit, store.get());
    return writeInline();
  }
  return store;
}

bool SqlitePreferenceStore::StartWriterThread(const std::string& fileName, std::string* error) {
  sqlite3* connection = nullptr;
  sqlitestore::WriteStatements statements;
  auto fail = [&] {
    *error = connection != nullptr ? sqlite3_errmsg(connection) : "out of memory";
    for (sqlite3_stmt* statement : {statements.upsert, statements.erase, statements.keepDamaged}) {
      sqlite3_finalize(statement);
    }
    sqlite3_close(connection);
    return false;
  };
  if (sqlite3_open_v2(fileName.c_str(), &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
      SQLITE_OK) {
    return fail();
  }
  sqlite3_busy_handler(connection, &BusyWait::Handler, writerBusyWait.get());
  std::string why;
  // Each connection has its own checkpoint setting: the writer's follows the game's.
  const char* autoCheckpoint =
      checkpointer != nullptr ? "PRAGMA wal_autocheckpoint = 0" : "PRAGMA wal_autocheckpoint = 1000";
  if (!RunPragma(connection, "PRAGMA synchronous = NORMAL", nullptr, &why) ||
      !RunPragma(connection, autoCheckpoint, nullptr, &why)) {
    return fail();
  }
  for (auto [sql, statement] : {std::pair{kUpsert, &statements.upsert},
                                {kDelete, &statements.erase},
                                {kKeepDamaged, &statements.keepDamaged}}) {
    if (sqlite3_prepare_v3(connection, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) != SQLITE_OK) {
      return fail();
    }
  }
  if (checkpointer != nullptr) sqlite3_wal_hook(connection, &SqlitePreferenceStore::OnCommit, this);
  writer = std::make_unique<Writer>(options, filePath, connection, statements, true);
  return true;
}

bool SqlitePreferenceStore::Prepare(std::string* error) {
  for (auto [sql, statement] : {std::pair{kSelect, &selectValue},
                                {kUpsert, &upsertValue},
                                {kDelete, &deleteValue},
                                {kKeepDamaged, &keepDamagedValue},
                                {kCastAsText, &castAsText}}) {
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) != SQLITE_OK) {
      *error = sqlite3_errmsg(db);
      return false;
    }
  }
  return true;
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
  // The writer puts in what is left (trying once more if writing fails) and closes its
  // connection; then the checkpoint thread goes, so the last checkpoint below can rewind the log.
  if (writer != nullptr) {
    const size_t lost = writer->Stop();
    ReportWriterMessages();
    if (lost > 0) {
      Log::Error("PreferenceStore: " + std::to_string(lost) + " values could not be written to '" + filePath +
                 "' and are lost");
    }
  }
  if (checkpointer != nullptr) {
    checkpointer->Stop();
    ReportCheckpointError();
    checkpointer.reset();
  }
  if (usable) {
    sqlite3* connection = CheckpointConnection();
    const int rc = sqlite3_wal_checkpoint_v2(connection, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK) Log::Warning("PreferenceStore: closing '" + filePath + "': " + sqlite3_errmsg(connection));
  }
  writer.reset();
  sqlite3_finalize(selectValue);
  sqlite3_finalize(upsertValue);
  sqlite3_finalize(deleteValue);
  sqlite3_finalize(keepDamagedValue);
  sqlite3_finalize(castAsText);
  // A file that failed the checks on opening was closed untouched.
  sqlite3_close(db);
}

int SqlitePreferenceStore::OnCommit(void* self, sqlite3* writerDb, const char*, int frames) {
  static_cast<SqlitePreferenceStore*>(self)->AfterCommit(writerDb, frames);
  return SQLITE_OK;
}

// Runs on the thread that committed.
void SqlitePreferenceStore::AfterCommit(sqlite3* writerDb, int frames) {
  if (frames > longestLog.load(std::memory_order_relaxed)) longestLog.store(frames, std::memory_order_relaxed);
  if (frames < options.limitFrames) {
    checkpointer->AfterCommit(frames);
    return;
  }
  std::lock_guard<std::mutex> exclusive(checkpointer->Exclusive());
  if (sqlite3_wal_checkpoint_v2(writerDb, nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr) == SQLITE_OK) {
    writerCheckpoints.fetch_add(1, std::memory_order_relaxed);
  }
}

// The problem is a copy: the copy below may read the file again, over the store's scratch value.
void SqlitePreferenceStore::WarnOnce(const std::string& key, std::string problem) {
  if (!warnedKeys.insert(key).second) return;
  // The select may still be positioned on the row; the copy below reads it afresh.
  sqlite3_reset(selectValue);
  KeepDamaged(key);
  Log::Warning("PreferenceStore: '" + key + "' " + problem + "; kept as '" + kDamagedPrefix + key +
               "', using the default");
}

// The copy is made in the file in the order of the writes; the copy in memory follows what that
// INSERT OR IGNORE will do, so reading it back needs no wait for the writer.
void SqlitePreferenceStore::KeepDamaged(const std::string& key) {
  const std::string copy = kDamagedPrefix + key;
  const CachedValue& source = Lookup(key);
  const bool sourceKnown = &source != &uncached;
  const bool sourceThere = sourceKnown && source.state != CachedValue::State::Absent;
  const std::string text = !sourceThere                                     ? std::string()
                           : source.state == CachedValue::State::Unreadable ? source.text
                                                                            : AsText(source);
  const CachedValue& target = Lookup(copy);
  if (!sourceKnown || &target == &uncached) {
    // Not known for the moment: read afresh from the file later.
    cache.erase(copy);
  } else if (target.state == CachedValue::State::Absent && sourceThere) {
    CachedValue& made = cache[copy];
    made.state = CachedValue::State::Present;
    made.kind = Kind::Text;
    made.text = text;
    made.problem.clear();
  }
  sqlitestore::QueuedWrite& write = writer->Front().Append();
  write.op = sqlitestore::QueuedWrite::Op::KeepDamaged;
  write.key.assign(key);
  write.text.assign(copy);
  writer->Front().lastSequence = writer->NextSequence();
  // Later writes of the key or the copy go after this one, not into their earlier slots.
  writer->Barrier();
}

std::string SqlitePreferenceStore::AsText(const CachedValue& value) {
  if (value.kind == Kind::Text) return value.text;
  ResetOnExit reset{castAsText};
  if (value.kind == Kind::Int) {
    sqlite3_bind_int(castAsText, 1, value.intValue);
  } else {
    sqlite3_bind_double(castAsText, 1, value.floatValue);
  }
  if (sqlite3_step(castAsText) != SQLITE_ROW) return std::string();
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(castAsText, 0));
  return text != nullptr ? text : "";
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
    StoreRowText(selectValue, value);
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
  if (value.state == State::Unreadable) StoreRowText(selectValue, value);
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
  const CachedValue& value = Lookup(key);
  return Yields(key, value, Kind::Int) ? value.intValue : defaultValue;
}

float SqlitePreferenceStore::GetFloat(const std::string& key, float defaultValue) {
  const CachedValue& value = Lookup(key);
  return Yields(key, value, Kind::Float) ? static_cast<float>(value.floatValue) : defaultValue;
}

std::string SqlitePreferenceStore::GetString(const std::string& key, const std::string& defaultValue) {
  const CachedValue& value = Lookup(key);
  return Yields(key, value, Kind::Text) ? value.text : defaultValue;
}

std::string_view SqlitePreferenceStore::GetStringView(const std::string& key, std::string_view defaultValue) {
  const CachedValue& value = Lookup(key);
  return Yields(key, value, Kind::Text) ? std::string_view(value.text) : defaultValue;
}

bool SqlitePreferenceStore::HasKey(const std::string& key) {
  // A row that could not be read just now (a lock, an I/O error) is not known to be there.
  const CachedValue& value = Lookup(key);
  return value.state != CachedValue::State::Absent && &value != &uncached;
}

void SqlitePreferenceStore::SetInt(const std::string& key, int value) {
  Store(key, false, Kind::Int, value, 0, nullptr);
}

void SqlitePreferenceStore::SetFloat(const std::string& key, float value) {
  Store(key, false, Kind::Float, 0, value, nullptr);
}

void SqlitePreferenceStore::SetString(const std::string& key, std::string_view value) {
  Store(key, false, Kind::Text, 0, 0, &value);
}

void SqlitePreferenceStore::DeleteKey(const std::string& key) { Store(key, true, Kind::Int, 0, 0, nullptr); }

void SqlitePreferenceStore::Store(const std::string& key, bool erase, Kind kind, int intValue, double floatValue,
                                  const std::string_view* text) {
  // Reads see the write at once, whether or not it has reached the file.
  CachedValue& known = cache[key];
  known.state = erase ? CachedValue::State::Absent : CachedValue::State::Present;
  known.kind = kind;
  known.intValue = intValue;
  known.floatValue = floatValue;
  if (text != nullptr) {
    known.text.assign(*text);
  } else {
    known.text.clear();
  }
  known.problem.clear();
  // A key written again before its batch is handed over keeps its slot: the batch goes into the
  // file whole or not at all, so only the last value of each key matters in it.
  sqlitestore::WriteBatch& batch = writer->Front();
  sqlitestore::QueuedWrite* write = nullptr;
  if (known.slotGeneration == writer->Generation()) {
    write = &batch.slots[known.slot];
  } else {
    write = &batch.Append();
    write->key.assign(key);
    known.slot = batch.count - 1;
    known.slotGeneration = writer->Generation();
  }
  write->op = erase ? sqlitestore::QueuedWrite::Op::Erase : sqlitestore::QueuedWrite::Op::Upsert;
  write->kind = kind;
  write->intValue = intValue;
  write->floatValue = floatValue;
  if (text != nullptr) {
    write->text.assign(*text);
  } else {
    write->text.clear();
  }
  batch.lastSequence = writer->NextSequence();
}

bool SqlitePreferenceStore::WriteFailing() const { return writer != nullptr && writer->Failing(); }

bool SqlitePreferenceStore::WaitUntilWritten() {
  const bool written = writer->WaitUntilWritten();
  ReportWriterMessages();
  return written;
}

void SqlitePreferenceStore::Flush() {
  // While writing fails the writer keeps trying by itself; a pause or a quit does not wait for a
  // lock held elsewhere (closing the store tries once more).
  if (!writer->Failing()) WaitUntilWritten();
  sqlite3* connection = CheckpointConnection();
  std::unique_lock<std::mutex> exclusive;
  if (checkpointer != nullptr) exclusive = std::unique_lock<std::mutex>(checkpointer->Exclusive());
  // A FULL checkpoint syncs the log, copies it into the file and syncs that too.
  const int rc = sqlite3_wal_checkpoint_v2(connection, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    Log::Warning("PreferenceStore: flushing '" + filePath + "' failed: " + sqlite3_errmsg(connection));
  }
}

sqlite3* SqlitePreferenceStore::CheckpointConnection() const {
  sqlite3* idle = writer != nullptr && !openingWroteLog ? writer->IdleConnection() : nullptr;
  return idle != nullptr ? idle : db;
}

void SqlitePreferenceStore::Idle() {
  if (checkpointer != nullptr) ReportCheckpointError();
  if (!writer->Front().Empty() || writer->Failing()) writer->HandOff(SteadyClock::now());
  ReportWriterMessages();
}

void SqlitePreferenceStore::ReportWriterMessages() {
  std::vector<std::pair<bool, std::string>> lines;
  if (!writer->TakeMessages(&lines)) return;
  for (const auto& [error, line] : lines) error ? Log::Error(line) : Log::Info(line);
}

bool SqlitePreferenceStore::BackupTo(const std::string& path, std::string* error) {
  WaitUntilWritten();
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
  WaitUntilWritten();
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
  stats.writerCheckpoints = writerCheckpoints.load(std::memory_order_relaxed);
  stats.longestLog = longestLog.load(std::memory_order_relaxed);
  stats.batches = writer != nullptr ? writer->Batches() : 0;
  return stats;
}

}  // namespace platform
