// Runs the real plumbrook binary and collects its exit status and output.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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
// A run that hangs is stopped by coreutils' timeout, so a hang fails the test instead of the suite.
inline Result Run(const std::string& arguments, const std::string& env = "") {
  const std::filesystem::path scratch =
      std::filesystem::temp_directory_path() / ("plumbrook-run-" + std::to_string(::getpid()));
  std::filesystem::create_directories(scratch);
  const std::string command = "env " + env + " timeout -k 5 120 " + std::string(PLUMBROOK_BINARY) + " " + arguments +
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
