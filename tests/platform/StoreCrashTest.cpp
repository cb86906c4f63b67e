// Crash safety of the SQLite store: a writer killed at random moments loses no acknowledged write.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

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

// Even rounds use the game's checkpoint settings; odd ones settings so tight that log rewinds
// and the writer's own checkpoints happen all the time, so kills land in them too.
SqlitePreferenceStore::Options OptionsForRound(int round) {
  SqlitePreferenceStore::Options options;
  if (round % 2 == 1) {
    options.wakeFrames = 8;
    options.restartFrames = 32;
    options.limitFrames = 128;
  }
  return options;
}

// The child: writes round after round of three keys, "counter" last, and after each round that
// returned tells the parent its number. Never returns.
[[noreturn]] void WriteUntilKilled(const std::string& path, int round, int ackPipe) {
  std::string error;
  auto store = SqlitePreferenceStore::Open(path, OptionsForRound(round), &error);
  if (store == nullptr) _exit(2);
  for (int i = store->GetInt("counter", -1) + 1;; ++i) {
    store->SetString("name", "farm " + std::to_string(i));
    store->SetFloat("volume", static_cast<float>(i) * 0.25f);
    store->SetInt("counter", i);
    if (write(ackPipe, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(3);
  }
}

// Reads the acknowledgements that have arrived within timeoutMs; false at the end of the pipe.
bool ReadAcks(int fd, int timeoutMs, int& lastAck) {
  pollfd waiting{fd, POLLIN, 0};
  if (poll(&waiting, 1, timeoutMs) <= 0) return true;
  int acks[1024];
  const ssize_t got = read(fd, acks, sizeof acks);
  if (got <= 0) return false;
  // Each 4-byte write to a pipe arrives whole, so reads end on an acknowledgement's boundary.
  if (got >= static_cast<ssize_t>(sizeof(int))) lastAck = acks[got / sizeof(int) - 1];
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

TEST(StoreCrashTest, AKilledWriterLosesNoAcknowledgedWrite) {
  // Only this thread may exist while forking: every store the parent opens is closed (and its
  // checkpoint thread joined) before the next round.
  std::string pattern = (fs::temp_directory_path() / "plumbrook-crash-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::string file = pattern + "/save.db";
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> killAfterMs(2, 50);
  int verified = -1;

  constexpr int kRounds = 24;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      WriteUntilKilled(file, round, fds[1]);
    }
    close(fds[1]);

    // The clock starts at the first acknowledgement, so opening the file never uses up the time.
    int lastAck = -1;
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
    ASSERT_GT(lastAck, verified) << "the writer did not continue from the saved counter";

    std::string error;
    {
      auto store = SqlitePreferenceStore::Open(file, &error);
      ASSERT_NE(store, nullptr) << error;
      // The write after the last acknowledged one may have finished before its
      // acknowledgement went out.
      const int counter = store->GetInt("counter", -1);
      EXPECT_TRUE(counter == lastAck || counter == lastAck + 1)
          << "counter " << counter << ", acknowledged " << lastAck;
      // "name" and "volume" are written before "counter" in each round of writes.
      const std::string name = store->GetString("name");
      const float volume = store->GetFloat("volume", -1);
      const bool nameMatches =
          name == "farm " + std::to_string(counter) || name == "farm " + std::to_string(counter + 1);
      const bool volumeMatches = volume == counter * 0.25f || volume == (counter + 1) * 0.25f;
      EXPECT_TRUE(nameMatches && volumeMatches)
          << "counter " << counter << ", name '" << name << "', volume " << volume;
      verified = counter;
    }
    ASSERT_EQ(IntegrityCheck(file), "ok");
  }
  std::error_code ignored;
  fs::remove_all(pattern, ignored);
}

}  // namespace
