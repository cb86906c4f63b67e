// The rewards' places on the farm: the treasure chest at the layout's chest place, and the rain
// that falls around the farmer while the rain reward waters the fields.
#include "core/GameManager.h"
#include "platform/Look.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "rewards/ChestOnMap.h"
#include "rewards/RainOverFarm.h"
#include "scenes/farm/FarmBuild.h"
#include "scenes/farm/FarmShapes.h"

using FarmShapes::Part;
using platform::GameObject;
using platform::Handle;
using platform::ShapeKind;

namespace {

constexpr unsigned kWood = 0xA0652F;
constexpr unsigned kBand = 0xF5C542;

}  // namespace

void BuildMapChestModel(FarmBuildContext& context, GameObject* root) {
  // The chest faces the camera (its own +z turned to the south); its lid hinges at the back.
  root->transform().SetLocalEulerAngles({0, 180, 0});
  GameObject* body = GameObject::Create("Chest", root);
  Part("Base", body, ShapeKind::RoundedBox, kWood, {0, 0.6f, 0}, {2.4f, 1.2f, 1.6f}, true);
  for (float x : {-0.8f, 0.8f}) Part("Band", body, ShapeKind::Box, kBand, {x, 0.6f, 0}, {0.18f, 1.24f, 1.64f}, false);
  Part("Lock", body, ShapeKind::RoundedBox, kBand, {0, 0.95f, 0.83f}, {0.36f, 0.42f, 0.1f}, false);
  GameObject* lid = GameObject::Create("Lid", body);
  lid->transform().localPosition = {0, 1.2f, -0.8f};
  Part("Top", lid, ShapeKind::RoundedBox, 0xB8743A, {0, 0.22f, 0.8f}, {2.5f, 0.44f, 1.66f}, true);
  for (float x : {-0.8f, 0.8f}) Part("Band", lid, ShapeKind::Box, kBand, {x, 0.22f, 0.8f}, {0.18f, 0.48f, 1.7f}, false);
  // Inside, seen when the lid is open: the gems.
  Part("Gems", body, ShapeKind::Sphere, 0x4FC3F7, {0, 1.15f, 0}, {1.9f, 0.3f, 1.2f}, false);

  auto* zone = root->AddComponent<platform::BoxCollider>();
  zone->isTrigger = true;
  zone->center = {0, 1, 0};
  zone->size = {4, 2.4f, 3.6f};
  auto* chest = root->AddComponent<ChestOnMap>();
  chest->chest = Handle<GameObject>(body);
  chest->chestLid = Handle<GameObject>(lid);
  // Walked around, and past only from level 5, when it shows.
  const platform::Vector3 at = root->transform().position();
  context.obstacles.push_back({{at.x, 0.7f, at.z}, {2.6f, 1.4f, 1.8f}, 0});
}

void BuildRainOverFarm(FarmBuildContext& context) {
  platform::Transform* player = context.gameManager ? context.gameManager->player.Get() : nullptr;
  GameObject* holder = GameObject::Create("RainOverFarm", context.root);
  GameObject* rain = GameObject::Create("Rain", player ? player->gameObject() : context.root);
  rain->SetActive(false);
  rain->transform().localPosition = {0, 16, 2};
  rain->transform().SetLocalEulerAngles({180, 0, 0});  // the emitter's cone opens downwards
  auto* drops = rain->AddComponent<platform::ParticleSystem>();
  drops->simulationSpace = platform::ParticleSpace::World;
  drops->rateOverTime = 700;
  drops->maxParticles = 1500;
  drops->startLifetime = platform::ParticleValue(0.8f, 0.95f);
  drops->startSpeed = platform::ParticleValue(18, 21);
  drops->startSize = platform::ParticleValue(0.07f, 0.11f);
  drops->startColor = platform::Color::FromHex(0x9CCBFF);
  drops->shape.kind = platform::ParticleShape::Cone;
  drops->shape.radius = 22;
  drops->shape.angle = 3;
  drops->ReserveParticles();  // it starts hidden: the first shower then takes no heap
  holder->AddComponent<RainOverFarm>()->rain = Handle<GameObject>(rain);
}
