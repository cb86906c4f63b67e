// Crash safety of the SQLite store: a writer killed at random moments leaves the save holding
// its writes up to some point, in order, and none after it, and never loses one it was told is in
// the file.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "platform/SqlitePreferenceStore.h"

namespace fs = std::filesystem;
using platform::SqlitePreferenceStore;

namespace {

using SteadyClock = std::chrono::steady_clock;

// Even rounds use the game's settings; odd ones hand every write over at once and checkpoint so
// often that log rewinds and the writer's own checkpoints happen all the time, so kills land in
// them too.
SqlitePreferenceStore::Options OptionsForRound(int round) {
  SqlitePreferenceStore::Options options;
  if (round % 2 == 1) {
    options.batchMicroseconds = 0;
    options.wakeFrames = 8;
    options.restartFrames = 32;
    options.limitFrames = 128;
  }
  return options;
}

// The writes are numbered: write n goes to key "k" + n % kKeys, as an int, a float or a text by
// the key, and every third write of the last key deletes it instead. So the state of the save
// after the first n writes is known for every n.
constexpr int kKeys = 7;
std::string KeyOf(int64_t n) { return "k" + std::to_string(n % kKeys); }
int KindOf(int64_t n) { return static_cast<int>(n % kKeys % 3); }
bool Deletes(int64_t n) { return n % kKeys == kKeys - 1 && n / kKeys % 3 == 2; }
float FloatOf(int64_t n) { return static_cast<float>(n % 4096) * 0.25f; }
std::string TextOf(int64_t n) { return "write " + std::to_string(n); }

void Write(SqlitePreferenceStore& store, int64_t n) {
  const std::string key = KeyOf(n);
  if (Deletes(n)) {
    store.DeleteKey(key);
  } else if (KindOf(n) == 0) {
    store.SetInt(key, static_cast<int>(n));
  } else if (KindOf(n) == 1) {
    store.SetFloat(key, FloatOf(n));
  } else {
    store.SetString(key, TextOf(n));
  }
}

// Whether every key holds what the first `count` writes leave in it.
bool HoldsFirst(SqlitePreferenceStore& store, int64_t count) {
  for (int k = 0; k < kKeys; ++k) {
    const std::string key = "k" + std::to_string(k);
    if (count <= k) {
      if (store.HasKey(key)) return false;
      continue;
    }
    const int64_t last = k + (count - 1 - k) / kKeys * kKeys;
    if (Deletes(last)) {
      if (store.HasKey(key)) return false;
    } else if (!store.HasKey(key)) {
      return false;
    } else if (KindOf(last) == 0   ? store.GetInt(key, -1) != last
               : KindOf(last) == 1 ? store.GetFloat(key, -1) != FloatOf(last)
                                   : store.GetString(key) != TextOf(last)) {
      return false;
    }
  }
  return true;
}

// How many writes the save holds, or -1 when it holds no prefix of them.
int64_t WritesHeld(SqlitePreferenceStore& store) {
  // The latest write whose number can be read back; the ones after it, up to the next such,
  // are floats and deletes.
  int64_t latest = -1;
  for (int k = 0; k < kKeys; ++k) {
    const std::string key = "k" + std::to_string(k);
    if (!store.HasKey(key) || k % 3 == 1) continue;
    const int64_t n = k % 3 == 0 ? store.GetInt(key, -1) : std::atoll(store.GetString(key).substr(6).c_str());
    latest = std::max(latest, n);
  }
  for (int64_t count = latest + 1; count <= latest + 1 + kKeys; ++count) {
    if (HoldsFirst(store, count)) return count;
  }
  return -1;
}

// The child: makes the writes from number `first` on, one frame each, and every 61 writes waits
// until they are in the file and tells the parent how many are. Never returns.
[[noreturn]] void WriteUntilKilled(const std::string& path, int round, int64_t first, int ackPipe) {
  std::string error;
  auto store = SqlitePreferenceStore::Open(path, OptionsForRound(round), &error);
  if (store == nullptr) _exit(2);
  for (int64_t n = first;; ++n) {
    Write(*store, n);
    store->Idle();
    if ((n + 1) % 61 != 0) continue;
    if (!store->WaitUntilWritten()) _exit(3);
    const int64_t written = n + 1;
    if (write(ackPipe, &written, sizeof written) != static_cast<ssize_t>(sizeof written)) _exit(4);
  }
}

// Reads the acknowledgements that have arrived within timeoutMs; false at the end of the pipe.
bool ReadAcks(int fd, int timeoutMs, int64_t& lastAck) {
  pollfd waiting{fd, POLLIN, 0};
  if (poll(&waiting, 1, timeoutMs) <= 0) return true;
  int64_t acks[512];
  const ssize_t got = read(fd, acks, sizeof acks);
  if (got <= 0) return false;
  // Each 8-byte write to a pipe arrives whole, so reads end on an acknowledgement's boundary.
  if (got >= static_cast<ssize_t>(sizeof(int64_t))) lastAck = acks[got / sizeof(int64_t) - 1];
  return true;
}

std::string IntegrityCheck(const std::string& path) {
  sqlite3* db = nullptr;
  std::string verdict = "cannot open";
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
      verdict = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    } else {
      verdict = sqlite3_errmsg(db);
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return verdict;
}

TEST(StoreCrashTest, AKilledWriterLeavesAPrefixOfItsWritesAndLosesNoneItWaitedFor) {
  // Only this thread may exist while forking: every store the parent opens is closed (and its
  // threads joined) before the next round.
  std::string pattern = (fs::temp_directory_path() / "plumbrook-crash-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::string file = pattern + "/save.db";
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> killAfterMs(2, 50);
  int64_t verified = 0;

  constexpr int kRounds = 24;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      WriteUntilKilled(file, round, verified, fds[1]);
    }
    close(fds[1]);

    // The clock starts at the first acknowledgement, so opening the file never uses up the time.
    int64_t lastAck = -1;
    const SteadyClock::time_point giveUp = SteadyClock::now() + std::chrono::seconds(5);
    while (lastAck < 0 && SteadyClock::now() < giveUp && ReadAcks(fds[0], 100, lastAck)) {
    }
    const SteadyClock::time_point killAt = SteadyClock::now() + std::chrono::milliseconds(killAfterMs(random));
    for (auto now = SteadyClock::now(); lastAck >= 0 && now < killAt; now = SteadyClock::now()) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(killAt - now).count();
      ReadAcks(fds[0], static_cast<int>(left) + 1, lastAck);
    }
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Acknowledgements sent before the kill are still in the pipe.
    while (ReadAcks(fds[0], 1000, lastAck)) {
    }
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer ended by itself (status " << status << ")";
    ASSERT_GE(lastAck, 0) << "the writer never acknowledged a write";
    ASSERT_GT(lastAck, verified) << "the writer did not continue from the saved writes";

    std::string error;
    {
      auto store = SqlitePreferenceStore::Open(file, &error);
      ASSERT_NE(store, nullptr) << error;
      const int64_t held = WritesHeld(*store);
      ASSERT_GE(held, 0) << "the save holds no prefix of the writes";
      EXPECT_GE(held, lastAck) << "writes the writer had waited for are lost";
      verified = held;
    }
    ASSERT_EQ(IntegrityCheck(file), "ok");
  }
  std::error_code ignored;
  fs::remove_all(pattern, ignored);
}

}  // namespace
