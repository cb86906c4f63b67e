// Loads and validates the content folder before the game starts.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/DataRecords.h"

// Text ids the code shows directly; they must exist in both languages.
extern const std::vector<int> kTextIdsUsedByCode;
// Sound ids the code plays (clicks, popups, work, animals, rewards, music and ambience); the sound
// recipes must give each of them.
extern const std::vector<int> kSoundIdsUsedByCode;

class GameDataLoader {
 public:
  // Reads every table of the folder. On the first problem returns nothing and sets error to one
  // line naming the file, the entry and the field.
  static std::optional<GameData> Load(const std::string& folder, std::string* error);
};
