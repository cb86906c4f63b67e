// Log lines to standard error, an optional file and an optional test sink.
#include "platform/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <mutex>

namespace platform {
namespace {

// Filters log lines by level and hands those that pass to a sink, standard error and an
// append-mode file, in that order. The settings sit in one function-local state behind one mutex,
// which Write and the setters take, so no setting changes halfway through a line. The guard that
// redirects standard error takes the same mutex while it picks its target, so the log file can't
// be swapped under it.
struct LogState {
  std::mutex mutex;
  LogLevel level = LogLevel::Info;
  LogLevel consoleLevel = LogLevel::Debug;
  FILE* file = nullptr;
  bool quiet = false;
  Log::Sink sink;
  ~LogState() {
    if (file) std::fclose(file);
  }
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

const char* Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

void Log::Write(LogLevel level, const std::string& line) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);  // the store's checkpoint worker may log too
  // Levels compare in enum order: with the level at Info, a Debug line returns here and a Warning
  // goes on.
  if (level < state.level) return;
  // The sink runs with the mutex held, and std::mutex is not recursive, so a sink must not call
  // Write or a setter.
  if (state.sink) state.sink(level, line);
  if (!state.quiet && level >= state.consoleLevel) std::fprintf(stderr, "[%s] %s\n", LevelName(level), line.c_str());
  if (state.file) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    std::fprintf(state.file, "%s [%s] %s\n", stamp, LevelName(level), line.c_str());
    // Flushing after each line hands it to the system at once, so it survives a later crash of the
    // process.
    std::fflush(state.file);
  }
}

void Log::SetLevel(LogLevel level) {
  std::lock_guard lock(State().mutex);
  State().level = level;
}

bool Log::SetFile(const std::string& path) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  if (state.file) {
    std::fclose(state.file);
    state.file = nullptr;
  }
  if (path.empty()) return true;
  state.file = std::fopen(path.c_str(), "a");
  return state.file != nullptr;
}

void Log::SetQuiet(bool quiet) {
  std::lock_guard lock(State().mutex);
  State().quiet = quiet;
}

void Log::SetConsoleLevel(LogLevel level) {
  std::lock_guard lock(State().mutex);
  State().consoleLevel = level;
}

StandardErrorToLog::StandardErrorToLog() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  std::fflush(stderr);
  // With a log file the descriptor is only borrowed from state.file; otherwise it is opened here
  // and has to be closed here.
  const int target = state.file ? ::fileno(state.file) : ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (target < 0) return;
  saved = ::dup(STDERR_FILENO);
  if (saved >= 0) ::dup2(target, STDERR_FILENO);
  // Standard error holds its own duplicate by now, so closing the opened descriptor doesn't end
  // the redirection.
  if (!state.file) ::close(target);
}

StandardErrorToLog::~StandardErrorToLog() {
  // A negative value means that the constructor redirected nothing, so there is nothing to
  // restore.
  if (saved < 0) return;
  std::fflush(stderr);
  ::dup2(saved, STDERR_FILENO);
  ::close(saved);
}

void Log::SetSink(Sink sink) {
  std::lock_guard lock(State().mutex);
  State().sink = std::move(sink);
}

}  // namespace platform
