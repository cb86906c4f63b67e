// Shared pieces of the HUD, storage, level and plot tests: recording services, an event
// recorder, a layout written to a scratch folder, the data tables and the player.
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "core/DataManager.h"
#include "core/EventDispatcher.h"
#include "core/GameDataLoader.h"
#include "core/GameServices.h"
#include "core/LanguageManager.h"
#include "core/UIController.h"
#include "fakes/FakeAds.h"
#include "platform/TweenSystem.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/ui/Canvas.h"
#include "scenes/layout/Layout.h"
#include "fakes/FakeAudio.h"
#include "fakes/FakeCamera.h"
#include "fakes/FakeHud.h"

namespace hudtest {

// Counts posts of one event and keeps the payloads it knows how to read.
struct EventLog {
  int count = 0;
  std::vector<MessageMission> missions;
  std::vector<std::string> texts;
  std::vector<platform::Transform*> targets;
  std::vector<bool> flags;
  void On(const Observer::Payload& payload) {
    ++count;
    if (const auto* mission = payload.Get<MessageMission>()) missions.push_back(*mission);
    if (const auto* text = payload.Get<std::string>()) texts.push_back(*text);
    if (const auto* target = payload.Get<platform::Transform*>()) targets.push_back(*target);
    if (const auto* flag = payload.Get<bool>()) flags.push_back(*flag);
  }
};

inline const GameData& Tables() {
  static const GameData data = [] {
    std::string error;
    auto loaded = GameDataLoader::Load(PLUMBROOK_DATA_DIR, &error);
    EXPECT_TRUE(loaded) << error;
    return loaded ? std::move(*loaded) : GameData{};
  }();
  return data;
}

// A layout folder of its own holding one file with the given text.
inline LayoutDocument WriteLayout(const std::string& json) {
  static std::atomic<int> next{0};
  const auto folder = std::filesystem::temp_directory_path() /
                      ("plumbrook-hud-" + std::to_string(::getpid()) + "-" + std::to_string(next++));
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "test.json") << json;
  std::string error;
  auto document = LayoutDocument::Load(folder.string(), &error);
  std::filesystem::remove_all(folder);
  EXPECT_TRUE(document) << error;
  return document ? std::move(*document) : LayoutDocument{};
}

// The engine with physics and tweens, the start-up services the rules call (tables, texts,
// wallet) and recording stand-ins for audio, camera and ads.
class HudFixture : public GameFixture {
 protected:
  HudFixture() {
    engine.AddSystem(std::make_unique<platform::PhysicsSystem>());
    engine.AddSystem(std::make_unique<platform::TweenSystem>());
    services = platform::GameObject::Create("Services");
    dataManager = services->AddComponent<DataManager>(Tables());
    services->AddComponent<LanguageManager>(Tables().language);
    canvas = platform::GameObject::Create("Canvas", nullptr, true);
    canvas->AddComponent<platform::Canvas>();
    wallet = canvas->AddComponent<UIController>();
    AudioService::instance = &audio;
    CameraService::instance = &camera;
    AdService::instance = &ads;
  }
  ~HudFixture() override {
    AudioService::instance = nullptr;
    CameraService::instance = nullptr;
    AdService::instance = nullptr;
    if (HudService::instance == &hud) HudService::instance = nullptr;
  }

  // The farmer as the trigger zones see it.
  platform::GameObject* MakePlayer(platform::Vector3 at) {
    platform::GameObject* player = platform::GameObject::Create("Player");
    player->tag = "MainPlayer";
    player->transform().SetPosition(at);
    player->AddComponent<platform::CharacterController>();
    return player;
  }

  template <class Log>
  void Listen(Observer::EventID id, Log& log) {
    Observer::EventDispatcher::Instance().RegisterListener(id, Observer::Callback::Bind(&log, &Log::On));
  }

  FakeAudio audio;
  FakeCamera camera;
  FakeAds ads;
  FakeHud hud;
  platform::GameObject* services = nullptr;
  platform::GameObject* canvas = nullptr;
  DataManager* dataManager = nullptr;
  UIController* wallet = nullptr;
};

}  // namespace hudtest
