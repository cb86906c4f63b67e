// The registry of Look components that the window's world pass draws.
#include "platform/Look.h"

namespace platform {
namespace {

// Keeps two parallel vectors, the live Look pointers and one byte mark for each, where the same
// index means the same object. Each Look remembers its index, which is how its mark is read and
// written without a search. Construction appends to both vectors and destruction removes from
// both, so they must change together.
std::vector<Look*>& Registry() {
  static std::vector<Look*> looks;
  return looks;
}

std::vector<uint8_t>& Marks() {
  static std::vector<uint8_t> marks;
  return marks;
}

}  // namespace

const char* ShapeKindName(ShapeKind kind) {
  switch (kind) {
    case ShapeKind::Box: return "Box";
    case ShapeKind::RoundedBox: return "RoundedBox";
    case ShapeKind::Cylinder: return "Cylinder";
    case ShapeKind::Cone: return "Cone";
    case ShapeKind::Sphere: return "Sphere";
    case ShapeKind::Capsule: return "Capsule";
    case ShapeKind::Plane: return "Plane";
    case ShapeKind::Torus: return "Torus";
    case ShapeKind::Ring: return "Ring";
    case ShapeKind::Count: break;
  }
  return "?";
}

ShapeKind ShapeKindFromName(std::string_view name, ShapeKind fallback) {
  // Relies on the enum running from 0 to Count without gaps. A new shape also needs its case in
  // ShapeKindName to be found here.
  for (int kind = 0; kind < static_cast<int>(ShapeKind::Count); ++kind) {
    if (name == ShapeKindName(static_cast<ShapeKind>(kind))) return static_cast<ShapeKind>(kind);
  }
  return fallback;
}

Look::Look() {
  AddKind(kKindLook);
  // Taken before the push, so it equals the new position: with three looks registered, the fourth
  // gets index 3.
  registryIndex = Registry().size();
  Registry().push_back(this);
  // A new Look starts out hidden until SetShown marks it.
  Marks().push_back(0);
}

Look::Look(ShapeKind kind, const Color& tint, bool shadow) : Look() {
  shape = kind;
  color = tint;
  castShadow = shadow;
}

Look::~Look() {
  // Swap-remove keeps removal O(1); drawing order among solids does not matter.
  auto& looks = Registry();
  auto& marks = Marks();
  Look* last = looks.back();
  // Removing index 1 of 4 moves the entry at 3 to 1 and renumbers it; removing the last entry only
  // assigns it to itself.
  looks[registryIndex] = last;
  marks[registryIndex] = marks.back();
  last->registryIndex = registryIndex;
  looks.pop_back();
  marks.pop_back();
}

void Look::SetShown(bool shown) { Marks()[registryIndex] = shown ? 1 : 0; }

bool Look::shown() const { return Marks()[registryIndex] != 0; }

// Creating or destroying a Look changes this vector, so neither may happen while a caller iterates
// over it.
const std::vector<Look*>& Look::All() { return Registry(); }

const std::vector<uint8_t>& Look::ShownMarks() { return Marks(); }

}  // namespace platform
