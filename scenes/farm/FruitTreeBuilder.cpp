// Fruit trees from the layout: trunk, round crown and coloured fruits, the falling fruit template,
// the close-up view of the tapping game, the growth ring, and the lock of trees to be bought.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/PlayerPrefSave.h"
#include "farm/ProductModel.h"
#include "farm/TreeController.h"
#include "farm/TreeGrowUp.h"
#include "farm/accelerationFruit.h"
#include "platform/Look.h"
#include "platform/WorldLabel.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "scenes/farm/FarmBuild.h"
#include "scenes/farm/FarmShapes.h"
#include "scenes/layout/ContentRefs.h"

using platform::Color;
using platform::GameObject;
using platform::Look;
using platform::ShapeKind;
using platform::Vector3;

namespace {

constexpr unsigned kTrunk = 0x8B5A2B;
constexpr unsigned kCrown = 0x4E9F3D;
constexpr unsigned kCrownLight = 0x62B84A;
constexpr float kFruitScale = 0.48f;

using FarmShapes::Part;

Color FruitColor(const ItemProduct& product) { return ProductModel::ColourOf(product, Color::FromHex(0xD7263D)); }

// One falling fruit template per product, registered once for the whole run so that the pool
// keeps reusing the same copies.
const platform::Template& FallingFruit(int idProduct, Color color) {
  const std::string name = "FallingFruit_" + std::to_string(idProduct);
  if (const platform::Template* known = platform::Templates::Find(name)) return *known;
  return platform::Templates::Register(name, [color](GameObject* parent) {
    GameObject* fruit = GameObject::Create("FallingFruit", parent);
    fruit->transform().localScale = Vector3(kFruitScale);
    fruit->AddComponent<Look>(ShapeKind::Sphere, color);
    auto* body = fruit->AddComponent<platform::Rigidbody>();
    body->mass = 0.2f;
    body->drag = 0.05f;
    body->friction = 0.9f;
    fruit->AddComponent<platform::SphereCollider>()->radius = 0.5f;
    fruit->AddComponent<accelerationFruit>();
    return fruit;
  });
}

void BuildFruitTree(FarmBuildContext& context, const LayoutEntry& entry) {
  const auto& products = context.data.dataProduct.listProduct;
  const int idProduct = ProductField(entry, "idProduct", context.data);
  const int fruits = entry.Int("fruits", 1, 12, 5);
  if (products.empty()) return;
  const ItemProduct& product = products[static_cast<size_t>(idProduct)];
  const Color fruitColor = FruitColor(product);
  const Vector3 position = entry.Position();

  GameObject* tree = GameObject::Create(entry.name(), context.root);
  tree->transform().localPosition = position;

  GameObject* ring = Part("GroundRing", tree, ShapeKind::Ring, 0xFFF6E3, {0, 0.02f, 0}, {5.6f, 1, 5.6f}, false);
  ring->GetComponent<Look>()->innerRadius = 0.45f;
  ring->GetComponent<Look>()->opacity = 0.55f;

  // Everything above the ground shakes together; the fruits hang on the crown.
  GameObject* shake = GameObject::Create("Shake", tree);
  Part("Trunk", shake, ShapeKind::Cylinder, kTrunk, {0, 1.3f, 0}, {0.55f, 2.6f, 0.55f}, true);
  Part("Crown", shake, ShapeKind::Sphere, kCrown, {0, 3.6f, 0}, {3.2f, 2.8f, 3.2f}, true);
  Part("CrownTop", shake, ShapeKind::Sphere, kCrownLight, {0.5f, 4.6f, 0.3f}, {1.9f, 1.6f, 1.9f}, true);
  std::vector<platform::Handle<GameObject>> hanging;
  for (int i = 0; i < fruits; ++i) {
    // Just outside the crown, spread over the half that faces the camera (towards -z), in two rows.
    const float t = fruits > 1 ? static_cast<float>(i) / static_cast<float>(fruits - 1) : 0.5f;
    const float around = 3.14159265f * (0.18f + 0.64f * t);
    const float up = (i % 2 == 0) ? -0.35f : 0.3f;
    const Vector3 at(std::cos(around) * std::cos(up) * 1.75f, 3.6f + std::sin(up) * 1.55f,
                     -std::sin(around) * std::cos(up) * 1.75f);
    GameObject* fruit = Part("Fruit", shake, ShapeKind::Sphere, fruitColor, at, Vector3(kFruitScale), false);
    fruit->AddComponent<TreeGrowUp>();
    hanging.emplace_back(fruit);
  }

  // The trunk stops the farmer; the zone around it offers the tree's buttons.
  GameObject* trunkBlock = GameObject::Create("TrunkBlock", tree);
  auto* solid = trunkBlock->AddComponent<platform::BoxCollider>();
  solid->size = {0.8f, 3, 0.8f};
  solid->center = {0, 1.5f, 0};
  context.obstacles.push_back({position + Vector3(0, 1.5f, 0), {1.0f, 3, 1.0f}, 0});

  GameObject* timer = GameObject::Create("Timer", tree);
  auto* label = timer->AddComponent<platform::WorldLabel>();
  label->offset = {0, 5.8f, 0};
  label->ringFill = 0;
  label->fontSize = 30;
  timer->SetActive(false);

  GameObject* view = GameObject::Create("CameraView", tree);
  view->transform().localPosition = {0, 5.5f, -8.5f};
  view->transform().LookAt(position + Vector3(0, 2.8f, 0));
  auto* camera = view->AddComponent<platform::VirtualCamera>();
  camera->priority = 100;
  camera->fieldOfView = 50;
  camera->blendInTime = 0.6f;
  view->SetActive(false);

  auto* zone = tree->AddComponent<platform::BoxCollider>();
  zone->isTrigger = true;
  zone->size = {5, 3, 5};
  zone->center = {0, 1.5f, 0};

  auto* controller = tree->AddComponent<TreeController>();
  controller->idProduct = idProduct;
  controller->objShake = platform::Handle<GameObject>(shake);
  controller->objTimer = platform::Handle<GameObject>(timer);
  controller->imgTimer = platform::Handle<platform::WorldLabel>(label);
  controller->CameraView = platform::Handle<GameObject>(view);
  controller->listFruitOnTree = hanging;
  controller->prefFruit = &FallingFruit(idProduct, fruitColor);
  // A bought tree pops in.
  tree->AddComponent<TreeGrowUp>(true);
  context.Remember(entry.name(), tree);

  // A locked tree neither loads nor grows until its plot is bought.
  if (GameObject* lock = BuildUnlockPlot(context, entry, tree, 3)) {
    if (!PlayerPrefSave::CheckUnlockItem(lock->name)) tree->SetActive(false);
  }
}

}  // namespace

void BuildFruitTrees(FarmBuildContext& context) {
  for (const LayoutEntry& entry : context.layout.Entries("FruitTree")) BuildFruitTree(context, entry);
}
