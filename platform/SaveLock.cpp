// One game per save file.
#include "platform/SaveLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace platform {

// Takes an exclusive flock on a file beside the save and hands the open descriptor to the returned
// SaveLock, which holds the lock for as long as it lives. The process id is written only after the
// lock is won, so a refused process reads the holder's number, not its own.
std::unique_ptr<SaveLock> SaveLock::Acquire(const std::string& savePath, long* holder, std::string* error) {
  *holder = -1;
  const std::string path = LockPathFor(savePath);
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    *error = "cannot make the lock file " + path + ": " + std::strerror(errno);
    return nullptr;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int why = errno;
    if (why == EWOULDBLOCK) {
      char text[32] = {};
      // One byte stays unread, so the zeroed buffer always ends the text for strtol.
      const ssize_t got = pread(fd, text, sizeof text - 1, 0);
      *holder = got > 0 ? std::strtol(text, nullptr, 10) : 0;
    } else {
      *error = "cannot lock " + path + ": " + std::strerror(why);
    }
    close(fd);
    return nullptr;
  }
  const std::string pid = std::to_string(static_cast<long>(getpid())) + "\n";
  // Only the message of a second game needs the number; the lock holds without it.
  const bool written =
      ftruncate(fd, 0) == 0 && pwrite(fd, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
  (void)written;
  return std::unique_ptr<SaveLock>(new SaveLock(fd));
}

SaveLock::~SaveLock() {
  // The file itself stays, so later processes lock the same one.
  flock(fd, LOCK_UN);
  close(fd);
}

}  // namespace platform
