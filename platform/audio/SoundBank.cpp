// Sound clips built from recipes, looked up by id or name.
#include "platform/audio/SoundBank.h"

#include "platform/audio/SoundRecipeReader.h"
#include "platform/audio/SoundSynth.h"

namespace platform {

SoundBank::SoundBank(const std::vector<SoundRecipe>& recipes) {
  for (const SoundRecipe& recipe : recipes) {
    if (recipe.id < 0) continue;
    const size_t slot = static_cast<size_t>(recipe.id);
    if (slot >= byId.size()) byId.resize(slot + 1);
    if (!byId[slot]) ++count;
    byId[slot] = std::make_shared<const AudioClip>(SoundSynth::Synthesise(recipe));
  }
}

std::shared_ptr<SoundBank> SoundBank::LoadFile(const std::string& path, std::string& error) {
  std::vector<SoundRecipe> recipes;
  if (!SoundRecipeReader::ReadFile(path, recipes, error)) return nullptr;
  return std::make_shared<SoundBank>(recipes);
}

std::shared_ptr<SoundBank> SoundBank::LoadText(const std::string& text, const std::string& fileName,
                                               std::string& error) {
  std::vector<SoundRecipe> recipes;
  if (!SoundRecipeReader::ReadText(text, fileName, recipes, error)) return nullptr;
  return std::make_shared<SoundBank>(recipes);
}

std::shared_ptr<const AudioClip> SoundBank::Clip(int id) const {
  if (id < 0 || static_cast<size_t>(id) >= byId.size()) return nullptr;
  return byId[static_cast<size_t>(id)];
}

std::shared_ptr<const AudioClip> SoundBank::Find(const std::string& name) const {
  for (const auto& clip : byId) {
    if (clip && clip->name() == name) return clip;
  }
  return nullptr;
}

}  // namespace platform
