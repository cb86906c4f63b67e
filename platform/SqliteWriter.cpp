// The SQLite store's writer: batches of the game's writes put into the file in order.
#include "platform/SqliteWriter.h"

namespace platform {
namespace sqlitestore {

// Queued writes go into the file in the order they were made, one transaction per batch. The game
// thread fills front; Swap exchanges it with back and marks the state Handed, and WriteBack passes
// back to ApplyBatch on the writer's thread or, without one, on the caller's. Success empties back
// and sets the state to Free; failure leaves both as they are, so the same batch is tried again
// before anything newer. Sequence numbers tell a waiting caller how far the file has got, and
// doneMutex covers the failure count and the messages that both threads touch.
bool ApplyBatch(sqlite3* db, const WriteStatements& statements, const WriteBatch& batch, std::string* failedKey,
                std::string* why) {
  using Op = QueuedWrite::Op;
  // A failure of the whole transaction (its lock, its commit) is named after the first write.
  auto fail = [&] {
    if (failedKey->empty() && batch.count > 0) *failedKey = batch.slots[0].key;
    *why = sqlite3_errmsg(db);
    // SQLite ends the transaction itself on some errors, so the rollback runs only while one is
    // still open. The message is read before it because the rollback would replace it.
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  };
  // Taking the write lock at the start makes a conflict with another writer show up before any row
  // is touched.
  if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
  for (size_t i = 0; i < batch.count; ++i) {
    const QueuedWrite& write = batch.slots[i];
    sqlite3_stmt* statement = write.op == Op::Upsert  ? statements.upsert
                              : write.op == Op::Erase ? statements.erase
                                                      : statements.keepDamaged;
    // SQLITE_STATIC makes SQLite read the string in place, so the batch must not change until the
    // step has run.
    sqlite3_bind_text(statement, 1, write.key.data(), static_cast<int>(write.key.size()), SQLITE_STATIC);
    if (write.op == Op::KeepDamaged) {
      sqlite3_bind_text(statement, 2, write.text.data(), static_cast<int>(write.text.size()), SQLITE_STATIC);
    } else if (write.op == Op::Upsert) {
      sqlite3_bind_int(statement, 2, static_cast<int>(write.kind));
      switch (write.kind) {
        case PreferenceStore::Kind::Int: sqlite3_bind_int(statement, 3, write.intValue); break;
        case PreferenceStore::Kind::Float: sqlite3_bind_double(statement, 3, write.floatValue); break;
        case PreferenceStore::Kind::Text:
          sqlite3_bind_text(statement, 3, write.text.data(), static_cast<int>(write.text.size()), SQLITE_STATIC);
          break;
      }
    }
    const int rc = sqlite3_step(statement);
    // The statement must be reset before the next write can bind to it, and before a rollback, so
    // this comes ahead of the check of rc.
    sqlite3_reset(statement);
    if (rc != SQLITE_DONE) {
      *failedKey = write.key;
      return fail();
    }
  }
  if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
  return true;
}

}  // namespace sqlitestore

SqlitePreferenceStore::Writer::Writer(const Options& options, const std::string& filePath, sqlite3* db,
                                      sqlitestore::WriteStatements statements, bool threaded)
    : options(options), filePath(filePath), db(db), statements(statements), threaded(threaded) {
  // Started in the body, when every member Run uses has been constructed.
  if (threaded) thread = std::thread([this] { Run(); });
}

SqlitePreferenceStore::Writer::~Writer() {
  Stop();
  if (!threaded) return;
  // Statements go before the connection, since sqlite3_close refuses to close one that still has
  // statements. Stop has joined the thread by now.
  for (sqlite3_stmt* statement : {statements.upsert, statements.erase, statements.keepDamaged}) {
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
}

sqlite3* SqlitePreferenceStore::Writer::IdleConnection() const {
  // Without a thread, the caller is the one that writes, so nothing else can be using the
  // connection.
  if (!threaded) return db;
  if (stopped) return db;
  return state.load(std::memory_order_acquire) == Free && !failing.load(std::memory_order_acquire) ? db : nullptr;
}

void SqlitePreferenceStore::Writer::Swap() {
  back.Swap(front);
  ++generation;
  // The release store comes last: a writer that sees Handed also sees the batch's contents.
  state.store(Handed, std::memory_order_release);
}

bool SqlitePreferenceStore::Writer::HandOff(sqlitestore::SteadyClock::time_point now) {
  if (state.load(std::memory_order_acquire) != Free) {
    // Without a thread, a batch that failed is tried again from here once it is due.
    if (!threaded && now >= nextInlineRetry) WriteBack();
    return false;
  }
  if (front.Empty() || now < nextHandOff) return false;
  Swap();
  // The pause counts from this hand-over, not from when the batch lands: with 500000 microseconds,
  // one at 2.0 s allows the next at 2.5 s.
  nextHandOff = now + std::chrono::microseconds(options.batchMicroseconds);
  if (threaded) {
    kicks.release();
  } else {
    WriteBack();
  }
  return true;
}

bool SqlitePreferenceStore::Writer::WaitUntilWritten() {
  const uint64_t target = queued;
  if (written.load(std::memory_order_acquire) >= target) return true;
  if (!threaded) {
    // Handed here means an earlier try failed. That batch must land first, both to keep the order
    // and to free back for the swap below.
    if (state.load() == Handed && !WriteBack()) return false;
    if (!front.Empty()) {
      Swap();
      if (!WriteBack()) return false;
    }
    return true;
  }
  // WriteBack publishes its result under this mutex, so no result can slip in between the checks
  // and the wait.
  std::unique_lock<std::mutex> lock(doneMutex);
  const uint64_t failuresBefore = failures;
  for (;;) {
    if (written.load(std::memory_order_acquire) >= target) return true;
    if (failures != failuresBefore) return false;
    // Two rounds may be needed: with back ending at write 6, front at 9 and a target of 9, the
    // first wake finds 6 written and swaps, the next finds 9.
    if (!front.Empty() && state.load(std::memory_order_acquire) == Free) Swap();
    // Wakes the writer now, also from the pause between two tries of a failing batch.
    kicks.release();
    done.wait(lock);
  }
}

void SqlitePreferenceStore::Writer::Run() {
  for (;;) {
    if (failing.load(std::memory_order_acquire)) {
      (void)kicks.try_acquire_for(std::chrono::milliseconds(options.retryMilliseconds));
    } else {
      kicks.acquire();
    }
    if (stopping.load(std::memory_order_acquire)) return;
    // Kicks can outnumber batches, so a wake with nothing handed over just goes back to waiting.
    if (state.load(std::memory_order_acquire) == Handed) WriteBack();
  }
}

bool SqlitePreferenceStore::Writer::WriteBack() {
  std::string failedKey;
  std::string why;
  // The disk work runs outside the mutex, so TakeMessages isn't held up by a slow transaction.
  const bool ok = sqlitestore::ApplyBatch(db, statements, back, &failedKey, &why);
  const bool wasFailing = failing.load(std::memory_order_relaxed);
  {
    std::lock_guard<std::mutex> lock(doneMutex);
    if (ok) {
      batches.fetch_add(1, std::memory_order_relaxed);
      if (wasFailing) {
        messages.emplace_back(false, "PreferenceStore: writing to '" + filePath + "' works again (" +
                                         std::to_string(back.count) + " kept values written)");
      }
      written.store(back.lastSequence, std::memory_order_release);
      back.count = 0;
      failing.store(false, std::memory_order_release);
      // Free is stored last, because from then on the game thread may swap back at once; its count
      // must already be zero.
      state.store(Free, std::memory_order_release);
    } else {
      ++failures;
      // A full or failing disk, or a lock held by another program, fails every write alike: say
      // so once, keep the values, and retry until writing works again.
      if (!wasFailing) {
        messages.emplace_back(true, "PreferenceStore: writing '" + failedKey + "' to '" + filePath +
                                        "' failed: " + why + "; keeping the values and retrying");
      }
      failing.store(true, std::memory_order_release);
      if (!threaded) {
        nextInlineRetry = sqlitestore::SteadyClock::now() + std::chrono::milliseconds(options.retryMilliseconds);
      }
    }
    if (!messages.empty()) messagesWaiting.store(true, std::memory_order_release);
  }
  done.notify_all();
  return ok;
}

bool SqlitePreferenceStore::Writer::TakeMessages(std::vector<std::pair<bool, std::string>>* lines) {
  // The flag spares the usual frame, with no messages, from taking the mutex.
  if (!messagesWaiting.load(std::memory_order_acquire)) return false;
  std::lock_guard<std::mutex> lock(doneMutex);
  // Whatever the caller's vector held before is swapped in and then cleared.
  lines->swap(messages);
  messages.clear();
  messagesWaiting.store(false, std::memory_order_relaxed);
  return !lines->empty();
}

size_t SqlitePreferenceStore::Writer::Stop() {
  // The destructor calls this again after an explicit stop; the second call does nothing.
  if (stopped) return 0;
  stopped = true;
  // One more try of a failing batch, waiting for a lock as long as any write does.
  WaitUntilWritten();
  if (threaded) {
    stopping.store(true, std::memory_order_release);
    kicks.release();
    thread.join();
  }
  // With 3 writes in a failed batch and 2 queued behind it, the result is 5.
  return (state.load() == Handed ? back.count : 0) + front.count;
}

}  // namespace platform
