// Sound clips built from recipes, looked up by id or name.
#include "platform/audio/SoundBank.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "platform/audio/SoundRecipeReader.h"
#include "platform/audio/SoundSynth.h"

namespace platform {

// Turns recipes into clips and stores them at the index equal to their id. The constructor first
// fills a list in recipe order, shared among threads, then files the results on the calling thread
// once the helpers have joined. LoadFile and LoadText read the recipes first and return null if
// that fails, so no bank is built from a bad file. Clip indexes the table, while Find walks it in
// id order.
SoundBank::SoundBank(const std::vector<SoundRecipe>& recipes, bool synthesise) {
  // Synthesis is most of the start-up time; the recipes are independent, so the cores share them.
  std::vector<std::shared_ptr<const AudioClip>> clips(recipes.size());
  std::atomic<size_t> next{0};
  auto work = [&] {
    // next++ is one atomic step, so no two workers get the same index, and a worker writes only to
    // the elements of the presized clips that it drew.
    for (size_t i = next++; i < recipes.size(); i = next++) {
      const SoundRecipe& recipe = recipes[i];
      if (recipe.id < 0) continue;
      clips[i] = synthesise ? std::make_shared<const AudioClip>(SoundSynth::Synthesise(recipe))
                            : std::make_shared<const AudioClip>(
                                  recipe.id, recipe.name,
                                  static_cast<size_t>(std::lround(recipe.length * AudioClip::kSampleRate)));
    }
  };
  // One helper per four recipes, but no more than the cores besides this thread: 40 recipes on 8
  // cores give min(10, 7) = 7. The max covers a core count reported as 0.
  const size_t helpers =
      synthesise ? std::min<size_t>(recipes.size() / 4, std::max(1u, std::thread::hardware_concurrency()) - 1) : 0;
  std::vector<std::thread> threads;
  for (size_t i = 0; i < helpers; ++i) threads.emplace_back(work);
  work();
  for (std::thread& thread : threads) thread.join();

  for (size_t i = 0; i < recipes.size(); ++i) {
    if (recipes[i].id < 0) continue;
    const size_t slot = static_cast<size_t>(recipes[i].id);
    if (slot >= byId.size()) byId.resize(slot + 1);
    // A repeated id replaces the earlier clip and is counted once.
    if (!byId[slot]) ++count;
    byId[slot] = std::move(clips[i]);
  }
}

std::shared_ptr<SoundBank> SoundBank::LoadFile(const std::string& path, std::string& error, bool synthesise) {
  std::vector<SoundRecipe> recipes;
  if (!SoundRecipeReader::ReadFile(path, recipes, error)) return nullptr;
  return std::make_shared<SoundBank>(recipes, synthesise);
}

std::shared_ptr<SoundBank> SoundBank::LoadText(const std::string& text, const std::string& fileName, std::string& error,
                                               bool synthesise) {
  std::vector<SoundRecipe> recipes;
  if (!SoundRecipeReader::ReadText(text, fileName, recipes, error)) return nullptr;
  return std::make_shared<SoundBank>(recipes, synthesise);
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
