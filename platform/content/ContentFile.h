// The one way content files are read: plain files only, never blocking on a pipe or a device.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

// No content file comes near this; anything larger is a mistake, not a table.
constexpr size_t kMaxContentFileBytes = 16 * 1024 * 1024;

// Reads the whole file at path. Refuses (false, error set) a missing or unreadable file, a folder,
// a FIFO, socket or device, and a file over kMaxContentFileBytes. Messages start with shownName
// (the name the player knows, "orders.json") and say the reason in plain words.
bool ReadContentFile(const std::string& path, const std::string& shownName, std::string& text, std::string& error);

}  // namespace platform
