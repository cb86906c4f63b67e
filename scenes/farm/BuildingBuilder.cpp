// The farm's buildings and places: the main house, the storage house, the order house, the map
// chest's place, and the customers' spawn points and waiting spots.
#include <cmath>

#include "core/GameManager.h"
#include "core/LanguageManager.h"
#include "farm/StorageHouse.h"
#include "platform/Look.h"
#include "platform/WorldLabel.h"
#include "platform/physics/BoxCollider.h"
#include "presentation/anim/CircleArea.h"
#include "progression/MainHouse.h"
#include "progression/OderHouse.h"
#include "scenes/farm/FarmBuild.h"
#include "scenes/farm/FarmShapes.h"

using platform::Color;
using platform::GameObject;
using platform::Handle;
using platform::Look;
using platform::ShapeKind;
using platform::Vector3;

namespace {

constexpr float kRoofPitch = 35;  // degrees

using FarmShapes::Part;

struct HouseStyle {
  float width = 8, depth = 6, wallHeight = 3.5f;
  unsigned wall = 0xF3E2C3, roof = 0xD9534F, trim = 0x8B5A2B;
};

// Walls, a pitched roof whose ridge runs left to right, a door and windows facing south (-z),
// where the camera and the farm are. Returns the body, which carries the solid collider.
GameObject* House(GameObject* root, const HouseStyle& style) {
  const float w = style.width, d = style.depth, h = style.wallHeight;
  GameObject* body = Part("Body", root, ShapeKind::Box, style.wall, {0, h * 0.5f, 0}, {w, h, d}, true);
  auto* solid = body->AddComponent<platform::BoxCollider>();
  solid->size = {1, 1, 1};  // the body's scale sizes it

  const float eave = d * 0.5f + 0.35f;
  const float rise = std::tan(glm::radians(kRoofPitch)) * eave;
  const float slab = eave / std::cos(glm::radians(kRoofPitch));
  for (int side : {-1, 1}) {
    Part("Roof", root, ShapeKind::Box, style.roof, {0, h + rise * 0.5f, side * eave * 0.5f},
         {w + 0.7f, 0.22f, slab + 0.1f}, true, {side * kRoofPitch, 0, 0});
  }
  // The gables: a square beam turned on its edge fills the triangle under the roof.
  const float gable = rise * std::sqrt(2.0f);
  Part("Gable", root, ShapeKind::Box, style.wall, {0, h, 0}, {w - 0.05f, gable, gable}, false, {45, 0, 0});
  Part("Ridge", root, ShapeKind::Cylinder, style.trim, {0, h + rise + 0.05f, 0}, {0.25f, w + 0.8f, 0.25f}, true,
       {0, 0, 90});

  const float front = -d * 0.5f - 0.06f;
  Part("Door", root, ShapeKind::RoundedBox, style.trim, {0, 1.1f, front}, {1.5f, 2.2f, 0.14f}, true);
  Part("Step", root, ShapeKind::Box, 0xB0A89A, {0, 0.08f, front - 0.5f}, {2.2f, 0.16f, 1.0f}, false);
  for (int side : {-1, 1}) {
    const float x = side * w * 0.3f;
    Part("Window", root, ShapeKind::Box, 0xBFE6FF, {x, h * 0.58f, front}, {1.1f, 1.0f, 0.12f}, false);
    Part("Sill", root, ShapeKind::Box, style.trim, {x, h * 0.58f - 0.58f, front - 0.05f}, {1.3f, 0.14f, 0.2f}, false);
  }
  return body;
}

// A white ring over the circle that lights up while the farmer stands in the zone.
void GlowWhileInside(GameObject* zoneOwner, GameObject* circle, float innerRadius) {
  GameObject* glow = Part("Glow", circle, ShapeKind::Ring, 0xFFFFFF, {0, 0.01f, 0}, {1, 1, 1}, false);
  Look* look = glow->GetComponent<Look>();
  look->innerRadius = innerRadius;
  look->opacity = 0;
  zoneOwner->AddComponent<CircleArea>()->objCircle = platform::Handle<Look>(look);
}

// The glowing ring in front of the door and the trigger zone around it.
GameObject* DoorRing(GameObject* root, float depth) {
  const float z = -depth * 0.5f - 1.9f;
  GameObject* circle = Part("Circle", root, ShapeKind::Ring, 0xFFE27A, {0, 0.04f, z}, {2.8f, 1, 2.8f}, false);
  Look* look = circle->GetComponent<Look>();
  look->innerRadius = 0.36f;
  look->opacity = 0.85f;
  auto* zone = root->AddComponent<platform::BoxCollider>();
  zone->isTrigger = true;
  zone->center = {0, 1, z};
  zone->size = {3, 2, 2.8f};
  GlowWhileInside(root, circle, 0.36f);
  return circle;
}

GameObject* Place(FarmBuildContext& context, const LayoutEntry& entry) {
  GameObject* root = GameObject::Create(entry.name(), context.root);
  // Woken by BuildBuildings once its parts and settings are in place.
  root->SetActive(false);
  root->transform().localPosition = entry.Position();
  context.Remember(entry.name(), root);
  return root;
}

void Obstacle(FarmBuildContext& context, GameObject* root, const HouseStyle& style) {
  const Vector3 at = root->transform().position();
  context.obstacles.push_back({{at.x, style.wallHeight * 0.5f, at.z}, {style.width, style.wallHeight, style.depth}, 0});
}

void BuildMainHouse(FarmBuildContext& context, const LayoutEntry& entry) {
  GameObject* root = Place(context, entry);
  HouseStyle style;
  style.width = 9;
  style.depth = 7;
  style.wallHeight = 3.8f;
  House(root, style);
  Part("Chimney", root, ShapeKind::Box, 0xA0522D, {2.6f, 5.6f, 1.2f}, {0.8f, 2.0f, 0.8f}, true);
  Part("Porch", root, ShapeKind::Box, 0xC68642, {0, 3.0f, -4.1f}, {3.4f, 0.15f, 1.4f}, true);
  for (int side : {-1, 1})
    Part("Pillar", root, ShapeKind::Cylinder, 0xC68642, {side * 1.5f, 1.5f, -4.6f}, {0.2f, 3, 0.2f}, true);
  Part("Bush", root, ShapeKind::Sphere, 0x4E9A3A, {-3.6f, 0.5f, -4.0f}, {1.2f, 1.0f, 1.1f}, true);
  Part("Bush", root, ShapeKind::Sphere, 0x4E9A3A, {3.6f, 0.5f, -4.0f}, {1.1f, 0.9f, 1.2f}, true);
  GameObject* circle = DoorRing(root, style.depth + 2.2f);
  circle->SetActive(false);
  auto* house = root->AddComponent<MainHouse>();
  house->objCircle = Handle<GameObject>(circle);
  Obstacle(context, root, style);
}

void BuildStorageHouse(FarmBuildContext& context, const LayoutEntry& entry) {
  GameObject* root = Place(context, entry);
  HouseStyle style;
  style.width = 7;
  style.depth = 6;
  style.wallHeight = 4;
  style.wall = 0xC68642;
  style.roof = 0xD9534F;
  style.trim = 0x6B4423;
  House(root, style);
  // Barn doors with a white cross.
  const float front = -style.depth * 0.5f - 0.14f;
  Part("BarnDoor", root, ShapeKind::Box, 0xA0522D, {0, 1.4f, front}, {2.6f, 2.8f, 0.1f}, false);
  for (int side : {-1, 1}) {
    Part("Brace", root, ShapeKind::Box, 0xFFF6E3, {0, 1.4f, front - 0.06f}, {0.18f, 3.6f, 0.06f}, false,
         {0, 0, side * 43.0f});
  }
  Part("Crate", root, ShapeKind::Box, 0xE3C98F, {-4.2f, 0.45f, -2.0f}, {0.9f, 0.9f, 0.9f}, true);
  Part("Crate", root, ShapeKind::Box, 0xE3C98F, {-4.3f, 1.3f, -2.0f}, {0.7f, 0.7f, 0.7f}, true);
  Part("Sack", root, ShapeKind::Capsule, 0xF3E2C3, {4.1f, 0.5f, -2.2f}, {0.7f, 0.5f, 0.7f}, true);
  GameObject* circle = DoorRing(root, style.depth);
  circle->SetActive(false);
  auto* storage = root->AddComponent<StorageHouse>();
  storage->objCircle = Handle<GameObject>(circle);
  Obstacle(context, root, style);
}

void BuildOderHouse(FarmBuildContext& context, const LayoutEntry& entry) {
  GameObject* root = Place(context, entry);
  HouseStyle style;
  style.width = 6.5f;
  style.depth = 5;
  style.wallHeight = 3.2f;
  style.wall = 0xF6E7C1;
  style.roof = 0x3E7CB1;
  House(root, style);
  // The notice board with its order sheets, left of the door.
  Part("BoardPost", root, ShapeKind::Box, 0x8B5A2B, {-2.2f, 0.9f, -3.4f}, {0.14f, 1.8f, 0.14f}, true);
  Part("Board", root, ShapeKind::Box, 0xC68642, {-2.2f, 1.7f, -3.45f}, {1.8f, 1.1f, 0.12f}, true);
  for (int i = 0; i < 3; ++i) {
    Part("Sheet", root, ShapeKind::Box, 0xFFFFFF, {-2.75f + i * 0.55f, 1.72f, -3.53f}, {0.4f, 0.55f, 0.03f}, false);
  }
  // The ring is the order board's to show once the tutorial reaches the first order.
  GameObject* circle = DoorRing(root, style.depth);
  circle->SetActive(false);
  // One order sheet per slot floats over the roof; its green dot says the order can be delivered.
  constexpr int kMarkers = 9;
  constexpr float kMarkerGap = 0.7f;
  auto* house = root->AddComponent<OderHouse>();
  for (int i = 0; i < kMarkers; ++i) {
    const float x = (static_cast<float>(i) - (kMarkers - 1) * 0.5f) * kMarkerGap;
    GameObject* marker =
        Part("OrderMarker", root, ShapeKind::RoundedBox, 0xFFF6E3, {x, 6.6f, -0.6f}, {0.5f, 0.62f, 0.08f}, false);
    GameObject* ready = Part("Ready", marker, ShapeKind::Sphere, 0x5CB85C, {0, 0, -0.6f}, {0.6f, 0.5f, 0.5f}, false);
    ready->SetActive(false);
    marker->SetActive(false);
    house->ItemOder.emplace_back(marker);
  }
  house->objCircle = Handle<GameObject>(circle);
  Obstacle(context, root, style);
}

// A sandy disc where a customer stands and waits.
void BuildCustomerSpot(FarmBuildContext& context, const LayoutEntry& entry) {
  GameObject* root = Place(context, entry);
  GameObject* disc = Part("Spot", root, ShapeKind::Cylinder, 0xE3C98F, {0, 0.02f, 0}, {1.6f, 0.04f, 1.6f}, false);
  disc->GetComponent<Look>()->segments = 20;
}

// Customers come from the edge of the farm: an empty point.
void BuildCustomerSpawn(FarmBuildContext& context, const LayoutEntry& entry) { Place(context, entry); }

// Where the treasure chest stands.
void BuildMapChest(FarmBuildContext& context, const LayoutEntry& entry) {
  BuildMapChestModel(context, Place(context, entry));
}

// A rope across the waiting spots with its level sign, shown until customers come (level 4).
void BuildCustomerGate(FarmBuildContext& context, const std::vector<LayoutEntry>& spots) {
  if (spots.empty() || !context.gameManager || context.gameManager->objUnlockLevel4) return;
  Vector3 low(1e9f), high(-1e9f);
  for (const LayoutEntry& spot : spots) {
    const Vector3 at = spot.Position();
    low = glm::min(low, at);
    high = glm::max(high, at);
  }
  GameObject* gate = GameObject::Create("CustomerGate", context.root);
  gate->transform().localPosition = {(low.x + high.x) * 0.5f, 0, low.z - 1.4f};
  const float span = high.x - low.x + 2.4f;
  for (int side : {-1, 1}) {
    Part("Post", gate, ShapeKind::Cylinder, 0x8B5A2B, {side * span * 0.5f, 0.55f, 0}, {0.18f, 1.1f, 0.18f}, true);
  }
  Part("Rope", gate, ShapeKind::Cylinder, 0xD9534F, {0, 0.9f, 0}, {0.08f, span, 0.08f}, false, {0, 0, 90});
  auto* label = gate->AddComponent<platform::WorldLabel>();
  label->offset = {0, 2.0f, 0};
  label->fontSize = 40;
  label->bubbleColor = Color::FromHex(0x6B4423, 0.75f);
  const std::string caption = LanguageManager::instance ? LanguageManager::instance->GetValueLanguage(33) : "";
  label->text = caption + " 4";
  context.gameManager->objUnlockLevel4 = Handle<GameObject>(gate);
}

}  // namespace

void BuildBuildings(FarmBuildContext& context) {
  const std::pair<const char*, void (*)(FarmBuildContext&, const LayoutEntry&)> kinds[] = {
      {"MainHouse", BuildMainHouse}, {"StorageHouse", BuildStorageHouse}, {"OderHouse", BuildOderHouse},
      {"MapChest", BuildMapChest},   {"CustomerSpot", BuildCustomerSpot}, {"CustomerSpawn", BuildCustomerSpawn}};
  for (const auto& [kind, build] : kinds) {
    for (const LayoutEntry& entry : context.layout.Entries(kind)) {
      build(context, entry);
      if (GameObject* built = context.Lookup(entry.name())) built->SetActive(true);
    }
  }
  BuildCustomerGate(context, context.layout.Entries("CustomerSpot"));
}
