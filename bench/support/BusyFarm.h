// The whole farm with every facility unlocked and working (or a new game's first minute), on a
// SQLite save file as in the game, for the benchmarks that measure a frame of it.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "core/TextForms.h"
#include "farm/AnimalController.h"
#include "farm/MachineController.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Reachability.h"
#include "platform/SqlitePreferenceStore.h"
#include "scenes/GameScenes.h"

namespace bench {

namespace fs = std::filesystem;
using nlohmann::json;

// The shipped layout, or `copies` of it side by side (each copy 100 m further east).
inline fs::path LayoutCopies(int copies) {
  const fs::path folder = fs::temp_directory_path() / ("plumbrook-bench-layout-" + std::to_string(copies));
  fs::remove_all(folder);
  fs::create_directories(folder);
  for (const auto& file : fs::directory_iterator(fs::path(PLUMBROOK_DATA_DIR) / "layout")) {
    std::ifstream in(file.path());
    json root = json::parse(in);
    json entries = json::array();
    for (int copy = 0; copy < copies; ++copy) {
      for (json entry : root["entries"]) {
        // One farmer and one set of houses is enough; facilities are what is copied.
        if (copy > 0 && (entry["kind"] == "Player" || entry["kind"] == "MainHouse" || entry["kind"] == "StorageHouse" ||
                         entry["kind"] == "OderHouse")) {
          continue;
        }
        if (copy > 0) {
          entry["name"] = entry["name"].get<std::string>() + "Copy" + std::to_string(copy);
          if (entry.contains("position")) entry["position"][0] = entry["position"][0].get<double>() + 100.0 * copy;
          if (entry.contains("plots")) {
            for (json& plot : entry["plots"])
              plot["name"] = plot["name"].get<std::string>() + "Copy" + std::to_string(copy);
          }
        }
        entries.push_back(entry);
      }
    }
    root["entries"] = entries;
    std::ofstream(folder / file.path().filename()) << root.dump();
  }
  return folder;
}

// A save in which every facility is bought and busy: fields and trees growing, stock for feeding.
inline void BusySave(platform::PreferenceStore& store, const LayoutDocument& layout) {
  store.SetInt("CountPlayGame", 5);
  store.SetInt("IdMissionCurrent", 9);
  store.SetInt("LevelCurrent", 30);
  store.SetString("Gold", "10000000");
  store.SetString("Gem", "100000");
  for (int id = 0; id < 40; ++id) store.SetInt("TotalProduct" + std::to_string(id), 100000);
  for (const LayoutEntry& entry : layout.AllEntries()) {
    store.SetInt("UnlockItem" + entry.name(), 1);
    const platform::Vector3 p = entry.Position();
    const std::string at = TextForms::FloatText(p.x) + TextForms::FloatText(p.z);
    if (entry.kind() == "CropField") {
      store.SetString("statusField" + at, "growing");
      store.SetFloat("TimeCooldown" + at, 1e6f);
      for (const LayoutEntry& plot : entry.Children("plots")) {
        const platform::Vector3 q = p + plot.Position();
        store.SetString("StatusItemOnField" + TextForms::FloatText(q.x) + TextForms::FloatText(q.z), "True");
      }
    } else if (entry.kind() == "FruitTree") {
      store.SetString("statusTree" + at, "growing");
      store.SetFloat("timeGrow" + at, 1e6f);
    }
  }
}

// A save file of its own in the temporary folder, new each time.
inline std::shared_ptr<platform::SqlitePreferenceStore> FreshSave(const std::string& name, std::string* error) {
  // The process id keeps benchmark programs running side by side apart.
  const fs::path file =
      fs::temp_directory_path() / ("plumbrook-bench-" + name + "-" + std::to_string(getpid()) + ".db");
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file.string() + suffix);
  return platform::SqlitePreferenceStore::Open(file.string(), error);
}

struct Farm {
  // busy: every facility bought and working; otherwise a new game's first minute.
  explicit Farm(int copies, bool busy = true) {
    platform::Log::SetQuiet(true);
    std::string error;
    auto loaded = LoadGameContent(PLUMBROOK_DATA_DIR, &error);
    if (!loaded) return;
    content = std::move(*loaded);
    if (copies > 1) {
      auto layout = LayoutDocument::Load(LayoutCopies(copies).string(), &error);
      if (!layout) {
        problem = error;
        return;
      }
      content.layout = std::make_shared<const LayoutDocument>(std::move(*layout));
    }
    engine = std::make_unique<platform::Engine>();
    std::shared_ptr<platform::SqlitePreferenceStore> store =
        FreshSave("farm-" + std::to_string(copies) + (busy ? "-busy" : "-new"), &error);
    if (!store) {
      problem = error;
      return;
    }
    if (busy) BusySave(*store, *content.layout);
    engine->SetStore(store);
    SetUpGame(*engine, content);
    engine->GetSystem<platform::Reachability>()->SetOverride(true);
    engine->scenes.LoadScene(0);
    for (int i = 0; i < 60 * 8; ++i) engine->Tick(1.0 / 60);
    if (!busy) {
      for (int i = 0; i < 60 * 60; ++i) engine->Tick(1.0 / 60);
      ready = engine->scenes.GetSceneByBuildIndex(1) != nullptr;
      return;
    }
    // Pens fed and every machine line queued, as a busy player leaves them.
    platform::Scene* farm = engine->scenes.GetSceneByBuildIndex(1);
    if (!farm) return;
    for (platform::GameObject* root : farm->GetRootGameObjects()) {
      for (AnimalController* pen : root->GetComponentsInChildren<AnimalController>()) pen->FeedAnimal();
      for (MachineController* machine : root->GetComponentsInChildren<MachineController>()) {
        for (size_t line = 0; line < machine->listProduce.size(); ++line) {
          machine->GetMaterialAndProduce(static_cast<int>(line));
        }
        ++machines;
      }
    }
    for (int i = 0; i < 60; ++i) engine->Tick(1.0 / 60);
    ready = true;
  }
  // What a busy player does on a round of the farm: takes what is ready, feeds the pens and
  // queues every machine line again.
  void KeepBusy() {
    platform::Scene* farm = engine->scenes.GetSceneByBuildIndex(1);
    if (!farm) return;
    for (platform::GameObject* root : farm->GetRootGameObjects()) {
      for (AnimalController* pen : root->GetComponentsInChildren<AnimalController>()) {
        if (pen->status == StatusAnimal::harvest) pen->HarvestAnimal();
        if (pen->status == StatusAnimal::hungry) pen->FeedAnimal();
      }
      for (MachineController* machine : root->GetComponentsInChildren<MachineController>()) {
        for (size_t line = 0; line < machine->listProduce.size(); ++line) {
          if (machine->listProduce[line].status == StatusMachine::harvest) machine->Harvest(static_cast<int>(line));
          if (machine->listProduce[line].status == StatusMachine::none) {
            machine->GetMaterialAndProduce(static_cast<int>(line));
          }
        }
      }
    }
  }
  // Rounds of play before a steady frame is measured. In each, every machine runs through its
  // queue and every pen's animals grow, and all of it piles up uncollected; then the player comes
  // by. By then the pools hold all that is ever out at once, the customers have come and gone,
  // and the first-time growth is behind.
  void WarmUp(int rounds = 3) {
    for (int round = 0; round < rounds; ++round) {
      for (int second = 0; second < 15 * 60 && Working(); ++second) {
        for (int i = 0; i < 60; ++i) engine->Tick(1.0 / 60);
      }
      KeepBusy();
    }
  }
  // Whether a machine is still producing or a pen's animals are still growing.
  bool Working() {
    platform::Scene* farm = engine->scenes.GetSceneByBuildIndex(1);
    if (!farm) return false;
    for (platform::GameObject* root : farm->GetRootGameObjects()) {
      for (AnimalController* pen : root->GetComponentsInChildren<AnimalController>()) {
        if (pen->status == StatusAnimal::grow) return true;
      }
      for (MachineController* machine : root->GetComponentsInChildren<MachineController>()) {
        if (machine->isProducing) return true;
      }
    }
    return false;
  }
  GameContent content;
  std::unique_ptr<platform::Engine> engine;
  bool ready = false;
  int machines = 0;
  std::string problem;
};

}  // namespace bench
