// The farm: ground, light paths, the camera and the scene root.
#include "scenes/FarmScene.h"

#include "core/GameManager.h"
#include "core/TimeExitStamp.h"
#include "farm/ProductModel.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Look.h"
#include "platform/navigation/NavigationSystem.h"
#include "scenes/farm/FarmBuild.h"
#include "scenes/farm/FarmGround.h"

using platform::Color;
using platform::GameObject;
using platform::Look;
using platform::ShapeKind;
using platform::Vector3;

namespace {

GameObject* Ground(const std::string& name, GameObject* parent, Vector3 position, Vector3 size, unsigned colour) {
  GameObject* patch = GameObject::Create(name, parent);
  patch->transform().localPosition = position;
  patch->transform().localScale = size;
  patch->AddComponent<Look>(ShapeKind::Plane, Color::FromHex(colour), false);
  return patch;
}

}  // namespace

void BuildFarmScene(platform::Scene&, const GameData& data, const LayoutDocument& layout) {
  GameObject* root = GameObject::Create("Farm");
  auto* gameManager = root->AddComponent<GameManager>();
  root->AddComponent<TimeExitStamp>();

  GameObject* ground =
      Ground("Ground", root, {0, 0, 0}, {FarmGround::kHalfSide * 2, 1, FarmGround::kHalfSide * 2}, 0x7CC45A);
  // Darker grass patches and sandy paths between where the facilities stand.
  Ground("Grass patch", ground, {-0.25f, 0.001f, 0.2f}, {0.18f, 1, 0.14f}, 0x6DB44E);
  Ground("Grass patch", ground, {0.28f, 0.001f, -0.22f}, {0.2f, 1, 0.16f}, 0x6DB44E);
  for (const FarmGround::Strip& path : FarmGround::kPaths) {
    Ground("Path", root, {path.x, 0.01f, path.z}, {path.width, 1, path.depth}, 0xE3C98F);
  }

  GameObject* camera = GameObject::Create("Main Camera", root);
  camera->tag = "MainCamera";
  camera->transform().localPosition = {0, 22, -18};
  camera->transform().SetLocalEulerAngles({50, 0, 0});
  camera->AddComponent<platform::Camera>()->fieldOfView = 60;

  // Every product's model, made now rather than when the first of its kind lands.
  for (const ItemProduct& product : data.dataProduct.listProduct) ProductModel::TemplateOf(product);

  FarmBuildContext context(data, layout);
  context.root = root;
  context.gameManager = gameManager;
  context.Remember("Main Camera", camera);
  BuildPlayer(context);
  BuildRainOverFarm(context);
  BuildCropFields(context);
  BuildFruitTrees(context);
  BuildAnimalPens(context);
  BuildMachines(context);
  BuildBuildings(context);
  BuildCustomers(context);
  BuildMissionTargets(context);
  CheckPlacements(context);
  BuildScenery(context);

  // People and animals walk the ground around what the builders placed.
  if (auto* navigation = platform::NavigationSystem::Current()) {
    platform::NavMeshSource source;
    source.groundMin = {-44, -44};
    source.groundMax = {44, 44};
    for (const FarmObstacle& obstacle : context.obstacles) {
      source.obstacles.push_back({obstacle.center, obstacle.size, obstacle.yawDegrees});
    }
    platform::NavMeshSettings settings;
    settings.cellSize = 0.25f;  // a farm-sized mesh builds in a few frames' time at most
    navigation->BuildMesh(source, settings);
  }
}
