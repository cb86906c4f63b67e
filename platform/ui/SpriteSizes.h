// Native sizes of sprites by id, for Image::SetNativeSize and preserveAspect.
#pragma once

#include <string>

#include "platform/Math.h"

namespace platform {

// A process-wide table filled at start-up (the window backend knows its procedural sprites;
// game code may register sizes of its own). Unknown ids are 100 x 100.
class SpriteSizes {
 public:
  static constexpr float kDefaultSize = 100;

  static void Set(const std::string& sprite, const Vector2& size);
  static Vector2 Get(const std::string& sprite);
  static bool Has(const std::string& sprite);
  static void Clear();
};

}  // namespace platform
