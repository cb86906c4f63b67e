// Content icons turned into the pictures the window draws.
#include "scenes/ContentPictures.h"

#include <cctype>
#include <cstdlib>

using platform::PictureLayer;
using platform::PictureShape;
using platform::SpritePicture;

namespace {

// Turns content records into layered pictures and files them under their icon names. AddAll copies
// the icons table layer by layer first, then walks the products and lets FromProduct draw one
// wherever the icon name is still absent, so a table entry wins over the fallback. Colour serves
// both routes, ShapeOf only the table one.
PictureShape ShapeOf(const std::string& name) {
  if (name == "Ellipse") return PictureShape::Ellipse;
  if (name == "Ring") return PictureShape::Ring;
  if (name == "Diamond") return PictureShape::Diamond;
  if (name == "None") return PictureShape::None;
  // Any other word, a misspelt one included, becomes a rounded rectangle instead of an error.
  return PictureShape::RoundedRect;
}

platform::Color Colour(unsigned hex) { return platform::Color::FromHex(hex); }

}  // namespace

namespace ContentPictures {

SpritePicture FromProduct(const ItemProduct& product) {
  // The + 1 skips the leading character, so "#D9534F" gives 0xD9534F. Parsing stops at the first
  // character that is no hex digit.
  const unsigned colour = static_cast<unsigned>(std::strtoul(product.mat_product.c_str() + 1, nullptr, 16));
  // The model's outline, as it would look lying on a card: round things round, boxes square,
  // bottles and stalks tall.
  PictureLayer body;
  body.color = Colour(colour);
  const std::string& mesh = product.mesh;
  if (mesh == "Sphere") {
    body.shape = PictureShape::Ellipse;
    // Boxes are fractions of the picture, centred across: 0.14 + 0.72 + 0.14 = 1. The narrowest
    // margin in these branches is 0.06, which leaves room for the rim.
    body.x = 0.14f, body.y = 0.14f, body.width = 0.72f, body.height = 0.72f;
  } else if (mesh == "Capsule") {
    body.shape = PictureShape::Ellipse;
    body.x = 0.28f, body.y = 0.06f, body.width = 0.44f, body.height = 0.88f;
  } else if (mesh == "Cylinder") {
    body.shape = PictureShape::RoundedRect;
    body.x = 0.26f, body.y = 0.06f, body.width = 0.48f, body.height = 0.84f;
  } else if (mesh == "Cone") {
    body.shape = PictureShape::Diamond;
    body.x = 0.18f, body.y = 0.08f, body.width = 0.64f, body.height = 0.84f;
  } else if (mesh == "Torus" || mesh == "Ring") {
    body.shape = PictureShape::Ring;
    body.x = 0.12f, body.y = 0.12f, body.width = 0.76f, body.height = 0.76f;
  } else {
    body.shape = PictureShape::RoundedRect;
    body.x = 0.12f, body.y = 0.2f, body.width = 0.76f, body.height = 0.6f;
  }
  // A darker rim keeps light products visible on the cream cards.
  PictureLayer rim = body;
  rim.color = platform::Color(body.color.r * 0.7f, body.color.g * 0.7f, body.color.b * 0.7f, 1);
  // Moving the corner by 0.03 and growing by twice that gives an even border: the sphere's 0.14
  // and 0.72 become 0.11 and 0.78.
  rim.x -= 0.03f, rim.y -= 0.03f, rim.width += 0.06f, rim.height += 0.06f;
  // The first letter tells two products of one shape and colour apart.
  const float r = static_cast<float>((colour >> 16) & 0xFF), g = static_cast<float>((colour >> 8) & 0xFF),
              b = static_cast<float>(colour & 0xFF);
  // Weighted brightness from 0 to 255: 0xF5C542 gives about 196 and takes a brown letter, 0xD9534F
  // about 123 and takes a white one.
  const bool light = 0.299f * r + 0.587f * g + 0.114f * b > 160;
  PictureLayer letter;
  letter.shape = PictureShape::None;
  letter.x = body.x, letter.y = body.y, letter.width = body.width, letter.height = body.height;
  if (!product.name.empty()) {
    // toupper is undefined for negative values, hence the cast to unsigned char first.
    letter.glyph = std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(product.name[0]))));
  }
  letter.glyphColor = Colour(light ? 0x6B4423 : 0xFFFFFF);
  SpritePicture picture;
  // The rim goes first so that the body covers its middle and only the border shows.
  picture.layers = {rim, body};
  if (!letter.glyph.empty()) picture.layers.push_back(letter);
  return picture;
}

void AddAll(const GameData& data, platform::SpritePictures& pictures) {
  for (const IconPicture& icon : data.icons) {
    SpritePicture picture;
    for (const IconLayer& layer : icon.layers) {
      PictureLayer drawn;
      drawn.shape = ShapeOf(layer.shape);
      drawn.color = Colour(layer.colour);
      drawn.x = layer.box[0], drawn.y = layer.box[1], drawn.width = layer.box[2], drawn.height = layer.box[3];
      drawn.rotation = layer.rotation;
      drawn.glyph = layer.glyph;
      drawn.glyphColor = Colour(layer.glyphColour);
      picture.layers.push_back(std::move(drawn));
    }
    pictures.Add(icon.name, std::move(picture));
  }
  for (const ItemProduct& product : data.dataProduct.listProduct) {
    // When two products share an icon name, the first in the list supplies the picture and the
    // later one is skipped.
    if (!pictures.Find(product.icon)) pictures.Add(product.icon, FromProduct(product));
  }
}

}  // namespace ContentPictures
