// Internal to the SQLite store: the queue of writes and the thread that puts them into the file,
// shared by SqlitePreferenceStore.cpp and nothing else.
#pragma once

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <semaphore>
#include <string>
#include <thread>
#include <vector>

#include "platform/SqliteCheckpointer.h"
#include "platform/SqlitePreferenceStore.h"

namespace platform {
namespace sqlitestore {

// One write as it waits for the file.
struct QueuedWrite {
  enum class Op : uint8_t { Upsert, Erase, KeepDamaged };
  Op op = Op::Upsert;
  PreferenceStore::Kind kind = PreferenceStore::Kind::Int;
  int intValue = 0;
  double floatValue = 0;
  std::string key;
  // The value of a text upsert; the copy's key for KeepDamaged.
  std::string text;
};

// Writes that go into the file together, in one transaction. The slots are kept when the batch
// is emptied, so their strings keep their room and a steady game writes without allocating.
struct WriteBatch {
  std::vector<QueuedWrite> slots;
  size_t count = 0;
  // The number of the batch's last write (writes are counted from 1 as the game makes them).
  uint64_t lastSequence = 0;

  // Room each new slot's key and text get at once: slots are reused for whatever key comes next,
  // so without it a slot that held a short value would grow later, for a stamp written each second.
  static constexpr size_t kSlotRoom = 40;

  QueuedWrite& Append() {
    if (count == slots.size()) {
      QueuedWrite& made = slots.emplace_back();
      made.key.reserve(kSlotRoom);
      made.text.reserve(kSlotRoom);
    }
    return slots[count++];
  }
  bool Empty() const { return count == 0; }
  void Swap(WriteBatch& other) {
    slots.swap(other.slots);
    std::swap(count, other.count);
    std::swap(lastSequence, other.lastSequence);
  }
};

// The statements that change rows, on the connection that writes.
struct WriteStatements {
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* erase = nullptr;
  sqlite3_stmt* keepDamaged = nullptr;
};

// Applies the batch's writes in order inside one transaction, so the file holds all of them or
// none. On failure *failedKey names the write that failed (the first, when the transaction did) and *why
// says why; nothing of the batch stays in the file.
bool ApplyBatch(sqlite3* db, const WriteStatements& statements, const WriteBatch& batch, std::string* failedKey,
                std::string* why);

}  // namespace sqlitestore

// Puts the game's writes into the file in the order they were made, one transaction per batch,
// so after a kill at any moment the file holds the writes up to some point and none after it.
// The game thread fills the front batch (Store) and hands it over at the end of a frame
// (HandOff); only then does it wait for nothing, ever: a batch is handed over only when the
// writer has finished the previous one, and until then the front batch simply grows (a key
// written twice in one batch keeps one slot, the later value). With a thread (a save file with
// a write-ahead log) the batch is written on it with a connection of its own; without one (in
// memory, or no log) the game thread writes it at the hand-over.
// A batch that fails (a full disk, a lock held by another program) stays and is tried again every
// retryMilliseconds, in front of everything written since; meanwhile Failing() is true.
class SqlitePreferenceStore::Writer {
 public:
  using Batch = sqlitestore::WriteBatch;

  // db and statements belong to the writer from now on when threaded, else to the caller.
  Writer(const Options& options, const std::string& filePath, sqlite3* db, sqlitestore::WriteStatements statements,
         bool threaded);
  ~Writer();
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  // Game thread: the batch being filled, and the number to give the next write.
  Batch& Front() { return front; }
  uint64_t NextSequence() { return ++queued; }
  // Game thread: changes whenever the front batch starts afresh, and on Barrier(): a slot taken
  // under an older number is no longer in the front batch, or must not be written over (a later
  // write of its key goes after what came between).
  uint64_t Generation() const { return generation; }
  void Barrier() { ++generation; }
  // Game thread, at the end of a frame: hands the front batch over when the writer is free and a
  // hand-over is due (batchMicroseconds after the last). Never waits. Returns true when it did.
  bool HandOff(sqlitestore::SteadyClock::time_point now);
  // Game thread: hands over everything and waits until it is in the file (true) or a try made
  // after the call failed (false).
  bool WaitUntilWritten();
  bool Failing() const { return failing.load(std::memory_order_acquire); }
  // Game thread: log lines the writer has for the game's log (errors, recoveries).
  bool TakeMessages(std::vector<std::pair<bool, std::string>>* lines);
  // Game thread: writes what is left (one more try if writing fails) and stops the thread.
  // Returns the number of writes that could not be put into the file.
  size_t Stop();
  // Game thread: the writer's connection while the writer is sure to leave it alone (stopped, or
  // free and not failing), else null. Checkpoints on closing and flushing go through it: the
  // first disk sync of each connection's log also syncs the folder, and the writer's has done so.
  sqlite3* IdleConnection() const;

  uint64_t Batches() const { return batches.load(std::memory_order_relaxed); }

 private:
  enum State : int { Free, Handed };

  void Run();
  // Game thread: moves the front batch to the writer (which must be free).
  void Swap();
  // Writes the handed-over batch; true when the writer is free again.
  bool WriteBack();
  void Report(bool error, std::string line);

  const Options options;
  const std::string filePath;
  sqlite3* db;
  sqlitestore::WriteStatements statements;
  const bool threaded;

  // Game thread only.
  Batch front;
  uint64_t queued = 0;
  uint64_t generation = 1;
  sqlitestore::SteadyClock::time_point nextHandOff{};
  sqlitestore::SteadyClock::time_point nextInlineRetry{};

  // Owned by the writer while state is Handed, by the game thread while Free.
  Batch back;
  std::atomic<int> state{Free};
  std::atomic<bool> failing{false};
  std::atomic<uint64_t> written{0};
  std::atomic<uint64_t> batches{0};

  std::counting_semaphore<> kicks{0};
  std::atomic<bool> stopping{false};
  bool stopped = false;
  std::thread thread;
  // Guards failures, the messages, and the wait for a batch to land.
  std::mutex doneMutex;
  std::condition_variable done;
  uint64_t failures = 0;
  std::atomic<bool> messagesWaiting{false};
  std::vector<std::pair<bool, std::string>> messages;
};

}  // namespace platform
