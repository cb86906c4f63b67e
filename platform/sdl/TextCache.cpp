// Text rendering through SDL_ttf into a shelf-packed two-channel atlas.
#include "platform/sdl/TextCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/Log.h"

namespace platform {
namespace {

// Renders each distinct text and style once with SDL_ttf and keeps the coverage in one GL texture,
// fill in the first channel and outline in the second. Acquire looks the text up and, on a miss,
// renders it, has Place find room on a shelf and uploads it. EndFrame counts frames and drops
// entries left unused, but their room returns only when a full atlas makes Acquire wipe
// everything. Init has to succeed first, and Init, a missed Acquire and the destructor need the GL
// context current.
constexpr int kPadding = 1;  // empty texels around each image, so filtering never bleeds

// Coverage of a rendered surface: the alpha of each pixel.
uint8_t AlphaAt(const SDL_Surface* surface, int x, int y) {
  // The pitch counts bytes and may exceed the visible width, so the row is found in bytes before
  // being read as 32-bit pixels. The surface must have four bytes per pixel, which Render sees to.
  const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
  const uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[x];
  return static_cast<uint8_t>((pixel & surface->format->Amask) >> surface->format->Ashift);
}

// The caller frees the returned surface; null means that rendering or conversion failed. The text
// is drawn in white because just its alpha is kept, so one image serves every colour.
SDL_Surface* Render(TTF_Font* font, const std::string& text, const TextStyle& style) {
  const SDL_Color white{255, 255, 255, 255};
  // The plain call draws a single line, so a line break also needs the wrapping one; there a width
  // of 0 breaks at the line breaks alone.
  const bool wrapped = style.wrapWidth > 0 || text.find('\n') != std::string::npos;
  SDL_Surface* surface = wrapped ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white,
                                                                  static_cast<Uint32>(std::max(0, style.wrapWidth)))
                                 : TTF_RenderUTF8_Blended(font, text.c_str(), white);
  if (!surface) return nullptr;
  if (surface->format->format != SDL_PIXELFORMAT_ARGB8888 && surface->format->BytesPerPixel != 4) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    surface = converted;
  }
  return surface;
}

}  // namespace

const char* TextCache::RegularFontPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }
const char* TextCache::BoldFontPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"; }

// Fonts have to be closed before TTF_Quit shuts the library down.
TextCache::~TextCache() {
  for (auto& [key, font] : fonts) TTF_CloseFont(font);
  fonts.clear();
  if (atlasTexture) glDeleteTextures(1, &atlasTexture);
  if (ttfOpen) TTF_Quit();
}

bool TextCache::Init(std::string* error, int atlasSize) {
  if (TTF_Init() != 0) {
    if (error) *error = std::string("SDL_ttf: ") + TTF_GetError();
    return false;
  }
  // Set before anything else can fail, so the destructor balances TTF_Init even when Init returns
  // false further on.
  ttfOpen = true;
  // Opens both faces now, so a missing font file is reported at start and not at the first text.
  if (!Font(24, false, 0) || !Font(24, true, 0)) {
    if (error) *error = std::string("fonts: ") + TTF_GetError() + " (install fonts-dejavu-core)";
    return false;
  }
  size = atlasSize;
  glGenTextures(1, &atlasTexture);
  glBindTexture(GL_TEXTURE_2D, atlasTexture);
  // A texture created without data has undefined contents, so it is filled with zeros.
  std::vector<uint8_t> zeros(static_cast<size_t>(size) * static_cast<size_t>(size) * 2, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RG8, size, size, 0, GL_RG, GL_UNSIGNED_BYTE, zeros.data());
  // Texts are placed texel for pixel, so nearest sampling loses nothing and costs the
  // software rasteriser a quarter of a filtered read.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // A 4 by 4 block with full fill and no outline coverage, placed in the atlas's top left corner.
  const uint8_t solid[4 * 4 * 2] = {255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0,
                                    255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0};
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 4, 4, GL_RG, GL_UNSIGNED_BYTE, solid);
  ReserveSolidBlock();
  return true;
}

void TextCache::ReserveSolidBlock() {
  // The first shelf starts with the solid block, so no text is ever placed over it.
  shelves.assign(1, Shelf{0, 6, 6});
}

TTF_Font* TextCache::Font(int pixelSize, bool bold, int outline) {
  // Packs the size from bit 20 up, the outline from bit 1 and the weight into bit 0: size 24,
  // outline 2 and bold give 24 * 1048576 + 4 + 1 = 25165829. An outline must stay below 2^19 or it
  // would run into the size.
  const uint64_t key =
      (static_cast<uint64_t>(pixelSize) << 20) | (static_cast<uint64_t>(outline) << 1) | (bold ? 1 : 0);
  if (auto it = fonts.find(key); it != fonts.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(bold ? BoldFontPath() : RegularFontPath(), pixelSize);
  // A failure is not remembered, so the next request tries the file again.
  if (!font) return nullptr;
  // Each outline width gets its own font object, so the outline setting never churns.
  if (outline > 0) TTF_SetFontOutline(font, outline);
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  fonts[key] = font;
  return font;
}

// Every style field that changes the image must go in here, or two styles would share one picture.
// The marks between numbers keep them apart: outline 1 with wrap 20 reads "1/20", outline 12 with
// wrap 0 reads "12/0". "A" at size 24, regular, becomes "A", the separator and "24r0/00".
void TextCache::MakeKey(std::string_view text, const TextStyle& style) {
  // Built into one string kept across frames, so a cache hit allocates nothing.
  keyScratch.clear();
  keyScratch.append(text);
  keyScratch.push_back('\x1f');
  const auto number = [this](int value) {
    char digits[16];
    const int length = std::snprintf(digits, sizeof digits, "%d", value);
    keyScratch.append(digits, static_cast<size_t>(std::max(0, length)));
  };
  number(style.pixelSize);
  keyScratch.push_back(style.bold ? 'b' : 'r');
  number(style.outline);
  keyScratch.push_back('/');
  number(style.wrapWidth);
  keyScratch.push_back(static_cast<char>('0' + style.align));
}

// Finds room for the image plus its padding and returns the corner of the padded area. False
// leaves x and y as they were.
bool TextCache::Place(int width, int height, int* x, int* y) {
  const int w = width + kPadding * 2, h = height + kPadding * 2;
  if (w > size || h > size) return false;
  // Shelves hold images of similar heights; a shelf much taller than the image is skipped.
  for (Shelf& shelf : shelves) {
    // The image must fill at least three quarters of the shelf's height: a shelf of 24 takes
    // padded heights from 18 to 24, and 17 goes elsewhere. Shelves fill from left to right and do
    // not reuse gaps.
    if (h <= shelf.height && h * 4 >= shelf.height * 3 && shelf.used + w <= size) {
      *x = shelf.used;
      *y = shelf.y;
      shelf.used += w;
      return true;
    }
  }
  const int top = shelves.empty() ? 0 : shelves.back().y + shelves.back().height;
  if (top + h > size) return false;
  shelves.push_back({top, h, w});
  *x = 0;
  *y = top;
  return true;
}

void TextCache::Wipe() {
  // Runs while the entries and their texels are still in place, the last moment at which anything
  // relying on them can be finished.
  if (beforeWipe) beforeWipe();
  wipes += 1;
  while (!entries.empty()) Drop(entries.begin());
  ReserveSolidBlock();
}

// Returns null for empty text, before Init, when the font or rendering fails, and when the text
// cannot fit. The pointer holds until its entry is dropped, which EndFrame or a later Acquire that
// wipes the atlas can do, so it should not be kept across either.
const TextImage* TextCache::Acquire(std::string_view text, const TextStyle& style) {
  if (text.empty() || !atlasTexture) return nullptr;
  MakeKey(text, style);
  if (auto it = entries.find(keyScratch); it != entries.end()) {
    it->second.lastUsedFrame = frame;
    return &it->second;
  }

  textScratch.assign(text);
  const std::string& copy = textScratch;
  TTF_Font* fillFont = Font(std::max(1, style.pixelSize), style.bold, 0);
  if (!fillFont) return nullptr;
  // Alignment is a setting of the font object, which texts of different alignment share, so it is
  // set before each render.
  TTF_SetFontWrappedAlign(fillFont, style.align);
  SDL_Surface* fill = Render(fillFont, copy, style);
  if (!fill) return nullptr;
  SDL_Surface* outline = nullptr;
  if (style.outline > 0) {
    if (TTF_Font* outlineFont = Font(std::max(1, style.pixelSize), style.bold, style.outline)) {
      TTF_SetFontWrappedAlign(outlineFont, style.align);
      outline = Render(outlineFont, copy, style);
    }
  }
  // Zero when the outline could not be rendered; the text then appears without one.
  const int border = outline ? style.outline : 0;
  // The outline reaches out on both sides: a fill of 40 by 20 with an outline of 2 needs at least
  // 44 by 24, and 46 by 26 with padding.
  const int width = outline ? std::max(outline->w, fill->w + border * 2) : fill->w;
  const int height = outline ? std::max(outline->h, fill->h + border * 2) : fill->h;

  int x = 0, y = 0;
  if (!Place(width, height, &x, &y)) {
    Wipe();
    // One retry is enough, since after the wipe just the solid block's shelf is taken.
    if (!Place(width, height, &x, &y)) {
      Log::Warning("text too large for the atlas: " + copy.substr(0, 40));
      SDL_FreeSurface(fill);
      if (outline) SDL_FreeSurface(outline);
      return nullptr;
    }
  }

  const int paddedWidth = width + kPadding * 2, paddedHeight = height + kPadding * 2;
  // Zeros give the padding its empty texels and overwrite whatever a wiped text left there.
  scratch.assign(static_cast<size_t>(paddedWidth) * static_cast<size_t>(paddedHeight) * 2, 0);
  SDL_LockSurface(fill);
  for (int row = 0; row < fill->h; ++row) {
    uint8_t* out =
        scratch.data() + (static_cast<size_t>(row + border + kPadding) * paddedWidth + border + kPadding) * 2;
    for (int col = 0; col < fill->w; ++col) out[col * 2] = AlphaAt(fill, col, row);
  }
  SDL_UnlockSurface(fill);
  if (outline) {
    SDL_LockSurface(outline);
    for (int row = 0; row < outline->h; ++row) {
      uint8_t* out = scratch.data() + (static_cast<size_t>(row + kPadding) * paddedWidth + kPadding) * 2;
      for (int col = 0; col < outline->w; ++col) out[col * 2 + 1] = AlphaAt(outline, col, row);
    }
    SDL_UnlockSurface(outline);
    SDL_FreeSurface(outline);
  }
  SDL_FreeSurface(fill);

  glBindTexture(GL_TEXTURE_2D, atlasTexture);
  // Rows are packed without gaps, while GL expects them to start at multiples of 4 by default: 7
  // texels make 14 bytes, and the image would come out slanted.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, paddedWidth, paddedHeight, GL_RG, GL_UNSIGNED_BYTE, scratch.data());
  renders += 1;

  TextImage image;
  // The stored rectangle leaves out the padding but includes the outline.
  image.x = x + kPadding;
  image.y = y + kPadding;
  image.width = width;
  image.height = height;
  image.outline = border;
  image.lastUsedFrame = frame;
  if (spareNodes.empty()) return &entries.emplace(keyScratch, image).first->second;
  auto node = std::move(spareNodes.back());
  spareNodes.pop_back();
  // Reuses a dropped entry's node and its key's storage, which spares the allocations of a new
  // one. The lookup above missed, so the key is not in the map yet.
  node.key() = keyScratch;
  node.mapped() = image;
  return &entries.insert(std::move(node)).position->second;
}

// Takes the entry out of the map and keeps up to 256 nodes for Acquire to refill. Pointers to its
// TextImage must be gone by then, as the same node may soon describe another text.
void TextCache::Drop(std::unordered_map<std::string, TextImage>::iterator entry) {
  constexpr size_t kSpareNodes = 256;
  if (spareNodes.size() >= kSpareNodes) {
    entries.erase(entry);
    return;
  }
  if (spareNodes.capacity() == 0) spareNodes.reserve(kSpareNodes);
  spareNodes.push_back(entries.extract(entry));
}

void TextCache::EndFrame(int keepFrames) {
  frame += 1;
  // Sweeping every frame would cost a walk of the whole map; once a second is plenty.
  if (frame % 60 != 0) return;
  for (auto it = entries.begin(); it != entries.end();) {
    // With keepFrames at 15, an entry last used in frame 100 goes at frame 120. Sweeps come every
    // 60 frames, so an entry can outstay its limit by up to 59.
    if (frame - it->second.lastUsedFrame > keepFrames) {
      // Steps on before the entry leaves the map, as removal makes just that entry's iterator
      // unusable.
      Drop(it++);
    } else {
      ++it;
    }
  }
}

}  // namespace platform
