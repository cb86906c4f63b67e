// The process-wide slot table behind weak handles.
#include "platform/Object.h"

#include <cmath>

#include "platform/Math.h"

namespace platform {
namespace {

// Gives each live object a slot in a shared table, with a generation that lets weak handles notice
// when their target is gone. The constructor reuses a freed slot or appends one, and the
// destructor empties the slot, advances its generation and frees it. ResolveHandle returns the
// object only when the generations agree. A separate function turns rotations back into Euler
// angles.
struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

struct SlotTable {
  std::vector<Slot> slots;
  std::vector<uint32_t> freeSlots;
};

SlotTable& Table() {
  static SlotTable table;
  return table;
}

}  // namespace

Object::Object() {
  SlotTable& table = Table();
  if (table.freeSlots.empty()) {
    slot = static_cast<uint32_t>(table.slots.size());
    table.slots.push_back({});
  } else {
    // The slot keeps its advanced generation: if slot 3 dies at generation 1, its next object has
    // generation 2, and the old handle (3, 1) no longer matches.
    slot = table.freeSlots.back();
    table.freeSlots.pop_back();
  }
  table.slots[slot].object = this;
}

Object::~Object() {
  SlotTable& table = Table();
  Slot& entry = table.slots[slot];
  entry.object = nullptr;
  // Skip 0 on wrap-around: it marks an empty handle.
  if (++entry.generation == 0) entry.generation = 1;
  table.freeSlots.push_back(slot);
}

uint32_t Object::HandleGeneration() const { return Table().slots[slot].generation; }

Object* ResolveHandle(uint32_t slot, uint32_t generation) {
  const SlotTable& table = Table();
  if (slot >= table.slots.size()) return nullptr;
  const Slot& entry = table.slots[slot];
  return entry.generation == generation ? entry.object : nullptr;
}

Vector3 ToEulerDegrees(const Quaternion& rotation) {
  // Inverse of EulerDegrees (Y * X * Z order).
  const Quaternion q = glm::normalize(rotation);
  // Rounding can push the sine slightly past 1, where asin would return NaN, hence the clamp.
  const float sinX = glm::clamp(2.0f * (q.w * q.x - q.y * q.z), -1.0f, 1.0f);
  float x = std::asin(sinX);
  float y, z;
  // Beyond about 89.2 degrees of X, the Y and Z turns act about nearly the same axis and can't be
  // told apart. The other branch sets Z to 0 and lets Y carry the combined turn.
  if (std::abs(sinX) < 0.9999f) {
    y = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
    z = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
  } else {
    y = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
    z = 0;
  }
  auto wrap = [](float radians) {
    float degrees = glm::degrees(radians);
    degrees = std::fmod(degrees, 360.0f);
    // fmod keeps the sign, so -90 degrees becomes 270 here.
    return degrees < 0 ? degrees + 360.0f : degrees;
  };
  return Vector3(wrap(x), wrap(y), wrap(z));
}

}  // namespace platform
