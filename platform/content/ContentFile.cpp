// Reading content files through open + fstat, so a special file is refused before any read.
#include "platform/content/ContentFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

bool ReadContentFile(const std::string& path, const std::string& shownName, std::string& text, std::string& error) {
  text.clear();
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer for ever.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    const int code = errno;
    if (code == ENOENT || code == ENOTDIR) {
      error = shownName + ": cannot be read: there is no such file (looked for " + path + ")";
    } else {
      error = shownName + ": cannot be read: " + std::strerror(code) + " (" + path + ")";
    }
    return false;
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    error = shownName + ": cannot be read: " + std::strerror(errno) + " (" + path + ")";
    return false;
  }
  if (S_ISDIR(info.st_mode)) {
    error = shownName + ": cannot be read: it is a folder, not a file (" + path + ")";
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    error = shownName + ": cannot be read: it is a pipe, socket or device, not a plain file (" + path + ")";
    return false;
  }
  if (static_cast<unsigned long long>(info.st_size) > kMaxContentFileBytes) {
    error = shownName + ": cannot be read: it holds " + std::to_string(info.st_size) + " bytes, more than the " +
            std::to_string(kMaxContentFileBytes) + " a content file may have";
    return false;
  }
  text.reserve(static_cast<size_t>(info.st_size));
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      error = shownName + ": cannot be read: " + std::strerror(errno) + " (" + path + ")";
      text.clear();
      return false;
    }
    text.append(buffer, static_cast<size_t>(got));
    // A file that grows while it is read is still held to the limit.
    if (text.size() > kMaxContentFileBytes) {
      error = shownName + ": cannot be read: it grew past " + std::to_string(kMaxContentFileBytes) + " bytes";
      text.clear();
      return false;
    }
  }
  return true;
}

}  // namespace platform
