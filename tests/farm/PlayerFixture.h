// The farmer, the joystick, the action panel and the camera rig built by the game's own builders
// in a small headless farm, with the sounds asked for recorded.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "core/EventDispatcher.h"
#include "core/GameManager.h"
#include "core/GameServices.h"
#include "farm/Joystick.h"
#include "farm/PlayerController.h"
#include "platform/Camera.h"
#include "platform/TweenSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"
#include "scenes/farm/FarmBuild.h"
#include "scenes/hud/HudBuild.h"
#include "fakes/FakeAudio.h"

// Records what the game asks of the audio service.
class PlayerFixture : public GameFixture {
 protected:
  // Order matters here. The systems, the service globals and the layout are in place before the
  // scene loads, because loading runs BuildFarm, which dereferences the layout and creates the
  // objects. The lookups by name come last, after one frame, when those objects exist.
  PlayerFixture() {
    ui = &engine.AddSystem(std::make_unique<platform::UiSystem>(&engine));
    engine.AddSystem(std::make_unique<platform::PhysicsSystem>());
    engine.AddSystem(std::make_unique<platform::TweenSystem>());
    AudioService::instance = &sounds;
    BoosterFactors::Instance = &boosters;
    layout = LoadPlayerLayout();
    engine.scenes.RegisterScene(1, "farm", [this](platform::Scene&) { BuildFarm(); });
    engine.scenes.LoadScene(1);
    Frames(1);
    player = platform::GameObject::Find("Player");
    controller = player->GetComponent<PlayerController>();
    joystick = platform::GameObject::Find("Joystick")->GetComponent<Joystick>();
  }
  ~PlayerFixture() override {
    // The globals point at members of this fixture and would dangle once it is gone. Each is
    // cleared only while it still points here, so an instance that someone else has installed
    // stays.
    if (AudioService::instance == &sounds) AudioService::instance = nullptr;
    if (BoosterFactors::Instance == &boosters) BoosterFactors::Instance = nullptr;
  }

  // The player's own layout file alone, so the test does not depend on the other facilities.
  static LayoutDocument LoadPlayerLayout() {
    namespace fs = std::filesystem;
    // One folder per process: CTest runs the tests of this fixture side by side.
    const fs::path folder = fs::temp_directory_path() / ("plumbrook-player-layout-" + std::to_string(::getpid()));
    // Several tests in one process share this folder, and a reused process id may find one left
    // from an earlier run. Hence the call that accepts an existing folder and the copy that
    // overwrites; a plain copy would throw on the second use.
    fs::create_directories(folder);
    fs::copy_file(fs::path(PLUMBROOK_DATA_DIR) / "layout" / "player.json", folder / "player.json",
                  fs::copy_options::overwrite_existing);
    std::string error;
    std::optional<LayoutDocument> loaded = LayoutDocument::Load(folder.string(), &error);
    EXPECT_TRUE(loaded) << error;
    return std::move(*loaded);
  }

  // Runs as the builder of scene 1. The joystick and action panel are created before the player,
  // and the camera is recorded in the context under its name before BuildPlayer, which gets all it
  // needs through that context.
  void BuildFarm() {
    canvas = platform::GameObject::Create("Canvas", nullptr, true);
    canvas->AddComponent<platform::Canvas>();
    BuildJoystick(canvas);
    BuildActionPanel(canvas);

    platform::GameObject* root = platform::GameObject::Create("Farm");
    gameManager = root->AddComponent<GameManager>();
    platform::GameObject* camera = platform::GameObject::Create("Main Camera", root);
    camera->tag = "MainCamera";
    camera->AddComponent<platform::Camera>()->fieldOfView = 60;
    context = std::make_unique<FarmBuildContext>(data, *layout);
    context->root = root;
    context->gameManager = gameManager;
    context->Remember("Main Camera", camera);
    BuildPlayer(*context);
  }

  void Frame() { engine.Tick(1.0 / 60.0); }
  // Makes the same calls as DragTo. What tells a press from a drag is whether the pointer was
  // already down in the frame before.
  void Press(platform::Vector2 screen) {
    engine.input.SetPointer(true, screen);
    Frame();
  }
  void DragTo(platform::Vector2 screen) {
    engine.input.SetPointer(true, screen);
    Frame();
  }
  void Release() {
    // Lifts the pointer where it last was, so the release does not also read as a movement.
    engine.input.SetPointer(false, engine.input.PointerPosition());
    Frame();
  }
  template <class T>
  void Post(Observer::EventID id, const T& value) {
    Observer::EventDispatcher::Instance().PostEvent(id, Observer::Payload(value));
  }
  void Post(Observer::EventID id) { Observer::EventDispatcher::Instance().PostEvent(id); }

  FakeAudio sounds;
  BoosterFactors boosters;
  // The context is built from the data and the layout, so both are declared before it: members are
  // destroyed in reverse order, and the context goes first.
  GameData data;
  std::optional<LayoutDocument> layout;
  std::unique_ptr<FarmBuildContext> context;
  platform::UiSystem* ui = nullptr;
  platform::GameObject* canvas = nullptr;
  GameManager* gameManager = nullptr;
  platform::GameObject* player = nullptr;
  PlayerController* controller = nullptr;
  Joystick* joystick = nullptr;
};
