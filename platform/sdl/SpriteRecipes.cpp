// The table of procedural sprites and the matching of sprite ids to it.
#include "platform/sdl/SpriteRecipes.h"

#include <cctype>
#include <vector>

namespace platform {
namespace {

// Turns a sprite id into a recipe for drawing it without an image file. Find answers from its
// cache first, then asks the content's pictures, and last falls back to Make, which cuts the id
// into lower-case words and takes the first table entry whose word is among them. An id that
// matches nothing still gets a plain recipe, marked as not known. Changing the picture source
// empties the cache, as its answers may depend on the old one.
struct NamedRecipe {
  // Has to consist of lower-case letters alone: ids are lowered and cut at everything else before
  // the comparison, so an entry with a capital, digit or underscore would match nothing.
  const char* word;
  UiShape shape;
  unsigned color;
  // Text to draw over the shape; empty leaves the shape bare.
  const char* glyph;
  unsigned glyphColor;
};

// Earlier entries win, so specific words come before general ones.
const NamedRecipe kNamed[] = {
    // Rewards and boosters first: "doublexp" must not read as "exp".
    {"speed", UiShape::Ellipse, 0x3E7CB1, "\u00BB", 0xFFFFFF},
    {"profit", UiShape::Ellipse, 0xF5C542, "\u00D72", 0x8A5A00},
    {"doublexp", UiShape::Ellipse, 0x5CB85C, "\u2605", 0xFFFFFF},
    {"chest", UiShape::RoundedRect, 0xA0652F, "\u25C8", 0xF5C542},
    {"rain", UiShape::Ellipse, 0x7FB8FF, "\u2602", 0xFFFFFF},
    {"gold", UiShape::Ellipse, 0xF5C542, "$", 0x8A5A00},
    {"coin", UiShape::Ellipse, 0xF5C542, "$", 0x8A5A00},
    {"gem", UiShape::Diamond, 0x4FC3F7, "", 0xFFFFFF},
    {"diamond", UiShape::Diamond, 0x4FC3F7, "", 0xFFFFFF},
    {"star", UiShape::None, 0xFFC83D, "\u2605", 0xFFC83D},
    {"exp", UiShape::None, 0xFFC83D, "\u2605", 0xFFC83D},
    {"level", UiShape::None, 0x5CB85C, "\u2605", 0x5CB85C},
    {"close", UiShape::Ellipse, 0xD9534F, "\u2715", 0xFFFFFF},
    {"settings", UiShape::Ellipse, 0x8D99AE, "\u2699", 0xFFFFFF},
    {"setting", UiShape::Ellipse, 0x8D99AE, "\u2699", 0xFFFFFF},
    {"zoom", UiShape::Ellipse, 0x3E7CB1, "\u2295", 0xFFFFFF},
    {"wheel", UiShape::Ellipse, 0xF0AD4E, "\u2742", 0xFFFFFF},
    {"fortune", UiShape::Ellipse, 0xF0AD4E, "\u2742", 0xFFFFFF},
    {"deco", UiShape::Ellipse, 0xD9534F, "\u2302", 0xFFFFFF},
    {"house", UiShape::Ellipse, 0xD9534F, "\u2302", 0xFFFFFF},
    {"map", UiShape::Ellipse, 0x2A9D8F, "\u25CE", 0xFFFFFF},
    {"storage", UiShape::RoundedRect, 0xC68642, "\u25A6", 0xFFFFFF},
    {"barn", UiShape::RoundedRect, 0xC68642, "\u25A6", 0xFFFFFF},
    {"ad", UiShape::RoundedRect, 0xF0AD4E, "\u25B6", 0xFFFFFF},
    {"video", UiShape::RoundedRect, 0xF0AD4E, "\u25B6", 0xFFFFFF},
    {"play", UiShape::Ellipse, 0x5CB85C, "\u25B6", 0xFFFFFF},
    {"check", UiShape::Ellipse, 0x5CB85C, "\u2713", 0xFFFFFF},
    {"tick", UiShape::Ellipse, 0x5CB85C, "\u2713", 0xFFFFFF},
    {"lock", UiShape::RoundedRect, 0x8D8D8D, "\u25A0", 0xFFFFFF},
    {"heart", UiShape::Ellipse, 0xE35D6A, "\u2665", 0xFFFFFF},
    // Customers' moods over their heads.
    {"sad", UiShape::Ellipse, 0x5D7FA3, "\u2639", 0xFFFFFF},
    {"refuse", UiShape::Ellipse, 0xD9534F, "\u2716", 0xFFFFFF},
    // Life on the farm: a sleeping farmer and a working machine's smoke.
    {"sleep", UiShape::None, 0xFFFFFF, "z", 0xFFFFFF},
    {"smoke", UiShape::Ellipse, 0xF2F2F2, "", 0xFFFFFF},
    {"mission", UiShape::RoundedRect, 0x3E7CB1, "\u2691", 0xFFFFFF},
    {"order", UiShape::RoundedRect, 0xC68642, "\u270E", 0xFFFFFF},
    {"truck", UiShape::RoundedRect, 0x3E7CB1, "\u26DF", 0xFFFFFF},
    {"time", UiShape::Ellipse, 0x6B4423, "\u231A", 0xFFFFFF},
    {"clock", UiShape::Ellipse, 0x6B4423, "\u231A", 0xFFFFFF},
    {"music", UiShape::Ellipse, 0x9B59B6, "\u266A", 0xFFFFFF},
    {"sound", UiShape::Ellipse, 0x9B59B6, "\u266B", 0xFFFFFF},
    {"arrow", UiShape::None, 0xF0AD4E, "\u25B2", 0xF0AD4E},
    {"ring", UiShape::Ring, 0xFFFFFF, "", 0xFFFFFF},
    {"circle", UiShape::Ellipse, 0xFFFFFF, "", 0xFFFFFF},
    {"dot", UiShape::Ellipse, 0xE53935, "", 0xFFFFFF},
    {"badge", UiShape::Ellipse, 0xE53935, "", 0xFFFFFF},
    {"joystick", UiShape::Ring, 0xFFFFFF, "", 0xFFFFFF},
    {"knob", UiShape::Ellipse, 0xFFFFFF, "", 0xFFFFFF},
    {"hand", UiShape::Ellipse, 0xFFE0BD, "\u261D", 0x6B4423},
    {"staff", UiShape::Ellipse, 0x3E7CB1, "\u263A", 0xFFFFFF},
    {"customer", UiShape::Ellipse, 0xF0AD4E, "\u263A", 0xFFFFFF},
    {"shop", UiShape::RoundedRect, 0x5CB85C, "\u2606", 0xFFFFFF},
    // Facilities, as the level-up cards announce them.
    {"field", UiShape::RoundedRect, 0x8BC34A, "\u2618", 0xFFFFFF},
    {"tree", UiShape::Ellipse, 0x27AE60, "\u2663", 0xFFFFFF},
    {"cherry", UiShape::Ellipse, 0xC0392B, "\u2665", 0xFFFFFF},
    {"henhouse", UiShape::RoundedRect, 0xE8C547, "\u25D2", 0x6B4423},
    {"cowpen", UiShape::RoundedRect, 0x795548, "\u2302", 0xFFFFFF},
    {"pigpen", UiShape::RoundedRect, 0xE91E63, "\u2302", 0xFFFFFF},
    {"bakery", UiShape::RoundedRect, 0xD9534F, "\u2668", 0xFFFFFF},
    {"popcorn", UiShape::RoundedRect, 0xF0AD4E, "\u2742", 0xFFFFFF},
    {"juicer", UiShape::RoundedRect, 0x5CB85C, "\u2615", 0xFFFFFF},
    {"dairy", UiShape::RoundedRect, 0x3E7CB1, "\u25D2", 0xFFFFFF},
    {"sugarmill", UiShape::RoundedRect, 0xC68642, "\u2699", 0xFFFFFF},
    // Buttons of the decoration house.
    {"back", UiShape::Ellipse, 0x3E7CB1, "\u2190", 0xFFFFFF},
    // The decoration house's furniture, one picture per piece, in the piece's own colours.
    {"cosy", UiShape::RoundedRect, 0xC0504D, "\u2302", 0xF3D9B1},
    {"patchwork", UiShape::RoundedRect, 0x8E6B4A, "\u25A6", 0xF0AD4E},
    {"chesterfield", UiShape::RoundedRect, 0x2E6B4F, "\u2302", 0xF5C542},
    {"corner", UiShape::RoundedRect, 0x6C8EBF, "\u2510", 0xFFFFFF},
    {"farmhouse", UiShape::RoundedRect, 0xC68642, "\u03A0", 0xFFFFFF},
    {"bar", UiShape::RoundedRect, 0x7A5236, "\u2615", 0xFFFFFF},
    {"stove", UiShape::RoundedRect, 0x3A3A3A, "\u2668", 0xF0AD4E},
    {"dresser", UiShape::RoundedRect, 0x3E7CB1, "\u25A4", 0xFFFFFF},
    {"straw", UiShape::RoundedRect, 0xE8C547, "\u263E", 0x6B4423},
    {"quilted", UiShape::RoundedRect, 0xD9534F, "\u263E", 0xFFFFFF},
    {"fourposter", UiShape::RoundedRect, 0x6B4423, "\u265C", 0xFFFFFF},
    {"canopy", UiShape::RoundedRect, 0xF7A8C4, "\u2726", 0xFFFFFF},
    {"royal", UiShape::RoundedRect, 0x7B3F9E, "\u265B", 0xF5C542},
    {"tub", UiShape::Ellipse, 0xA0522D, "\u2652", 0xBFE6FF},
    {"clawfoot", UiShape::RoundedRect, 0x7FC8F8, "\u2652", 0xFFFFFF},
    {"shower", UiShape::RoundedRect, 0x4FA9E0, "\u2614", 0xFFFFFF},
    {"rocker", UiShape::RoundedRect, 0x8B5A2B, "\u265E", 0xFFFFFF},
    {"flowercart", UiShape::RoundedRect, 0x5CB85C, "\u2740", 0xF7A8C4},
    {"hammock", UiShape::RoundedRect, 0xF0AD4E, "\u263C", 0xFFFFFF},
    {"fountain", UiShape::Ellipse, 0xA8A8A0, "\u2698", 0x4FC3F7},
};

// Cuts the id at every character that is not a letter and lowers the rest: "btn_Close2x" gives
// "btn", "close" and "x". A change of case does not split, so "IconGold" is the single word
// "icongold" and misses the entry for "gold". An empty id gives an empty list.
std::vector<std::string> Words(std::string_view id) {
  std::vector<std::string> words;
  std::string word;
  for (char c : id) {
    // The character functions accept unsigned char values; a plain char may be negative for bytes
    // beyond ASCII, which would be undefined behaviour.
    if (std::isalpha(static_cast<unsigned char>(c))) {
      word.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  // An id that ends in a letter has no separator after it to store its last word.
  if (!word.empty()) words.push_back(word);
  return words;
}

}  // namespace

// The table's order decides, not the order of the words in the id: "star_gold" and "gold_star"
// both become the coin, because "gold" stands before "star". An entry added to the table therefore
// takes over ids that used to reach a later one.
SpriteRecipe SpriteRecipes::Make(std::string_view id) {
  SpriteRecipe recipe;
  const std::vector<std::string> words = Words(id);
  // Compares whole words, which the table relies on: "ad" must not match inside "badge", nor "bar"
  // inside "barn", and "henhouse" is found although "house" comes earlier.
  const auto has = [&](const char* w) {
    for (const std::string& word : words) {
      if (word == w) return true;
    }
    return false;
  };
  for (const NamedRecipe& named : kNamed) {
    if (!has(named.word)) continue;
    recipe.shape = named.shape;
    recipe.color = Color::FromHex(named.color);
    recipe.glyph = named.glyph;
    recipe.glyphColor = Color::FromHex(named.glyphColor);
    // A sprite that is only its glyph fills its rectangle with it.
    if (named.shape == UiShape::None) recipe.glyphSize = 1.0f;
    recipe.known = true;
    return recipe;
  }
  // Nothing matched, so the defaults stand: a white rounded rectangle without a glyph, and `known`
  // left false so that a caller can tell.
  return recipe;
}

// Keeps a pointer without owning it, so the pictures must stay alive while they are set. Passing
// the same pointer again costs nothing and keeps the cache, which also means that ids already
// looked up do not notice changes made behind that pointer. Null turns pictures off.
void SpriteRecipes::SetPictures(const SpritePictures* source) {
  if (source == pictures) return;
  pictures = source;
  // Ends the life of every recipe that Find has returned by reference.
  cache.clear();
}

// The reference stays valid while other ids are added, since the map does not move its elements
// when it grows; it ends when SetPictures clears the cache.
const SpriteRecipe& SpriteRecipes::Find(std::string_view id) {
  const std::string key(id);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  if (const SpritePicture* picture = pictures ? pictures->Find(key) : nullptr) {
    SpriteRecipe recipe;
    // The layers replace the shape and glyph. They are copied into the recipe, so drawing from a
    // cached one does not go back to the picture.
    recipe.shape = UiShape::None;
    recipe.layers = picture->layers;
    recipe.known = true;
    return cache.emplace(key, std::move(recipe)).first->second;
  }
  // Ids without a match are cached as well, so the walk through the table happens once per id and
  // not at each draw.
  return cache.emplace(key, Make(id)).first->second;
}

}  // namespace platform
