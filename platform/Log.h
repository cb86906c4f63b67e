// The debug log: plain lines to standard error and to a file beside the save.
#pragma once

#include <functional>
#include <string>

namespace platform {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
 public:
  static void Debug(const std::string& line) { Write(LogLevel::Debug, line); }
  static void Info(const std::string& line) { Write(LogLevel::Info, line); }
  static void Warning(const std::string& line) { Write(LogLevel::Warning, line); }
  static void Error(const std::string& line) { Write(LogLevel::Error, line); }
  static void Write(LogLevel level, const std::string& line);

  // Lines below this level are dropped (Info by default).
  static void SetLevel(LogLevel level);
  // Also appends every line to this file (empty path: stop writing a file).
  static bool SetFile(const std::string& path);
  // Silences standard error, for tests and benchmarks that check output of their own.
  static void SetQuiet(bool quiet);
  // Lines below this level go to the file and the sink only, not to standard error (Debug by
  // default: everything that passes SetLevel). A game run keeps the terminal for warnings.
  static void SetConsoleLevel(LogLevel level);
  // Receives every line that passes the level; tests use it to count log lines.
  using Sink = std::function<void(LogLevel, const std::string&)>;
  static void SetSink(Sink sink);
  static const char* LevelName(LogLevel level);
};

// While one is alive, what libraries write to standard error goes to the log file instead (or
// nowhere without one): sound drivers print their whole probing there.
class StandardErrorToLog {
 public:
  StandardErrorToLog();
  ~StandardErrorToLog();
  StandardErrorToLog(const StandardErrorToLog&) = delete;
  StandardErrorToLog& operator=(const StandardErrorToLog&) = delete;

 private:
  int saved = -1;
};

}  // namespace platform
