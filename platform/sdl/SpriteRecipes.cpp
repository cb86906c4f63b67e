// The table of procedural sprites and the matching of sprite ids to it.
#include "platform/sdl/SpriteRecipes.h"

#include <cctype>
#include <cstdlib>
#include <vector>

namespace platform {
namespace {

struct NamedRecipe {
  const char* word;
  UiShape shape;
  unsigned color;
  const char* glyph;
  unsigned glyphColor;
};

// Earlier entries win, so specific words come before general ones.
const NamedRecipe kNamed[] = {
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
};

// Crops and goods by product number: warm, distinct colours, each with a letter-like glyph.
struct ProductLook {
  unsigned color;
  const char* glyph;
};
const ProductLook kProducts[] = {
    {0xE8C547, "\u2740"}, {0xF39C12, "\u2663"}, {0xE67E22, "\u2666"}, {0xC0392B, "\u25CF"},
    {0x27AE60, "\u2618"}, {0x8E44AD, "\u2740"}, {0xF1C40F, "\u2600"}, {0xD35400, "\u2665"},
    {0xFFFFFF, "\u25D2"}, {0x795548, "\u2615"}, {0xE91E63, "\u2740"}, {0x2ECC71, "\u2660"},
};

std::vector<std::string> Words(std::string_view id) {
  std::vector<std::string> words;
  std::string word;
  for (char c : id) {
    if (std::isalpha(static_cast<unsigned char>(c))) {
      word.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

// The last run of digits in the id, or -1.
int TrailingNumber(std::string_view id) {
  size_t end = id.size();
  while (end > 0 && !std::isdigit(static_cast<unsigned char>(id[end - 1]))) --end;
  size_t begin = end;
  while (begin > 0 && std::isdigit(static_cast<unsigned char>(id[begin - 1]))) --begin;
  if (begin == end) return -1;
  return std::atoi(std::string(id.substr(begin, end - begin)).c_str());
}

}  // namespace

SpriteRecipe SpriteRecipes::Make(std::string_view id) {
  SpriteRecipe recipe;
  const std::vector<std::string> words = Words(id);
  const auto has = [&](const char* w) {
    for (const std::string& word : words) {
      if (word == w) return true;
    }
    return false;
  };
  if (has("product") || has("crop") || has("item") || has("fruit")) {
    const int number = std::max(0, TrailingNumber(id));
    const ProductLook& look = kProducts[static_cast<size_t>(number) % std::size(kProducts)];
    recipe.shape = UiShape::Ellipse;
    recipe.color = Color::FromHex(look.color);
    recipe.glyph = look.glyph;
    recipe.glyphColor = Color::FromHex(0xFFFFFF);
    if (look.color == 0xFFFFFF || look.color == 0xE8C547 || look.color == 0xF1C40F) {
      recipe.glyphColor = Color::FromHex(0x6B4423);
    }
    recipe.known = true;
    return recipe;
  }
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
  return recipe;
}

const SpriteRecipe& SpriteRecipes::Find(std::string_view id) {
  const std::string key(id);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  return cache.emplace(key, Make(id)).first->second;
}

}  // namespace platform
