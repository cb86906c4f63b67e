// Internal to the SQLite store: the lock polling, the one-row statement helper and the thread that
// checkpoints the log, shared by SqlitePreferenceStore.cpp and nothing else.
#pragma once

#include <sqlite3.h>
#include <time.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "platform/SqlitePreferenceStore.h"

namespace platform {
namespace sqlitestore {

using SteadyClock = std::chrono::steady_clock;

// Catch-up passes stop once this few frames were written meanwhile: the rewind then copies
// only those (and syncs them) while it holds the writer.
constexpr int kCatchUpFrames = 4;
constexpr long kCatchUpPauseNanoseconds = 100'000;

// SQLite's own busy handler sleeps a whole millisecond at first; every lock here is held for
// microseconds (a commit) or a few small syncs (a log rewind), so poll finely instead.
inline int PollBriefly(std::chrono::milliseconds limit, SteadyClock::time_point& start, int count) {
  const SteadyClock::time_point now = SteadyClock::now();
  if (count == 0) {
    start = now;
  } else if (now - start > limit) {
    return 0;
  }
  if (count < 8) {
    std::this_thread::yield();
  } else {
    timespec pause{0, 20'000};
    nanosleep(&pause, nullptr);
  }
  return 1;
}

// Runs a statement that returns at most one row; the first column's text, if any, goes to *text.
inline bool RunPragma(sqlite3* db, const char* sql, std::string* text, std::string* error) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
    *error = sqlite3_errmsg(db);
    return false;
  }
  int rc = sqlite3_step(statement);
  if (rc == SQLITE_ROW && text != nullptr) {
    const unsigned char* value = sqlite3_column_text(statement, 0);
    *text = value != nullptr ? reinterpret_cast<const char*>(value) : "";
  }
  while (rc == SQLITE_ROW) rc = sqlite3_step(statement);
  if (rc != SQLITE_DONE) *error = sqlite3_errmsg(db);
  sqlite3_finalize(statement);
  return rc == SQLITE_DONE;
}

}  // namespace sqlitestore

struct SqlitePreferenceStore::BusyWait {
  explicit BusyWait(std::chrono::milliseconds limit) : limit(limit) {}
  static int Handler(void* self, int count) {
    auto* wait = static_cast<BusyWait*>(self);
    return sqlitestore::PollBriefly(wait->limit, wait->start, count);
  }
  std::chrono::milliseconds limit;
  sqlitestore::SteadyClock::time_point start;
};

// Checkpoints the log on a thread of its own with its own connection, so no write waits for a
// checkpoint. Woken by the writer's commit hook for every wakeFrames new frames, it runs PASSIVE
// passes, which copy pages and sync without taking the writer's lock; after a pass that copied
// everything, the writer's next commit starts the log over by itself. Under a stream of writes
// no pass ever copies everything, so once the log is long the thread catches up (slowing the
// writer a little) and rewinds it with a RESTART, which holds the writer only while the last
// few frames are copied and synced.
class SqlitePreferenceStore::Checkpointer {
 public:
  explicit Checkpointer(const Options& options) : options(options), busyWait(std::chrono::milliseconds(200)) {}

  ~Checkpointer() {
    Stop();
    sqlite3_close(db);
  }

  void Stop() {
    {
      std::lock_guard<std::mutex> lock(wakeMutex);
      stopping = true;
    }
    wake.notify_one();
    if (thread.joinable()) thread.join();
  }

  bool Start(const std::string& file, std::string* error) {
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
      *error = db != nullptr ? sqlite3_errmsg(db) : "out of memory";
      return false;
    }
    sqlite3_busy_handler(db, &BusyWait::Handler, &busyWait);
    if (!sqlitestore::RunPragma(db, "PRAGMA synchronous = NORMAL", nullptr, error)) return false;
    thread = std::thread([this] { Run(); });
    return true;
  }

  // Writer thread, after each commit: cheap unless the thread needs waking.
  void AfterCommit(int frames) {
    logFrames.store(frames, std::memory_order_relaxed);
    if (catchingUp.load(std::memory_order_relaxed)) {
      // A rewind is due but a stream of writes keeps the passes from catching up; slowing each
      // write a little lets the last pass leave almost nothing for the rewind to copy while it
      // holds the writer.
      timespec pause{0, sqlitestore::kCatchUpPauseNanoseconds};
      nanosleep(&pause, nullptr);
    }
    // Wake for every wakeFrames new frames, not on every commit once the log is long: a pass
    // costs two syncs however little it copies. A log shorter than at the last wake started over.
    if (frames < framesAtWake) framesAtWake = 0;
    if (frames - framesAtWake < options.wakeFrames) return;
    framesAtWake = frames;
    if (wakeRequested.exchange(true)) return;
    { std::lock_guard<std::mutex> lock(wakeMutex); }
    wake.notify_one();
  }

  // Held by every checkpoint (the thread's, Flush's, the writer's over-limit one): SQLite runs
  // one at a time and refuses the others instead of waiting.
  std::mutex& Exclusive() { return checkpointMutex; }

  bool TakeError(std::string* text) {
    if (!errorPending.load(std::memory_order_acquire)) return false;
    std::lock_guard<std::mutex> lock(wakeMutex);
    *text = error;
    errorPending = false;
    return true;
  }

  uint64_t Passes() const { return passes.load(std::memory_order_relaxed); }
  uint64_t Rewinds() const { return rewinds.load(std::memory_order_relaxed); }

 private:
  void Run() {
    std::unique_lock<std::mutex> lock(wakeMutex);
    for (;;) {
      wake.wait(lock, [this] { return stopping || wakeRequested.load(); });
      if (stopping) return;
      wakeRequested = false;
      lock.unlock();
      Checkpoint();
      lock.lock();
    }
  }

  void Checkpoint() {
    std::lock_guard<std::mutex> exclusive(checkpointMutex);
    const int rc = CatchUpAndRewind();
    catchingUp.store(false, std::memory_order_relaxed);
    // BUSY: a lock was not to be had (another process, a long reader); the next wake retries.
    if (rc != SQLITE_OK && rc != SQLITE_BUSY) Fail("checkpoint", rc);
  }

  int CatchUpAndRewind() {
    int passFrames = 0;
    int copied = 0;
    for (;;) {
      const int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &passFrames, &copied);
      passes.fetch_add(1, std::memory_order_relaxed);
      if (rc != SQLITE_OK) return rc;
      // A short log needs no rewind: once a pass has copied everything, the writer's next
      // commit starts it over by itself.
      if (passFrames < options.restartFrames) return SQLITE_OK;
      // A pass copies what was there when it began; the writer kept adding meanwhile. There is
      // no giving up and rewinding anyway: on a disk too slow to catch up, the writer's own
      // checkpoint at limitFrames (which waits for this loop) is the one stall.
      const int behind = logFrames.load(std::memory_order_relaxed) - copied;
      if (behind <= sqlitestore::kCatchUpFrames) break;
      if (stopping.load()) return SQLITE_OK;
      catchingUp.store(true, std::memory_order_relaxed);
    }
    const int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr);
    if (rc == SQLITE_OK) rewinds.fetch_add(1, std::memory_order_relaxed);
    return rc;
  }

  void Fail(const char* what, int rc) {
    std::lock_guard<std::mutex> lock(wakeMutex);
    error = std::string(what) + " failed: " + sqlite3_errstr(rc);
    errorPending = true;
  }

  const Options options;
  sqlite3* db = nullptr;
  BusyWait busyWait;
  std::thread thread;
  std::mutex wakeMutex;
  std::condition_variable wake;
  std::atomic<bool> wakeRequested{false};
  std::atomic<bool> catchingUp{false};
  // The log's length after the writer's latest commit.
  std::atomic<int> logFrames{0};
  // Writer thread only: the log's length when it last woke the thread.
  int framesAtWake = 0;
  std::atomic<bool> stopping{false};
  std::mutex checkpointMutex;
  std::atomic<uint64_t> passes{0};
  std::atomic<uint64_t> rewinds{0};
  std::string error;
  std::atomic<bool> errorPending{false};
};

}  // namespace platform
