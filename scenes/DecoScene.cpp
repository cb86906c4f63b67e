// The decoration house (build index 2): five rooms of a cut-away farmhouse seen from above, a
// slot in each for the variant the player chose, and the two camera views of the panel.
#include "scenes/DecoScene.h"

#include "decohouse/ItemDecoOnRoom.h"
#include "decohouse/ManagerDecorRoom.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/WorldLabel.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "scenes/deco/DecoModels.h"
#include "scenes/farm/FarmShapes.h"

using platform::GameObject;
using platform::ShapeKind;
using platform::Vector3;

namespace {

// Two columns of rooms, three deep; each room is 8 wide and 7 deep, the viewer on the -z side.
constexpr float kRoomWidth = 8;
constexpr float kRoomDepth = 7;
constexpr float kWallHeight = 3.2f;
constexpr float kPartitionHeight = 1.4f;

struct RoomPlace {
  int id;          // room index of the catalogue
  float x, z;      // centre of the floor
  unsigned floor;  // floor colour
  unsigned wall;   // colour of its back wall
  Vector3 slot;    // where the chosen variant stands, from the centre
};

// 0 living room, 1 kitchen, 2 bedroom, 3 bathroom, 4 porch; the entrance hall holds no slot.
const RoomPlace kRooms[] = {
    {0, -4, 3.5f, 0xC68642, 0xF3E3C3, {0, 0, 1.2f}},  {1, 4, 3.5f, 0xE9DCC6, 0xF7EDE0, {0, 0, 1.0f}},
    {2, -4, 10.5f, 0xB5835A, 0xE6D3F0, {0, 0, 1.3f}}, {3, 4, 10.5f, 0xDDE7EE, 0xCFE8F2, {0, 0, 0.8f}},
    {4, -4, -3.5f, 0x8CCB6A, 0xFFFFFF, {0, 0, 0.5f}},
};

GameObject* Part(GameObject* parent, ShapeKind shape, unsigned colour, Vector3 position, Vector3 size,
                 bool shadow = false) {
  return FarmShapes::Part("Part", parent, shape, colour, position, size, shadow);
}

void Window(GameObject* room, Vector3 at) {
  Part(room, ShapeKind::Box, 0xFFFFFF, at, {2.2f, 1.6f, 0.12f});
  Part(room, ShapeKind::Box, 0xBFE6FF, at + Vector3(0, 0, -0.04f), {1.9f, 1.3f, 0.1f});
  Part(room, ShapeKind::Box, 0xFFFFFF, at + Vector3(0, 0, -0.08f), {0.08f, 1.3f, 0.06f});
}

void Plant(GameObject* room, Vector3 at) {
  Part(room, ShapeKind::Cylinder, 0xD9534F, at + Vector3(0, 0.3f, 0), {0.6f, 0.6f, 0.6f});
  Part(room, ShapeKind::Sphere, 0x4E9A3A, at + Vector3(0, 0.95f, 0), {0.9f, 0.9f, 0.9f});
}

// The fixed furnishings of each room, so that a room waiting for its first piece still reads as one.
void Furnish(GameObject* room, int id) {
  switch (id) {
    case 0:
      Part(room, ShapeKind::Box, 0xD9534F, {0, 0.02f, -0.8f}, {4.5f, 0.04f, 2.6f});
      Part(room, ShapeKind::Box, 0xF0AD4E, {0, 0.03f, -0.8f}, {3.9f, 0.04f, 2.0f});
      Plant(room, {-3.2f, 0, 2.6f});
      Part(room, ShapeKind::Box, 0x8B5A2B, {2.9f, 0.9f, 2.9f}, {1.2f, 1.8f, 0.6f});
      break;
    case 1:
      Part(room, ShapeKind::Box, 0xFFFFFF, {-2.4f, 0.6f, 3.0f}, {2.8f, 1.2f, 0.8f});
      Part(room, ShapeKind::Box, 0x8B5A2B, {-2.4f, 1.25f, 3.0f}, {2.9f, 0.1f, 0.9f});
      Part(room, ShapeKind::Cylinder, 0xC0C0C0, {-2.9f, 1.35f, 3.0f}, {0.5f, 0.1f, 0.5f});
      break;
    case 2:
      Part(room, ShapeKind::Box, 0x3E7CB1, {0, 0.02f, -1.6f}, {3.2f, 0.04f, 1.8f});
      Part(room, ShapeKind::Box, 0xC68642, {3.0f, 0.5f, 2.8f}, {0.9f, 1.0f, 0.9f});
      Part(room, ShapeKind::Sphere, 0xF5C542, {3.0f, 1.25f, 2.8f}, {0.4f, 0.5f, 0.4f});
      break;
    case 3:
      Part(room, ShapeKind::Box, 0xFFFFFF, {-3.0f, 0.5f, 2.8f}, {1.2f, 1.0f, 0.8f});
      Part(room, ShapeKind::Cylinder, 0xFFFFFF, {-3.0f, 1.05f, 2.8f}, {0.8f, 0.12f, 0.6f});
      Part(room, ShapeKind::Box, 0x5CB85C, {3.4f, 1.4f, 3.35f}, {0.8f, 1.0f, 0.1f});
      break;
    case 4:
      for (float x : {-3.6f, -1.8f, 0.0f, 1.8f, 3.6f}) {
        Part(room, ShapeKind::Box, 0xFFFFFF, {x, 0.5f, -3.2f}, {0.2f, 1.0f, 0.2f});
      }
      Part(room, ShapeKind::Box, 0xFFFFFF, {0, 0.75f, -3.2f}, {7.6f, 0.12f, 0.1f});
      Plant(room, {3.0f, 0, 2.6f});
      Plant(room, {-3.0f, 0, 2.6f});
      break;
    default: break;
  }
}

void BuildShell(GameObject* house) {
  // Outer walls: the back and both sides, cut away towards the viewer.
  const float left = -kRoomWidth, right = kRoomWidth, front = -kRoomDepth, back = 2 * kRoomDepth;
  Part(house, ShapeKind::Box, 0xF3E3C3, {0, kWallHeight / 2, back + 0.15f}, {2 * kRoomWidth + 0.6f, kWallHeight, 0.3f});
  for (float x : {left - 0.15f, right + 0.15f}) {
    Part(house, ShapeKind::Box, 0xEAD6B0, {x, kWallHeight / 2, (back + kRoomDepth) / 2},
         {0.3f, kWallHeight, back - kRoomDepth + 0.3f});
  }
  // The porch is outside: only a low rail on its side; the hall has the front door.
  Part(house, ShapeKind::Box, 0xEAD6B0, {right + 0.15f, kWallHeight / 2, front / 2}, {0.3f, kWallHeight, kRoomDepth});
  // Low partitions between the rooms, with a doorway in each.
  for (float z : {kRoomDepth / 2, kRoomDepth * 1.5f, -kRoomDepth / 2}) {
    Part(house, ShapeKind::Box, 0xD8C3A0, {0, kPartitionHeight / 2, z - 2.2f}, {0.25f, kPartitionHeight, 2.6f});
    Part(house, ShapeKind::Box, 0xD8C3A0, {0, kPartitionHeight / 2, z + 2.2f}, {0.25f, kPartitionHeight, 2.6f});
  }
  for (float z : {0.0f, kRoomDepth}) {
    for (float x : {-6.2f, -1.8f, 1.8f, 6.2f}) {
      Part(house, ShapeKind::Box, 0xD8C3A0, {x, kPartitionHeight / 2, z}, {3.6f, kPartitionHeight, 0.25f});
    }
  }
  // Entrance hall: tiles, a door mat and the door out to the farm.
  Part(house, ShapeKind::Box, 0xB9A58B, {4, -0.05f, -kRoomDepth / 2}, {kRoomWidth, 0.1f, kRoomDepth});
  Part(house, ShapeKind::Box, 0x6B4423, {4, 0.02f, -2.8f}, {2.0f, 0.04f, 1.2f});
  Part(house, ShapeKind::Box, 0x8B5A2B, {right + 0.0f, 1.2f, -3.5f}, {0.15f, 2.4f, 1.4f});
  Part(house, ShapeKind::Sphere, 0xF5C542, {right - 0.1f, 1.2f, -3.0f}, {0.15f, 0.15f, 0.15f});
  Part(house, ShapeKind::Cylinder, 0x6B4423, {6.5f, 1.0f, -0.9f}, {0.15f, 2.0f, 0.15f});
  Part(house, ShapeKind::Sphere, 0x3E7CB1, {6.5f, 1.9f, -0.9f}, {0.5f, 0.3f, 0.5f});
  // A garden strip around the house.
  Part(house, ShapeKind::Box, 0x7CC45A, {0, -0.2f, 3.5f}, {40, 0.2f, 36});
}

void BuildRoom(GameObject* house, const RoomPlace& place, const GameData& data) {
  GameObject* room = GameObject::Create("Room" + std::to_string(place.id), house);
  room->transform().localPosition = {place.x, 0, place.z};
  Part(room, ShapeKind::Box, place.floor, {0, -0.05f, 0}, {kRoomWidth - 0.05f, 0.1f, kRoomDepth - 0.05f});
  if (place.id != 4) {
    Part(room, ShapeKind::Box, place.wall, {0, kWallHeight / 2, kRoomDepth / 2 - 0.1f},
         {kRoomWidth - 0.3f, kWallHeight, 0.08f});
    if (place.id >= 2) Window(room, {-1.2f, 1.8f, kRoomDepth / 2 - 0.2f});
  }
  Furnish(room, place.id);

  GameObject* slot = GameObject::Create("ItemDecoOnRoom", room);
  slot->transform().localPosition = place.slot;
  slot->AddComponent<Tillwick::DecoHouse::ItemDecoOnRoom>(place.id);

  // The room's name on the floor at its front edge, as the panel's tab calls it.
  const auto& rooms = data.DataDeco.listItemDeco;
  if (place.id < static_cast<int>(rooms.size())) {
    GameObject* sign = GameObject::Create("Name", room);
    sign->transform().localPosition = {0, 0.1f, -kRoomDepth / 2 + 0.6f};
    auto* label = sign->AddComponent<platform::WorldLabel>();
    label->offset = {0, 0, 0};
    label->text = rooms[static_cast<size_t>(place.id)].name;
    label->fontSize = 30;
    label->bubbleColor = platform::Color::FromHex(0x6B4423, 0.75f);
  }
}

GameObject* View(const std::string& name, GameObject* parent, Vector3 position, float pitch, float fieldOfView,
                 bool on) {
  GameObject* object = GameObject::Create(name, parent);
  object->SetActive(on);
  object->transform().localPosition = position;
  object->transform().SetLocalEulerAngles({pitch, 0, 0});
  auto* view = object->AddComponent<platform::VirtualCamera>();
  view->fieldOfView = fieldOfView;
  return object;
}

}  // namespace

void BuildDecoScene(platform::Scene&, const GameData& data) {
  DecoModels::RegisterAll();
  GameObject* root = GameObject::Create("DecoRoom");
  // First, so its first frame (the pool's flush) comes before the slots take their pieces.
  auto* manager = root->AddComponent<Tillwick::DecoHouse::ManagerDecorRoom>();

  GameObject* camera = GameObject::Create("Main Camera", root);
  camera->tag = "MainCamera";
  camera->AddComponent<platform::Camera>()->fieldOfView = 50;
  camera->AddComponent<platform::CameraBrain>()->defaultBlend = 0.8f;
  // Closed panel: the whole house fills the screen. Open panel: the house sits above the list.
  GameObject* close = View("CamClose", root, {0, 36, -15}, 68, 50, true);
  GameObject* open = View("CamOpen", root, {0, 52, -34}, 66, 50, false);
  camera->transform().localPosition = close->transform().localPosition;
  camera->transform().localRotation = close->transform().localRotation;
  manager->camOpen = platform::Handle<GameObject>(open);
  manager->camClose = platform::Handle<GameObject>(close);

  GameObject* house = GameObject::Create("House", root);
  BuildShell(house);
  for (const RoomPlace& place : kRooms) BuildRoom(house, place, data);
}
