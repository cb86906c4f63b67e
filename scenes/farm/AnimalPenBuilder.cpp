// Animal pens from the layout: a fenced square with its animals, a growth ring and the product spot.
#include <cmath>
#include <cstdlib>
#include <string>

#include "farm/AnimalAutoMove.h"
#include "farm/AnimalController.h"
#include "farm/AnimalIdle.h"
#include "platform/Look.h"
#include "platform/WorldLabel.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "scenes/farm/FarmBuild.h"
#include "scenes/farm/FarmShapes.h"

using platform::Color;
using platform::GameObject;
using platform::ShapeKind;
using platform::Vector3;

namespace {

constexpr unsigned kWood = 0xC68642;
constexpr unsigned kDarkWood = 0x9A6532;

using FarmShapes::Part;

constexpr float kGateHalfWidth = 1.1f;

// Posts and two rails along one side, with a solid box the farmer and the animals stay behind.
void FenceSide(FarmBuildContext& context, GameObject* pen, const std::string& name, Vector3 from, Vector3 to) {
  GameObject* side = GameObject::Create(name, pen);
  const Vector3 middle = (from + to) * 0.5f;
  const Vector3 along = to - from;
  const float length = glm::length(along);
  const bool alongX = std::abs(along.x) > std::abs(along.z);
  side->transform().localPosition = middle;
  const int posts = std::max(2, static_cast<int>(std::round(length / 1.75f)) + 1);
  for (int i = 0; i < posts; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(posts - 1) - 0.5f;
    Part("Post", side, ShapeKind::Cylinder, kDarkWood, along * t + Vector3(0, 0.6f, 0), {0.22f, 1.2f, 0.22f}, true);
  }
  const Vector3 railScale = alongX ? Vector3(length, 0.12f, 0.08f) : Vector3(0.08f, 0.12f, length);
  // Long rails would throw one big shadow disc over the pen; the posts shade the ground enough.
  for (float height : {0.45f, 0.95f}) {
    Part("Rail", side, ShapeKind::Box, kWood, {0, height, 0}, railScale, false);
  }
  const Vector3 solid = alongX ? Vector3(length + 0.3f, 1.2f, 0.3f) : Vector3(0.3f, 1.2f, length + 0.3f);
  auto* box = side->AddComponent<platform::BoxCollider>();
  box->size = solid;
  box->center = {0, 0.6f, 0};
  context.obstacles.push_back({pen->transform().localPosition + middle + Vector3(0, 0.6f, 0), solid, 0});
}

void Legs(GameObject* animal, unsigned colour, float spreadX, float spreadZ, float height, float width) {
  for (float x : {-spreadX, spreadX}) {
    for (float z : {-spreadZ, spreadZ}) {
      Part("Leg", animal, ShapeKind::Cylinder, colour, {x, height * 0.5f, z}, {width, height, width}, true);
    }
  }
}

// Faces +z; the origin stands on the ground.
void AnimalLook(GameObject* animal, const std::string& kind) {
  if (kind == "hen") {
    Part("Body", animal, ShapeKind::Sphere, 0xFFFFFF, {0, 0.5f, 0}, {0.6f, 0.55f, 0.75f}, true);
    Part("Tail", animal, ShapeKind::Box, 0xF2F2F2, {0, 0.72f, -0.36f}, {0.12f, 0.3f, 0.18f}, true, {-20, 0, 0});
    Part("Head", animal, ShapeKind::Sphere, 0xFFFFFF, {0, 0.92f, 0.3f}, {0.36f, 0.36f, 0.36f}, true);
    Part("Comb", animal, ShapeKind::Box, 0xD9534F, {0, 1.12f, 0.3f}, {0.07f, 0.14f, 0.2f}, true);
    Part("Beak", animal, ShapeKind::Cone, 0xF0AD4E, {0, 0.9f, 0.5f}, {0.12f, 0.16f, 0.12f}, true, {90, 0, 0});
    for (float x : {-0.12f, 0.12f})
      Part("Leg", animal, ShapeKind::Cylinder, 0xF0AD4E, {x, 0.12f, 0}, {0.06f, 0.25f, 0.06f}, true);
  } else if (kind == "cow") {
    Part("Body", animal, ShapeKind::Capsule, 0xFFFFFF, {0, 1.0f, 0}, {0.95f, 0.8f, 0.9f}, true, {90, 0, 0});
    Part("Spot", animal, ShapeKind::Sphere, 0x2B2B2B, {0.4f, 1.15f, 0.2f}, {0.25f, 0.4f, 0.5f}, true);
    Part("Spot", animal, ShapeKind::Sphere, 0x2B2B2B, {-0.38f, 0.95f, -0.35f}, {0.3f, 0.35f, 0.45f}, true);
    Part("Head", animal, ShapeKind::RoundedBox, 0xFFFFFF, {0, 1.35f, 0.98f}, {0.5f, 0.5f, 0.55f}, true);
    Part("Nose", animal, ShapeKind::RoundedBox, 0xF4A7B9, {0, 1.22f, 1.26f}, {0.42f, 0.24f, 0.12f}, true);
    for (float x : {-0.2f, 0.2f})
      Part("Horn", animal, ShapeKind::Cone, 0xE8DCC0, {x, 1.7f, 0.95f}, {0.1f, 0.22f, 0.1f}, true);
    Legs(animal, 0xEDEDED, 0.3f, 0.55f, 0.62f, 0.18f);
  } else {
    Part("Body", animal, ShapeKind::Sphere, 0xF4A7B9, {0, 0.6f, 0}, {0.95f, 0.8f, 1.25f}, true);
    Part("Head", animal, ShapeKind::Sphere, 0xF4A7B9, {0, 0.78f, 0.68f}, {0.55f, 0.52f, 0.5f}, true);
    Part("Snout", animal, ShapeKind::Cylinder, 0xE0879D, {0, 0.72f, 0.94f}, {0.24f, 0.1f, 0.24f}, true, {90, 0, 0});
    for (float x : {-0.16f, 0.16f})
      Part("Ear", animal, ShapeKind::Cone, 0xE0879D, {x, 1.05f, 0.62f}, {0.14f, 0.16f, 0.1f}, true);
    Legs(animal, 0xE0879D, 0.28f, 0.4f, 0.3f, 0.16f);
  }
}

unsigned FloorColour(const std::string& kind) {
  if (kind == "hen") return 0xE8D28A;  // straw
  if (kind == "cow") return 0x8CCB6A;  // meadow
  return 0xA0704A;                     // mud
}

}  // namespace

void BuildAnimalPens(FarmBuildContext& context) {
  const int products = static_cast<int>(context.data.dataProduct.listProduct.size());
  for (const LayoutEntry& entry : context.layout.Entries("AnimalPen")) {
    const std::string name = entry.String("name");
    const Vector3 position = entry.Position();
    const float size = entry.Float("size", 6, 16, 8);
    const int idFood = entry.Int("idFood", 0, products - 1, 0);
    const int foodNeed = entry.Int("foodNeed", 1, 100, 3);
    const int idProduct = entry.Int("idProduct", 0, products - 1, 0);
    const int animals = entry.Int("animals", 1, 8, 2);
    const std::string kind = entry.String("animal");
    if (kind != "hen" && kind != "cow" && kind != "pig") entry.Problem("animal", "must be \"hen\", \"cow\" or \"pig\"");

    GameObject* pen = GameObject::Create(name, context.root);
    pen->transform().localPosition = position;
    const float half = size * 0.5f;
    Part("Floor", pen, ShapeKind::Plane, FloorColour(kind), {0, 0.02f, 0}, {size, 1, size}, false);
    FenceSide(context, pen, "Fence back", {-half, 0, half}, {half, 0, half});
    // The front has a gate opening: a farmer who bought the pen while standing on its plot
    // walks out of it, and in again to the trough.
    FenceSide(context, pen, "Fence front left", {-half, 0, -half}, {-kGateHalfWidth, 0, -half});
    FenceSide(context, pen, "Fence front right", {kGateHalfWidth, 0, -half}, {half, 0, -half});
    FenceSide(context, pen, "Fence left", {-half, 0, -half}, {-half, 0, half});
    FenceSide(context, pen, "Fence right", {half, 0, -half}, {half, 0, half});
    Part("Trough", pen, ShapeKind::Box, kDarkWood, {half - 1.2f, 0.2f, half - 0.6f}, {1.6f, 0.4f, 0.5f}, true);
    Part("Feed", pen, ShapeKind::Box, 0xE8C547, {half - 1.2f, 0.41f, half - 0.6f}, {1.4f, 0.04f, 0.36f}, true);

    // The farmer standing at the fence is in the pen.
    auto* zone = pen->AddComponent<platform::BoxCollider>();
    zone->isTrigger = true;
    zone->size = {size + 3, 3, size + 3};
    zone->center = {0, 1.5f, 0};

    GameObject* productSpot = GameObject::Create("Products", pen);
    productSpot->transform().localPosition = {0, 0.02f, 0};

    GameObject* timer = GameObject::Create("Timer", pen);
    auto* ring = timer->AddComponent<platform::WorldLabel>();
    ring->offset = {0, 3.2f, 0};
    ring->ringFill = 0;
    ring->fontSize = 30;
    timer->SetActive(false);

    auto* controller = pen->AddComponent<AnimalController>();
    controller->idFood = idFood;
    controller->foodNeed = foodNeed;
    controller->idProduct = idProduct;
    controller->iconHarvest = context.data.dataProduct.listProduct[static_cast<size_t>(idProduct)].icon;
    controller->objTimer = platform::Handle<GameObject>(timer);
    controller->imgTime = platform::Handle<platform::WorldLabel>(ring);
    controller->posProduct = platform::Handle<platform::Transform>(&productSpot->transform());
    controller->collider = platform::Handle<platform::Collider>(zone);

    for (int i = 0; i < animals; ++i) {
      GameObject* animal = GameObject::Create(kind.empty() ? "Animal" : kind, pen);
      const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(animals) + 0.6f;
      animal->transform().localPosition = {std::cos(angle) * size * 0.22f, 0, std::sin(angle) * size * 0.22f};
      animal->transform().SetLocalEulerAngles({0, angle * 57.29578f, 0});
      // The body sits on a node of its own that its idle life tips and lowers.
      GameObject* pose = GameObject::Create("Pose", animal);
      AnimalLook(pose, kind);
      GameObject* sleep = GameObject::Create("Sleep", animal);
      auto* zzz = sleep->AddComponent<platform::WorldLabel>();
      zzz->offset = {0, kind == "cow" ? 2.2f : 1.5f, 0};
      zzz->text = "Zzz";
      zzz->fontSize = 28;
      zzz->color = Color::FromHex(0xBFE6FF);
      sleep->SetActive(false);
      auto* agent = animal->AddComponent<platform::NavMeshAgent>();
      agent->speed = kind == "hen" ? 1.4f : 1.0f;
      agent->radius = kind == "cow" ? 0.6f : 0.4f;
      agent->height = kind == "cow" ? 1.8f : 1.0f;
      agent->angularSpeed = 240;
      auto* mover = animal->AddComponent<AnimalAutoMove>();
      mover->agent = platform::Handle<platform::NavMeshAgent>(agent);
      mover->fxSleep = platform::Handle<GameObject>(sleep);
      mover->areaCenter = position;
      mover->areaHalfSize = {half - 0.8f, half - 0.8f};
      mover->walkSpeed = agent->speed;
      auto* idle = animal->AddComponent<AnimalIdle>();
      idle->mover = mover;
      idle->pose = platform::Handle<platform::Transform>(&pose->transform());
      idle->lieDepth = kind == "cow" ? 0.45f : kind == "hen" ? 0.18f : 0.28f;
      idle->peckAngle = kind == "hen" ? 35.0f : 14.0f;
      controller->listAnimal.emplace_back(animal);
    }

    context.Remember(name, pen);
    BuildUnlockPlot(context, entry, pen, 2);
  }
}
