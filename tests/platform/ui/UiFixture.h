// A fresh engine with the UI system and a loaded empty scene, plus helpers to build widgets.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"

// Gives each UI test its own engine with a UI system and a loaded scene, and offers short ways to
// build widgets and move a pointer. The scene is loaded in the constructor, before a test body
// creates objects. The pointer helpers set the input state and then run one frame, so the UI
// system sees each call as a separate step.
class UiFixture : public testing::Test {
 protected:
  UiFixture() {
    // The engine takes ownership; ui only points at the system and is valid as long as the engine
    // lives.
    ui = &engine.AddSystem(std::make_unique<platform::UiSystem>());
    engine.scenes.RegisterScene(0, "ui", [](platform::Scene&) {});
    engine.scenes.LoadScene(0);
  }

  platform::Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
    platform::GameObject* root = platform::GameObject::Create(name, nullptr, true);
    auto* canvas = root->AddComponent<platform::Canvas>();
    canvas->sortingOrder = sortingOrder;
    return canvas;
  }

  // An object under `parent` anchored at the parent's centre with its centre at `offset`.
  static platform::GameObject* MakeBox(platform::GameObject* parent, const std::string& name, platform::Vector2 offset,
                                       platform::Vector2 size) {
    platform::GameObject* object = platform::GameObject::Create(name, parent, true);
    object->rectTransform()->SetAnchoredPosition(offset);
    object->rectTransform()->SetSizeDelta(size);
    return object;
  }

  static platform::Image* MakeImage(platform::GameObject* parent, const std::string& name, platform::Vector2 offset,
                                    platform::Vector2 size) {
    return MakeBox(parent, name, offset, size)->AddComponent<platform::Image>();
  }

  static platform::Button* MakeButton(platform::GameObject* parent, const std::string& name, platform::Vector2 offset,
                                      platform::Vector2 size, int* clicks) {
    platform::Image* image = MakeImage(parent, name, offset, size);
    auto* button = image->gameObject()->AddComponent<platform::Button>();
    // The listener keeps the pointer, so the counter must outlive the last click on the button.
    // Null means no listener is added.
    if (clicks) button->onClick.AddListener([clicks] { ++*clicks; });
    return button;
  }

  void Frame() { engine.Tick(1.0 / 60.0); }
  void Press(platform::Vector2 screen) {
    engine.input.SetPointer(true, screen);
    Frame();
  }
  // Sets the same state as Press; it counts as a move only because the pointer was already down in
  // the frame before.
  void MoveTo(platform::Vector2 screen) {
    engine.input.SetPointer(true, screen);
    Frame();
  }
  void Release(platform::Vector2 screen) {
    engine.input.SetPointer(false, screen);
    Frame();
  }
  // Press and release need a frame each, or the UI system would see only the final state.
  void Tap(platform::Vector2 screen) {
    Press(screen);
    Release(screen);
  }
  // Screen point of a widget's centre.
  platform::Vector2 CenterOf(const platform::GameObject* object) {
    return ui->ScreenCenterOf(*object->rectTransform());
  }

  platform::Engine engine;
  platform::UiSystem* ui = nullptr;
};
