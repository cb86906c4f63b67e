// Pictures that the content describes, found by sprite id before the window's own recipes.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Engine.h"
#include "platform/Math.h"

namespace platform {

enum class PictureShape : uint8_t { RoundedRect, Ellipse, Ring, Diamond, None };

// One shape of a picture, with an optional glyph on it, in fractions of the picture's box.
struct PictureLayer {
  PictureShape shape = PictureShape::RoundedRect;
  Color color{1, 1, 1, 1};
  float x = 0, y = 0, width = 1, height = 1;  // from the bottom left
  float rotation = 0;                         // degrees
  std::string glyph;
  Color glyphColor{1, 1, 1, 1};
};

struct SpritePicture {
  std::vector<PictureLayer> layers;
};

// The pictures of the content in use; the window draws a sprite id found here from its layers.
class SpritePictures : public EngineSystem {
 public:
  void Add(const std::string& id, SpritePicture picture) { pictures[id] = std::move(picture); }
  const SpritePicture* Find(const std::string& id) const {
    auto it = pictures.find(id);
    return it == pictures.end() ? nullptr : &it->second;
  }
  size_t size() const { return pictures.size(); }

 private:
  std::unordered_map<std::string, SpritePicture> pictures;
};

}  // namespace platform
