// Native sizes of sprites by id.
#include "platform/ui/SpriteSizes.h"

#include <unordered_map>

namespace platform {
namespace {

// Keeps sprite sizes by id in one function-local static map, which is created on first use, so
// sizes can be registered even during static initialisation.
std::unordered_map<std::string, Vector2>& Table() {
  static std::unordered_map<std::string, Vector2> sizes;
  return sizes;
}

}  // namespace

void SpriteSizes::Set(const std::string& sprite, const Vector2& size) { Table()[sprite] = size; }

// Uses find rather than operator[], so asking for an unknown id does not insert it.
Vector2 SpriteSizes::Get(const std::string& sprite) {
  const auto found = Table().find(sprite);
  return found == Table().end() ? Vector2(kDefaultSize, kDefaultSize) : found->second;
}

bool SpriteSizes::Has(const std::string& sprite) { return Table().count(sprite) > 0; }

void SpriteSizes::Clear() { Table().clear(); }

}  // namespace platform
