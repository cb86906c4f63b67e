// The whole game on an in-memory save, past the tutorial at level 5, played through the screen
// with joystick drags and taps, for the end-to-end tests.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "farm/FieldController.h"
#include "farm/ItemOnField.h"
#include "farm/UIAction.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Reachability.h"
#include "platform/Time.h"
#include "platform/ui/Button.h"
#include "scenes/GameScenes.h"
#include "scenes/bot/PlayerHands.h"

class PlayedGameFixture : public testing::Test {
 protected:
  PlayedGameFixture() : hands(engine) {}
  ~PlayedGameFixture() override { engine.Shutdown(); }

  // Sets the game up on `content` for a player who has finished the tutorial; `beforeLoad` runs
  // once the services exist and before the start-up scene loads. Eight seconds later the farm is
  // in view.
  void Boot(const GameContent& content, const std::function<void()>& beforeLoad = {}) {
    engine.SetStore(store);
    engine.SetWallClock(std::make_shared<platform::ManualWallClock>());
    store->SetInt("CountPlayGame", 3);
    store->SetInt("IdMissionCurrent", 9);
    store->SetInt("LevelCurrent", 5);
    SetUpGame(engine, content);
    engine.GetSystem<platform::Reachability>()->SetOverride(true);
    if (beforeLoad) beforeLoad();
    engine.scenes.LoadScene(0);
    Seconds(8);
  }

  void Frame() { engine.Tick(1.0 / 60.0); }
  void Seconds(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) Frame();
  }
  // Runs frames, doing `step` before each, until `done` holds or the time runs out.
  bool Until(const std::function<bool()>& done, double seconds, const std::function<void()>& step = {}) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      if (step) step();
      Frame();
    }
    return done();
  }
  bool WalkTo(const platform::Vector3& target, float radius) {
    bool arrived = false;
    const bool ok = Until([&] { return arrived; }, 30, [&] { arrived = hands.SteerTo(target, radius); });
    Frame();  // the lifted finger reaches the joystick
    const platform::Vector3 at = hands.FarmerPosition();
    EXPECT_TRUE(ok) << "stopped at " << at.x << ", " << at.z << " on the way to " << target.x << ", " << target.z;
    return ok;
  }
  bool WalkOverPlots(FieldController* field) {
    for (ItemOnField* plot : field->Plots()) {
      if (!WalkTo(plot->transform().position(), 0.25f)) return false;
    }
    return true;
  }
  bool Tap(platform::GameObject* widget) {
    if (!widget || !hands.Press(widget)) return false;
    Frame();
    hands.Release();
    Frame();
    return true;
  }
  // The action panel's button of that kind while it is shown, or null.
  platform::GameObject* ActionButton(AllActionPlayer kind) {
    UIAction* panel = platform::GameObject::Find("Canvas")->GetComponentInChildren<UIAction>(true);
    platform::Button* button = panel->listBtnAction[static_cast<size_t>(UIAction::IndexOf(kind))].Get();
    return button && button->gameObject()->activeInHierarchy() ? button->gameObject() : nullptr;
  }
  FieldController* WheatField() {
    for (auto* field :
         engine.scenes.GetSceneByBuildIndex(1)->GetRootGameObjects()[0]->GetComponentsInChildren<FieldController>()) {
      if (field->isTut) return field;
    }
    return nullptr;
  }

  std::shared_ptr<platform::MemoryPreferenceStore> store = std::make_shared<platform::MemoryPreferenceStore>();
  platform::Engine engine;
  PlayerHands hands;
};
