// Runs the real program in a scratch folder, with the wall clock where a test puts it.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

struct ProgramResult {
  int status = -1;
  std::string output;  // standard output and error together
};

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

// The environment that runs the program in a time zone with its wall clock starting at
// `utcSeconds` (0: the real clock). The steady clock is left alone.
inline std::string ClockEnvironment(int64_t utcSeconds, const std::string& zone) {
  std::string environment = "TZ=" + zone + " SDL_AUDIODRIVER=dummy ";
  if (utcSeconds != 0) {
    environment += std::string("LD_PRELOAD=") + PLUMBROOK_FAKETIME_LIB + " FAKETIME_DONT_FAKE_MONOTONIC=1 FAKETIME='@" +
                   LocalText(utcSeconds, zone) + "' ";
  }
  return environment;
}

// Starts `plumbrook ARGS` in the background; its process id, or 0.
inline long StartProgram(const std::string& args, int64_t utcSeconds = 0, const std::string& zone = "UTC") {
  const std::string command =
      ClockEnvironment(utcSeconds, zone) + PLUMBROOK_BINARY " " + args + " >/dev/null 2>&1 </dev/null & echo $!";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return 0;
  long pid = 0;
  if (fscanf(pipe, "%ld", &pid) != 1) pid = 0;
  pclose(pipe);
  return pid;
}

// Runs `plumbrook ARGS` with ClockEnvironment and waits for it.
inline ProgramResult RunProgram(const std::string& args, int64_t utcSeconds = 0, const std::string& zone = "UTC",
                                const std::string& prefix = "") {
  const std::string command =
      ClockEnvironment(utcSeconds, zone) + prefix + PLUMBROOK_BINARY " " + args + " 2>&1 </dev/null";
  ProgramResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  size_t got = 0;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, got);
  const int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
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
