// Where the save file lives, and creation of its private folder.
#include "platform/SavePaths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace platform {
namespace {

std::string HomeDirectory() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return home;
  // A service or a stripped environment may have no HOME; the password database still knows.
  if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
    return entry->pw_dir;
  }
  return "";
}

void SetError(std::string* error, const std::string& text) {
  if (error != nullptr) *error = text;
}

}  // namespace

std::string DefaultCacheFolder() {
  const char* cacheHome = std::getenv("XDG_CACHE_HOME");
  if (cacheHome != nullptr && cacheHome[0] == '/') return std::string(cacheHome) + "/plumbrook";
  const std::string home = HomeDirectory();
  if (home.empty()) return "";
  return home + "/.cache/plumbrook";
}

std::string DefaultSavePath() {
  // The base directory rules ask to ignore relative values of XDG_DATA_HOME.
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome != nullptr && dataHome[0] == '/') return std::string(dataHome) + "/plumbrook/save.db";
  const std::string home = HomeDirectory();
  if (home.empty()) return "plumbrook/save.db";
  return home + "/.local/share/plumbrook/save.db";
}

bool EnsurePrivateDirectory(const std::string& dir, std::string* error) {
  if (dir.empty()) return true;
  // Walk down from the root so each missing level is created in turn.
  std::vector<std::string> levels;
  for (size_t end = dir.find('/', 1);; end = dir.find('/', end + 1)) {
    levels.push_back(dir.substr(0, end));
    if (end == std::string::npos) break;
  }
  for (const std::string& level : levels) {
    if (level.empty() || level.back() == '/') continue;  // repeated or trailing slashes
    struct stat info {};
    if (stat(level.c_str(), &info) == 0) {
      if (!S_ISDIR(info.st_mode)) {
        SetError(error, "'" + level + "' exists and is not a folder");
        return false;
      }
      continue;
    }
    if (errno != ENOENT) {
      SetError(error, "cannot inspect '" + level + "': " + std::strerror(errno));
      return false;
    }
    if (mkdir(level.c_str(), 0700) != 0) {
      if (errno == EEXIST && stat(level.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) continue;
      SetError(error, "cannot create folder '" + level + "': " + std::strerror(errno));
      return false;
    }
    // The umask may have taken bits away but never adds any; set the mode exactly anyway.
    chmod(level.c_str(), 0700);
  }
  return true;
}

}  // namespace platform
