// Runs the real plumbrook binary and collects its exit status and output.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace programrun {

struct Result {
  int status = -1;  // the exit status; 124 when the guard below had to stop a run that hung
  std::string out;
  std::string err;
};

inline std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// env: assignments placed before the command ("SDL_VIDEODRIVER=offscreen", "-u DISPLAY").
// wrapper: what runs the program inside the time guard ("setpriv ... ", "env LD_PRELOAD=... ").
// A run that hangs is stopped by coreutils' timeout, so a hang fails the test instead of the suite.
inline Result Run(const std::string& arguments, const std::string& env = "", const std::string& wrapper = "") {
  const std::filesystem::path scratch =
      std::filesystem::temp_directory_path() / ("plumbrook-run-" + std::to_string(::getpid()));
  std::filesystem::create_directories(scratch);
  const std::string command = "env " + env + " timeout -k 5 120 " + wrapper + std::string(PLUMBROOK_BINARY) + " " + arguments +
                              " >" + (scratch / "out").string() + " 2>" + (scratch / "err").string() + " </dev/null";
  const int raw = std::system(command.c_str());
  Result result;
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  result.out = Slurp(scratch / "out");
  result.err = Slurp(scratch / "err");
  std::filesystem::remove_all(scratch);
  return result;
}

}  // namespace programrun

// A scratch folder with one save in it; removed afterwards.
class ProgramFolder {
 public:
  ProgramFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "plumbrook-run-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path = pattern;
  }
  ~ProgramFolder() {
    std::error_code ignored;
    std::filesystem::permissions(path, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(path, ignored);
  }
  std::string Save() const { return path + "/save.db"; }
  std::string path;
};

// Local date and time of a moment in a time zone, the form faketime starts its clock from.
inline std::string LocalText(int64_t utcSeconds, const std::string& zone) {
  const char* before = getenv("TZ");
  const std::string saved = before ? before : "";
  setenv("TZ", zone.c_str(), 1);
  tzset();
  const std::time_t seconds = static_cast<std::time_t>(utcSeconds);
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  if (before) {
    setenv("TZ", saved.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
  return text;
}

// The wrapper that runs the program with its wall clock starting at `utcSeconds` (0: the real
// clock) through libfaketime. The steady clock is left alone.
inline std::string ClockWrapper(int64_t utcSeconds, const std::string& zone) {
  if (utcSeconds == 0) return "";
  // Under AddressSanitizer the preloaded library comes before its runtime, which it then allows.
  return std::string("env LD_PRELOAD=") + PLUMBROOK_FAKETIME_LIB +
         " ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0 FAKETIME_DONT_FAKE_MONOTONIC=1 FAKETIME='@" +
         LocalText(utcSeconds, zone) + "' ";
}

// Starts `plumbrook ARGS` in the background in a time zone; its process id, or 0.
inline long StartProgram(const std::string& args, int64_t utcSeconds = 0, const std::string& zone = "UTC") {
  const std::string command = "TZ=" + zone + " SDL_AUDIODRIVER=dummy " + ClockWrapper(utcSeconds, zone) +
                              PLUMBROOK_BINARY " " + args + " >/dev/null 2>&1 </dev/null & echo $!";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return 0;
  long pid = 0;
  if (fscanf(pipe, "%ld", &pid) != 1) pid = 0;
  pclose(pipe);
  return pid;
}

struct ProgramResult {
  int status = -1;
  std::string output;  // standard output, then standard error
};

// Runs `plumbrook ARGS` in a time zone with its clock at `utcSeconds` and waits for it; `prefix`
// runs it as another user or the like.
inline ProgramResult RunProgram(const std::string& args, int64_t utcSeconds = 0, const std::string& zone = "UTC",
                                const std::string& prefix = "") {
  const programrun::Result run =
      programrun::Run(args, "TZ=" + zone + " SDL_AUDIODRIVER=dummy", prefix + ClockWrapper(utcSeconds, zone));
  return {run.status, run.out + run.err};
}

// Reads and writes single save values with SQLite directly, as an editor of the file would.
class SaveFile {
 public:
  explicit SaveFile(const std::string& path) { sqlite3_open(path.c_str(), &db); }
  ~SaveFile() { sqlite3_close(db); }
  void Set(const std::string& key, int kind, const std::string& sqlValue) {
    Exec("INSERT OR REPLACE INTO preferences(key, kind, value) VALUES('" + key + "', " + std::to_string(kind) + ", " +
         sqlValue + ")");
  }
  void SetText(const std::string& key, const std::string& text) { Set(key, 2, "'" + text + "'"); }
  void SetFloat(const std::string& key, double value) { Set(key, 1, std::to_string(value)); }
  void SetInt(const std::string& key, long long value) { Set(key, 0, std::to_string(value)); }
  void Delete(const std::string& key) { Exec("DELETE FROM preferences WHERE key = '" + key + "'"); }
  std::optional<std::string> Get(const std::string& key) {
    sqlite3_stmt* statement = nullptr;
    std::optional<std::string> value;
    if (sqlite3_prepare_v2(db, "SELECT CAST(value AS TEXT) FROM preferences WHERE key = ?1", -1, &statement, nullptr) ==
        SQLITE_OK) {
      sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(statement) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        value = text ? reinterpret_cast<const char*>(text) : "";
      }
    }
    sqlite3_finalize(statement);
    return value;
  }
  double Number(const std::string& key) {
    const std::optional<std::string> text = Get(key);
    return text ? std::atof(text->c_str()) : -1;
  }
  // The first key that starts with prefix, or "".
  std::string KeyStartingWith(const std::string& prefix) {
    sqlite3_stmt* statement = nullptr;
    std::string key;
    if (sqlite3_prepare_v2(db, "SELECT key FROM preferences WHERE substr(key, 1, length(?1)) = ?1 ORDER BY key", -1,
                           &statement, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(statement, 1, prefix.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(statement) == SQLITE_ROW) key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
    return key;
  }

 private:
  void Exec(const std::string& sql) {
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
    sqlite3_free(message);
  }
  sqlite3* db = nullptr;
};
