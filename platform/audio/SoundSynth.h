// Turns sound recipes into sample buffers.
#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundRecipe.h"

namespace platform {

// Deterministic: the same recipe always gives the same samples (noise is seeded by the id).
class SoundSynth {
 public:
  static std::vector<float> Render(const SoundRecipe& recipe);
  static AudioClip Synthesise(const SoundRecipe& recipe);
};

}  // namespace platform
