// Rendered texts kept in one atlas texture, keyed by content and style.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Math.h"

typedef struct _TTF_Font TTF_Font;

namespace platform {

struct TextStyle {
  int pixelSize = 24;
  bool bold = false;
  int outline = 0;    // outline width in pixels (0: none)
  int wrapWidth = 0;  // wrap lines longer than this many pixels (0: break at '\n' only)
  int align = 1;      // lines of a wrapped text: 0 left, 1 centre, 2 right
};

// Where a rendered text sits in the atlas. The red channel holds the glyphs' coverage, the
// green channel the outline's, so colours are applied when drawing and a colour tween does
// not render the text again.
struct TextImage {
  int x = 0, y = 0;           // atlas pixel of the image's top-left corner
  int width = 0, height = 0;  // pixels, outline included
  int outline = 0;
  int64_t lastUsedFrame = 0;
};

// Texts are rendered once through SDL_ttf and reused while they are drawn; entries not drawn
// for a while are dropped. When the atlas is full it is wiped and refilled with what is drawn
// from then on (the owner flushes what it batched first, through beforeWipe).
class TextCache {
 public:
  TextCache() = default;
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // Opens SDL_ttf and the fonts; false with a reason when the fonts cannot be found.
  bool Init(std::string* error, int atlasSize = 2048);
  // The cached image of the text in that style, rendering it when needed; null for an empty
  // text or one that cannot be rendered.
  const TextImage* Acquire(std::string_view text, const TextStyle& style);
  // Ends a frame: drops entries unused for `keepFrames` frames.
  void EndFrame(int keepFrames = 180);

  GLuint texture() const { return atlasTexture; }
  // Atlas coordinates of a texel that is fully covered glyph: shapes sample it, so shapes and
  // texts share one program.
  Vector2 SolidTexel() const { return Vector2(2.0f / static_cast<float>(size), 2.0f / static_cast<float>(size)); }
  int atlasSize() const { return size; }
  size_t EntryCount() const { return entries.size(); }
  // Texts rendered since start (a cache hit renders nothing).
  int64_t RenderCount() const { return renders; }
  // Times the atlas was wiped since start. Between wipes a text is rendered into atlas space no
  // other text used, so texture coordinates drawn before still show what they showed.
  int64_t WipeCount() const { return wipes; }
  std::function<void()> beforeWipe;

  static const char* RegularFontPath();
  static const char* BoldFontPath();

 private:
  struct Shelf {
    int y, height, used;
  };
  TTF_Font* Font(int pixelSize, bool bold, int outline);
  bool Place(int width, int height, int* x, int* y);
  void Wipe();
  void ReserveSolidBlock();
  // The cache key of a text in a style, into keyScratch.
  void MakeKey(std::string_view text, const TextStyle& style);
  // Drops an entry, keeping its node (and its key's room) for the next new text: countdown
  // labels make a new text every second.
  void Drop(std::unordered_map<std::string, TextImage>::iterator entry);

  std::unordered_map<std::string, TextImage> entries;
  std::vector<std::unordered_map<std::string, TextImage>::node_type> spareNodes;
  std::string textScratch;
  std::map<uint64_t, TTF_Font*> fonts;
  std::vector<Shelf> shelves;
  std::vector<uint8_t> scratch;
  std::string keyScratch;
  GLuint atlasTexture = 0;
  int size = 0;
  int64_t frame = 1;
  int64_t renders = 0;
  int64_t wipes = 0;
  bool ttfOpen = false;
};

}  // namespace platform
