// The decoration room: floor, walls, its camera and the way back to the farm.
#include "scenes/DecoScene.h"

#include "core/GameStateManager.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Look.h"
#include "platform/ui/Canvas.h"
#include "presentation/SoundClick.h"
#include "scenes/UiFactory.h"

using platform::Color;
using platform::GameObject;
using platform::Look;
using platform::ShapeKind;

namespace {

GameObject* Block(const std::string& name, GameObject* parent, platform::Vector3 position, platform::Vector3 size,
                  unsigned colour) {
  GameObject* block = GameObject::Create(name, parent);
  block->transform().localPosition = position;
  block->transform().localScale = size;
  block->AddComponent<Look>(ShapeKind::Box, Color::FromHex(colour), false);
  return block;
}

}  // namespace

void BuildDecoScene(platform::Scene&, const GameData&) {
  GameObject* room = GameObject::Create("DecoRoom");
  Block("Floor", room, {0, -0.05f, 0}, {14, 0.1f, 12}, 0xC68642);
  Block("Wall back", room, {0, 3, 6}, {14, 6, 0.3f}, 0xF3E3C3);
  Block("Wall left", room, {-7, 3, 0}, {0.3f, 6, 12}, 0xEAD6B0);
  Block("Wall right", room, {7, 3, 0}, {0.3f, 6, 12}, 0xEAD6B0);
  Block("Rug", room, {0, 0.01f, 0}, {6, 0.02f, 4}, 0xD9534F);

  GameObject* camera = GameObject::Create("Main Camera", room);
  camera->tag = "MainCamera";
  camera->transform().localPosition = {0, 9, -11};
  camera->transform().SetLocalEulerAngles({35, 0, 0});
  camera->AddComponent<platform::Camera>()->fieldOfView = 60;

  GameObject* canvas = GameObject::Create("DecoCanvas", nullptr, true);
  canvas->AddComponent<platform::Canvas>();
  platform::Button* back = UiFactory::Button("BtnBack", canvas, {0, 1}, {110, -230}, {150, 150},
                                             Color::FromHex(UiFactory::kOrange), "icon_back", "");
  back->gameObject()->AddComponent<SoundClick>(3);
  back->onClick.AddListener([] { GameStateManager::SceneFarm(); });
}
