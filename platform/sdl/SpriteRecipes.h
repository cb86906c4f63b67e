// Procedural sprites: how the window draws a sprite id without image files.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/Math.h"
#include "platform/sdl/UiRenderer.h"
#include "platform/ui/SpritePictures.h"

namespace platform {

// A sprite drawn as a shape of one colour with an optional glyph (a character or two of text)
// on top. Colours multiply with the image's own colour, as a sprite's pixels would.
struct SpriteRecipe {
  UiShape shape = UiShape::RoundedRect;
  Color color{1, 1, 1, 1};
  std::string glyph;
  Color glyphColor{1, 1, 1, 1};
  float cornerRadius = 0.18f;  // fraction of the shorter side (RoundedRect)
  float thickness = 0.16f;     // fraction of the shorter side (Ring)
  float glyphSize = 0.56f;     // glyph height as a fraction of the shorter side
  bool known = false;          // false: the id matched nothing and draws as a rounded rectangle
  // A picture the content describes: drawn from these layers instead of the shape and glyph.
  std::vector<PictureLayer> layers;
};

// Looks sprite ids up: first among the content's pictures, then by name: "gold" a coin,
// "gem" a diamond, "star" a star glyph, "close" a red circle with a cross, and so on. Names are matched on their
// words, so "icon_gold" and "btn_close" find the same recipes. Results are cached.
class SpriteRecipes {
 public:
  // Pictures the content names come first (none: only the recipes below).
  void SetPictures(const SpritePictures* source);
  const SpriteRecipe& Find(std::string_view id);
  static SpriteRecipe Make(std::string_view id);

 private:
  std::unordered_map<std::string, SpriteRecipe> cache;
  const SpritePictures* pictures = nullptr;
};

}  // namespace platform
