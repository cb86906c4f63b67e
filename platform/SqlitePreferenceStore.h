// The SQLite preference store: one row per key, written in order off the game's thread.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// The save file, a WAL-mode database. Every Set* updates the copy in memory that reads are served
// from (each key is read from the file once; the save lock keeps other programs from writing
// meanwhile) and queues the write; at the end of the frame (Idle) the queued writes go to a
// writer thread, which puts them into the file in the order they were made, one transaction per
// batch. So a write costs the game a hash lookup, never a disk wait, and after a crash at any
// moment the file holds every write up to some point and none after it. WaitUntilWritten() waits
// until the writes so far are in the file (they then survive a crash of the process); Flush()
// makes them survive a power loss too. The log is checkpointed on a thread of its own so no write
// waits for a checkpoint's disk syncs.
// Used from one thread (the game's); the writer and checkpoint threads run beside it.
class SqlitePreferenceStore : public PreferenceStore {
 public:
  enum class CheckpointMode {
    // A thread with its own connection checkpoints (the game's setting).
    Background,
    // SQLite checkpoints inside the commit that crosses 1000 pages (for comparison).
    Automatic,
  };
  struct Options {
    CheckpointMode checkpoints = CheckpointMode::Background;
    // Log length in frames (one per written 1 KiB page) that wakes the checkpoint thread.
    int wakeFrames = 256;
    // A log this long, that a stream of writes never left a gap to start over, is caught up
    // with (the writer slowed a little) and rewound, holding the writer for a moment.
    int restartFrames = 4096;
    // Should the thread ever fall this far behind, the writer checkpoints itself: a stall, but
    // the log never grows without bound.
    int limitFrames = 16384;
    // How long a write waits for a lock held elsewhere before it counts as failed (the game's own
    // checkpoints hold it for milliseconds at most).
    int busyMilliseconds = 1000;
    // While writes fail, how often the kept ones are tried again.
    int retryMilliseconds = 1000;
    // The shortest time between two batches handed to the writer: a fast headless run makes
    // one transaction of many frames' writes instead of waking the writer every frame.
    int batchMicroseconds = 4000;
  };
  struct CheckpointStats {
    uint64_t passes = 0;
    // Times the thread caught up with a stream of writes and rewound the log.
    uint64_t rewinds = 0;
    uint64_t writerCheckpoints = 0;
    int longestLog = 0;
    // Transactions the writer committed.
    uint64_t batches = 0;
  };

  // Opens or creates the file (and its folder, user-only). A file that is not a usable database
  // yields null and the reason in error; it is never overwritten. ":memory:" is a throwaway store.
  static std::unique_ptr<SqlitePreferenceStore> Open(const std::string& path, std::string* error);
  static std::unique_ptr<SqlitePreferenceStore> Open(const std::string& path, const Options& options,
                                                     std::string* error);
  // Checkpoints the log into the file and closes it.
  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  int GetInt(const std::string& key, int defaultValue = 0) override;
  float GetFloat(const std::string& key, float defaultValue = 0) override;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") override;
  // Points into the copy in memory (a node of its own per key, so other keys' writes leave it).
  std::string_view GetStringView(const std::string& key, std::string_view defaultValue = {}) override;
  void SetInt(const std::string& key, int value) override;
  void SetFloat(const std::string& key, float value) override;
  void SetString(const std::string& key, std::string_view value) override;
  bool HasKey(const std::string& key) override;
  void DeleteKey(const std::string& key) override;
  void KeepDamaged(const std::string& key) override;
  // Writes that failed are kept (reads see them) and retried once a second.
  bool WriteFailing() const override;
  // Waits until every write so far is in the file (true), or a try made meanwhile failed (false).
  bool WaitUntilWritten();
  void Flush() override;
  // Hands the frame's writes to the writer and reports problems met by the other threads (the
  // log is written from this thread only).
  void Idle() override;

  // Copies the whole save into a new file with SQLite's online backup; false with the reason.
  bool BackupTo(const std::string& path, std::string* error);
  // Whether the save holds no value yet (a new file).
  bool IsEmpty();

  CheckpointStats Statistics() const;
  const std::string& path() const { return filePath; }

 private:
  class Checkpointer;
  class Writer;
  struct BusyWait;

  SqlitePreferenceStore();
  bool Prepare(std::string* error);
  // A connection of its own for the writer thread; false (with the reason) when it cannot be had.
  bool StartWriterThread(const std::string& fileName, std::string* error);
  static int OnCommit(void* self, sqlite3* db, const char* schema, int frames);
  void AfterCommit(sqlite3* writerDb, int frames);
  void WarnOnce(const std::string& key, std::string problem);
  // A key's row as the game last read or wrote it.
  struct CachedValue {
    enum class State : uint8_t { Absent, Present, Unreadable };
    State state = State::Absent;
    Kind kind = Kind::Int;
    int intValue = 0;
    double floatValue = 0;
    // A text value; for an unreadable row, what it holds as text (for its damaged copy).
    std::string text;
    // Why an unreadable row cannot be read, for the one warning.
    std::string problem;
    // The key's slot in the writer's front batch, while the writer's generation is slotGeneration.
    size_t slot = 0;
    uint64_t slotGeneration = 0;
  };
  // The key's row, read from the file the first time; a read that failed for the moment (a lock,
  // an I/O error) is not kept, so the next read tries the file again.
  const CachedValue& Lookup(const std::string& key);
  // True when the row holds a readable value of the wanted kind; otherwise warns once.
  bool Yields(const std::string& key, const CachedValue& value, Kind wanted);
  // Updates the copy and queues the write (text is the value of a text write).
  void Store(const std::string& key, bool erase, Kind kind, int intValue, double floatValue,
             const std::string_view* text);
  // What SQLite's CAST(value AS TEXT) makes of a readable value.
  std::string AsText(const CachedValue& value);
  void ReportWriterMessages();
  void ReportCheckpointError();

  std::string filePath;
  Options options;
  sqlite3* db = nullptr;
  sqlite3_stmt* selectValue = nullptr;
  sqlite3_stmt* upsertValue = nullptr;
  sqlite3_stmt* deleteValue = nullptr;
  sqlite3_stmt* keepDamagedValue = nullptr;
  sqlite3_stmt* castAsText = nullptr;
  std::unique_ptr<BusyWait> busyWait;
  std::unique_ptr<BusyWait> writerBusyWait;
  std::unique_ptr<Checkpointer> checkpointer;
  std::unique_ptr<Writer> writer;
  std::unordered_set<std::string> warnedKeys;
  // Set once the file passed the checks; only then is it checkpointed on closing.
  bool usable = false;
  // Whether the game's connection wrote the log when opening (a new file's table): its first sync
  // of the log has then synced the folder too, so flushing and closing go through it, not the
  // writer's, and the folder is synced once.
  bool openingWroteLog = false;
  // The connection that flushes and closes.
  sqlite3* CheckpointConnection() const;
  std::unordered_map<std::string, CachedValue> cache;
  CachedValue uncached;
  // Written by the writer thread (in its commit hook).
  std::atomic<uint64_t> writerCheckpoints{0};
  std::atomic<int> longestLog{0};
};

}  // namespace platform
