// Animal pens from the layout: a fenced square with its animals (their kind from animals.json), a
// growth ring and the product spot.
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
#include "scenes/layout/ContentRefs.h"

using platform::Color;
using platform::GameObject;
using platform::ShapeKind;
using platform::Vector3;

namespace {

// Turns the layout's "AnimalPen" entries into finished pens under the context's root. The entry's
// values are read first, then the fence, trough, trigger zone, product spot and hidden timer are
// built as children of the pen. These are handed to the pen's AnimalController, and the animals
// that follow are added to its list. Each animal links an agent, a mover and an idle component on
// one object. Fence sides also go into context.obstacles in the pen's parent space, so the pen
// must be positioned before its fence is built.
constexpr unsigned kWood = 0xC68642;
constexpr unsigned kDarkWood = 0x9A6532;

using FarmShapes::Part;

// Half the gate opening, measured to the ends of the two front fence sides. Their solid boxes
// reach 0.15 further in, which leaves 1.9 of the 2.2 free to walk through.
constexpr float kGateHalfWidth = 1.1f;

// Posts and two rails along one side, with a solid box the farmer and the animals stay behind.
void FenceSide(FarmBuildContext& context, GameObject* pen, const std::string& name, Vector3 from, Vector3 to) {
  GameObject* side = GameObject::Create(name, pen);
  const Vector3 middle = (from + to) * 0.5f;
  const Vector3 along = to - from;
  const float length = glm::length(along);
  const bool alongX = std::abs(along.x) > std::abs(along.z);
  side->transform().localPosition = middle;
  // Posts stand about 1.75 apart, with one at each end. A side of 8 gives round(4.57) + 1 = 6
  // posts, 1.6 apart; a front piece of 2.9 gives 3. The minimum of 2 also keeps the divisor below
  // from being zero.
  const int posts = std::max(2, static_cast<int>(std::round(length / 1.75f)) + 1);
  for (int i = 0; i < posts; ++i) {
    // Runs from -0.5 at the first post to 0.5 at the last, since the side's origin is its middle.
    const float t = static_cast<float>(i) / static_cast<float>(posts - 1) - 0.5f;
    Part("Post", side, ShapeKind::Cylinder, kDarkWood, along * t + Vector3(0, 0.6f, 0), {0.22f, 1.2f, 0.22f}, true);
  }
  const Vector3 railScale = alongX ? Vector3(length, 0.12f, 0.08f) : Vector3(0.08f, 0.12f, length);
  // Long rails would throw one big shadow disc over the pen; the posts shade the ground enough.
  for (float height : {0.45f, 0.95f}) {
    Part("Rail", side, ShapeKind::Box, kWood, {0, height, 0}, railScale, false);
  }
  // The extra 0.3 in length carries the box 0.15 past both ends, so the boxes of two sides that
  // meet at a corner overlap and leave no gap.
  const Vector3 solid = alongX ? Vector3(length + 0.3f, 1.2f, 0.3f) : Vector3(0.3f, 1.2f, length + 0.3f);
  auto* box = side->AddComponent<platform::BoxCollider>();
  box->size = solid;
  box->center = {0, 0.6f, 0};
  // The same box as the collider, but moved by the pen's position because obstacles are not
  // relative to the pen. A pen that is positioned later would leave its obstacles behind.
  context.obstacles.push_back({pen->transform().localPosition + middle + Vector3(0, 0.6f, 0), solid, 0});
}

// Joins the known kinds with commas for the problem message, so whoever edits the layout sees the
// valid choices.
std::string KindNames(const GameData& data) {
  std::string names;
  for (const AnimalKind& kind : data.animalKinds) names += (names.empty() ? "" : ", ") + kind.name;
  return names;
}

}  // namespace

void BuildAnimalPens(FarmBuildContext& context) {
  for (const LayoutEntry& entry : context.layout.Entries("AnimalPen")) {
    const std::string name = entry.String("name");
    const Vector3 position = entry.Position();
    const float size = entry.Float("size", 6, 16, 8);
    const int idFood = ProductField(entry, "idFood", context.data);
    const int foodNeed = entry.Int("foodNeed", 1, 100, 3);
    const int idProduct = ProductField(entry, "idProduct", context.data);
    const int animals = entry.Int("animals", 1, 8, 2);
    const std::string kindName = entry.String("animal");
    const AnimalKind* found = context.data.FindAnimalKind(kindName);
    if (!found && !kindName.empty())
      entry.Problem("animal", "\"" + kindName + "\" is not an animal; use one of " + KindNames(context.data));
    // A pen of an unknown kind is still built whole, so the check goes on to the other entries.
    static const AnimalKind kNoKind;
    // Refers to the kind in the game data, or to the static one, without copying it.
    const AnimalKind& kind = found ? *found : kNoKind;

    GameObject* pen = GameObject::Create(name, context.root);
    pen->transform().localPosition = position;
    const float half = size * 0.5f;
    Part("Floor", pen, ShapeKind::Plane, kind.floor, {0, 0.02f, 0}, {size, 1, size}, false);
    FenceSide(context, pen, "Fence back", {-half, 0, half}, {half, 0, half});
    // The front has a gate opening: a farmer who bought the pen while standing on its plot
    // walks out of it, and in again to the trough.
    FenceSide(context, pen, "Fence front left", {-half, 0, -half}, {-kGateHalfWidth, 0, -half});
    FenceSide(context, pen, "Fence front right", {kGateHalfWidth, 0, -half}, {half, 0, -half});
    FenceSide(context, pen, "Fence left", {-half, 0, -half}, {-half, 0, half});
    FenceSide(context, pen, "Fence right", {half, 0, -half}, {half, 0, half});
    Part("Trough", pen, ShapeKind::Box, kDarkWood, {half - 1.2f, 0.2f, half - 0.6f}, {1.6f, 0.4f, 0.5f}, true);
    // The feed is centred at 0.41 and 0.04 thick, so it shows 0.03 above the trough's top at 0.4.
    Part("Feed", pen, ShapeKind::Box, 0xE8C547, {half - 1.2f, 0.41f, half - 0.6f}, {1.4f, 0.04f, 0.36f}, true);

    // The farmer standing at the fence is in the pen.
    auto* zone = pen->AddComponent<platform::BoxCollider>();
    zone->isTrigger = true;
    // Reaches 1.5 past the fence line on every side: a pen of size 8 gets a zone 11 wide. As a
    // trigger it does not block the way, unlike the fence boxes.
    zone->size = {size + 3, 3, size + 3};
    zone->center = {0, 1.5f, 0};

    GameObject* productSpot = GameObject::Create("Products", pen);
    productSpot->transform().localPosition = {0, 0.02f, 0};

    GameObject* timer = GameObject::Create("Timer", pen);
    auto* ring = timer->AddComponent<platform::WorldLabel>();
    ring->offset = {0, 3.2f, 0};
    ring->ringFill = 0;
    ring->fontSize = 30;
    // Starts hidden with an empty ring; the controller below receives both the object and its
    // label.
    timer->SetActive(false);

    auto* controller = pen->AddComponent<AnimalController>();
    controller->idFood = idFood;
    controller->foodNeed = foodNeed;
    controller->idProduct = idProduct;
    controller->penSounds = kind.sounds;
    controller->iconHarvest = context.data.dataProduct.listProduct[static_cast<size_t>(idProduct)].icon;
    controller->objTimer = platform::Handle<GameObject>(timer);
    controller->imgTime = platform::Handle<platform::WorldLabel>(ring);
    controller->posProduct = platform::Handle<platform::Transform>(&productSpot->transform());
    controller->collider = platform::Handle<platform::Collider>(zone);

    for (int i = 0; i < animals; ++i) {
      GameObject* animal = GameObject::Create(kind.name.empty() ? "Animal" : kind.name, pen);
      // Spreads the animals evenly on a circle, turned by 0.6 radians. Two animals stand at 0.6
      // and 3.74, opposite each other; with size 8 the radius is 1.76, so the first is near (1.45,
      // 0.99).
      const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(animals) + 0.6f;
      animal->transform().localPosition = {std::cos(angle) * size * 0.22f, 0, std::sin(angle) * size * 0.22f};
      // Turns the angle from radians into degrees, so each animal starts with its own heading,
      // 34.4 degrees for the first.
      animal->transform().SetLocalEulerAngles({0, angle * 57.29578f, 0});
      // The body sits on a node of its own that its idle life tips and lowers.
      GameObject* pose = GameObject::Create("Pose", animal);
      FarmShapes::Parts(pose, kind.parts);
      GameObject* sleep = GameObject::Create("Sleep", animal);
      auto* zzz = sleep->AddComponent<platform::WorldLabel>();
      zzz->offset = {0, kind.labelHeight, 0};
      zzz->text = "Zzz";
      zzz->fontSize = 28;
      zzz->color = Color::FromHex(0xBFE6FF);
      sleep->SetActive(false);
      auto* agent = animal->AddComponent<platform::NavMeshAgent>();
      agent->speed = kind.speed;
      agent->radius = kind.radius;
      agent->height = kind.height;
      agent->angularSpeed = 240;
      auto* mover = animal->AddComponent<AnimalAutoMove>();
      mover->agent = platform::Handle<platform::NavMeshAgent>(agent);
      mover->fxSleep = platform::Handle<GameObject>(sleep);
      // The area is centred on the pen's layout position, not on the pen's local origin, in the
      // same space as the obstacles.
      mover->areaCenter = position;
      // Keeps 0.8 clear of the fence line: size 8 gives 3.2 to each side of the centre.
      mover->areaHalfSize = {half - 0.8f, half - 0.8f};
      // Copied from the agent, so the agent's speed must be set before this.
      mover->walkSpeed = agent->speed;
      auto* idle = animal->AddComponent<AnimalIdle>();
      idle->mover = mover;
      // Only the pose node goes to the idle component; the animal's own transform, which the agent
      // sits on, stays apart from it.
      idle->pose = platform::Handle<platform::Transform>(&pose->transform());
      idle->lieDepth = kind.lieDepth;
      idle->peckAngle = kind.peckAngle;
      controller->listAnimal.emplace_back(animal);
    }

    context.Remember(name, pen);
    // Comes last, so the unlock plot is given a pen that already has its controller and animals.
    BuildUnlockPlot(context, entry, pen, 2);
  }
}
