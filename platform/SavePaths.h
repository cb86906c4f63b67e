// Where the save file lives, and creation of its private folder.
#pragma once

#include <string>

namespace platform {

// $XDG_DATA_HOME/plumbrook/save.db, or ~/.local/share/plumbrook/save.db when XDG_DATA_HOME is
// unset, empty or not an absolute path.
std::string DefaultSavePath();

// $XDG_CACHE_HOME/plumbrook, or ~/.cache/plumbrook: files the game can always make again.
std::string DefaultCacheFolder();

// Creates the folder and any missing parents (like mkdir -p); folders it creates get user-only
// rights (0700), existing ones are left as they are. An empty path is the current folder.
bool EnsurePrivateDirectory(const std::string& dir, std::string* error);

}  // namespace platform
