// Locked plots in front of facilities: a dashed square with a sign that shows the price or the
// level, a trigger zone to stand on, and the UnlockItem that pays for it.
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/GameManager.h"
#include "core/PlayerPrefSave.h"
#include "farm/UnlockItem.h"
#include "platform/Look.h"
#include "platform/WorldLabel.h"
#include "platform/physics/BoxCollider.h"
#include "scenes/farm/FarmBuild.h"
#include "scenes/layout/ContentRefs.h"
#include "scenes/farm/FarmShapes.h"

using platform::Color;
using platform::GameObject;
using platform::Look;
using platform::ShapeKind;
using platform::Vector2;
using platform::Vector3;

namespace {

constexpr float kDefaultSide = 6;
constexpr float kDash = 0.6f;
constexpr float kDashPitch = 1.0f;

using FarmShapes::Part;

// The ground the facility's shapes cover around its origin, plus a margin; a square of the
// default side when it has none.
Vector2 FootprintOf(GameObject* facility) {
  if (!facility) return {kDefaultSide, kDefaultSide};
  const Vector3 origin = facility->transform().position();
  float halfX = 0, halfZ = 0;
  for (Look* look : facility->GetComponentsInChildren<Look>(true)) {
    const platform::Transform& part = look->transform();
    const Vector3 at = part.position() - origin;
    const Vector3 size = part.lossyScale();
    halfX = std::max(halfX, std::abs(at.x) + std::abs(size.x) * 0.5f);
    halfZ = std::max(halfZ, std::abs(at.z) + std::abs(size.z) * 0.5f);
  }
  if (halfX <= 0 || halfZ <= 0) return {kDefaultSide, kDefaultSide};
  const auto side = [](float half) { return std::clamp(half * 2 + 1.0f, 3.0f, 16.0f); };
  return {side(halfX), side(halfZ)};
}

// One side of the dashed square, from `from` along `along` for `length`.
void DashedEdge(GameObject* frame, Vector3 from, Vector3 along, float length) {
  const int dashes = std::max(2, static_cast<int>(std::round(length / kDashPitch)));
  const float pitch = length / static_cast<float>(dashes);
  const bool alongX = std::abs(along.x) > 0.5f;
  for (int i = 0; i < dashes; ++i) {
    const Vector3 at = from + along * (pitch * (static_cast<float>(i) + 0.5f));
    const Vector3 scale = alongX ? Vector3(kDash, 0.06f, 0.18f) : Vector3(0.18f, 0.06f, kDash);
    Part("Dash", frame, ShapeKind::Box, 0xFFF6E3, at + Vector3(0, 0.04f, 0), scale, false);
  }
}

platform::WorldLabel* SignLabel(const std::string& name, GameObject* sign, float height, float fontSize) {
  GameObject* holder = GameObject::Create(name, sign);
  auto* label = holder->AddComponent<platform::WorldLabel>();
  label->offset = {0, height, 0};
  label->fontSize = fontSize;
  label->color = Color(1, 1, 1, 1);
  label->bubbleColor = Color::FromHex(0x6B4423, 0.75f);
  return label;
}

}  // namespace

GameObject* BuildUnlockPlot(FarmBuildContext& context, const LayoutEntry& entry, GameObject* facility, int typeUnlock) {
  if (!entry.Has("unlock")) return nullptr;
  const LayoutEntry unlock = entry.Child("unlock");
  const float price = unlock.Float("price", 0, 1e12);
  const int levelUnlock = unlock.Int("levelUnlock", 1, 10000, 1);
  const bool isTut = unlock.Bool("isTut", false);
  const std::string name = entry.name();
  Vector2 footprint = FootprintOf(facility);
  if (unlock.Has("size")) {
    const Vector3 size = unlock.Position("size");
    footprint = {std::max(1.0f, size.x), std::max(1.0f, size.z)};
  }
  Vector3 at = facility ? facility->transform().position() : entry.Position();
  at.y = 0;

  GameObject* plot = GameObject::Create(name, context.root);
  // Woken only once every part and setting is in place.
  plot->SetActive(false);
  plot->transform().SetPosition(at);
  const float halfX = footprint.x * 0.5f, halfZ = footprint.y * 0.5f;

  // Child 0: the lock sign (dashed square and signboard, then the price and level texts).
  GameObject* sign = GameObject::Create("Lock", plot);
  GameObject* frame = GameObject::Create("Frame", sign);
  DashedEdge(frame, {-halfX, 0, -halfZ}, {1, 0, 0}, footprint.x);
  DashedEdge(frame, {-halfX, 0, halfZ}, {1, 0, 0}, footprint.x);
  DashedEdge(frame, {-halfX, 0, -halfZ}, {0, 0, 1}, footprint.y);
  DashedEdge(frame, {halfX, 0, -halfZ}, {0, 0, 1}, footprint.y);
  Part("Post", frame, ShapeKind::Box, 0x8B5A2B, {0, 0.7f, 0}, {0.16f, 1.4f, 0.16f}, true);
  Part("Board", frame, ShapeKind::RoundedBox, 0xC68642, {0, 1.45f, -0.1f}, {1.7f, 0.9f, 0.14f}, true);
  Part("Coin", frame, ShapeKind::Cylinder, 0xF5C542, {-0.55f, 1.45f, -0.2f}, {0.42f, 0.06f, 0.42f}, false, {90, 0, 0});
  platform::WorldLabel* priceText = SignLabel("Price", sign, 2.3f, 54);
  priceText->color = Color::FromHex(0xFFE27A);
  SignLabel("Level", sign, 2.3f, 40);

  // Child 1: where the unlock burst goes off.
  GameObject* burst = GameObject::Create("FxPoint", plot);
  burst->transform().localPosition = {0, 0.5f, 0};

  // Bare soil that is there until the facility is bought.
  GameObject* soil = Part("LockedGround", plot, ShapeKind::Plane, 0xB08A5A, {0, 0.015f, 0},
                          {footprint.x - 0.3f, 1, footprint.y - 0.3f}, false);
  soil->GetComponent<Look>()->opacity = 0.35f;

  auto* zone = plot->AddComponent<platform::BoxCollider>();
  zone->isTrigger = true;
  zone->size = {footprint.x, 2, footprint.y};
  zone->center = {0, 1, 0};

  // The facility stays asleep until bought: hidden before it first wakes.
  if (facility && !isTut && !PlayerPrefSave::CheckUnlockItem(name)) facility->SetActive(false);

  auto* item = plot->AddComponent<UnlockItem>();
  item->typeUnlock = static_cast<TypeUnlock>(std::clamp(typeUnlock, 0, 3));
  item->price = price;
  item->levelUnlock = levelUnlock;
  item->isTut = isTut;
  item->objUnlock = platform::Handle<GameObject>(facility);
  item->objLock = platform::Handle<GameObject>(sign);
  item->listLockFollow = {platform::Handle<GameObject>(soil)};
  context.Remember("UnlockItem" + name, plot);
  if (context.gameManager && !isTut) {
    GoalPlace goal{name, 0, "", price, levelUnlock, platform::Handle<platform::Transform>(&plot->transform())};
    const int idProduct = ProductFieldOrNone(entry, "idProduct", context.data);
    const auto& products = context.data.dataProduct.listProduct;
    if (idProduct >= 0 && idProduct < static_cast<int>(products.size())) {
      goal.idName = products[static_cast<size_t>(idProduct)].idLanguage;
      goal.icon = products[static_cast<size_t>(idProduct)].icon;
    }
    if (entry.Has("nameText")) goal.idName = entry.Int("nameText", 0, 1 << 20, goal.idName);
    context.gameManager->goalPlaces.push_back(std::move(goal));
  }
  plot->SetActive(true);
  return plot;
}
