// The game's sound clips, synthesised at start from the recipe file.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundRecipe.h"

namespace platform {

// Clips addressed by id (the game's sound ids) or by name. Immutable once built.
class SoundBank {
 public:
  // Synthesises every recipe.
  // synthesise false makes silent clips of the right lengths: runs that nobody hears (headless)
  // skip the synthesis, which is most of the start-up time.
  explicit SoundBank(const std::vector<SoundRecipe>& recipes, bool synthesise = true);

  // Reads, checks and synthesises a recipe file. On failure returns null and one message that
  // names the file, the entry and the field.
  static std::shared_ptr<SoundBank> LoadFile(const std::string& path, std::string& error, bool synthesise = true);
  // fileName is used in messages only.
  static std::shared_ptr<SoundBank> LoadText(const std::string& text, const std::string& fileName, std::string& error,
                                             bool synthesise = true);

  // Null for an id or name that is not in the bank.
  std::shared_ptr<const AudioClip> Clip(int id) const;
  std::shared_ptr<const AudioClip> Find(const std::string& name) const;
  size_t size() const { return count; }
  // Indexed by id; ids without a recipe are null.
  const std::vector<std::shared_ptr<const AudioClip>>& Clips() const { return byId; }

 private:
  std::vector<std::shared_ptr<const AudioClip>> byId;
  size_t count = 0;
};

}  // namespace platform
