// The lock beside the save that keeps a second game off the same file.
#pragma once

#include <memory>
#include <string>

namespace platform {

// An advisory lock on "<save>.lock", holding the process id of the game that holds it. The
// system lets go of it when the process ends however it ends, so a leftover file never blocks.
class SaveLock {
 public:
  // Takes the lock. Null when another process holds it (*holder gets its process id, 0 when it
  // cannot be read) or when the lock file cannot be made (*error says why, *holder is -1).
  static std::unique_ptr<SaveLock> Acquire(const std::string& savePath, long* holder, std::string* error);
  static std::string LockPathFor(const std::string& savePath) { return savePath + ".lock"; }

  ~SaveLock();
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;

 private:
  explicit SaveLock(int fd) : fd(fd) {}
  int fd;
};

}  // namespace platform
