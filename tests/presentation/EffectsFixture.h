// The effect service as the start-up scene builds it, over the real HUD, with a camera that
// looks at the farm.
#pragma once

#include <memory>

#include "GameFixture.h"
#include "ShippedContent.h"
#include "core/DataManager.h"
#include "core/SCR_Pool.h"
#include "platform/Camera.h"
#include "platform/Random.h"
#include "platform/TweenSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"
#include "presentation/effects/EffectManager.h"
#include "scenes/hud/HudBuild.h"

class EffectsFixture : public GameFixture {
 protected:
  EffectsFixture() {
    engine.AddSystem(std::make_unique<platform::TweenSystem>());
    engine.AddSystem(std::make_unique<platform::UiSystem>());
    SCR_Pool::Flush();
    platform::Random::InitState(11);
    platform::GameObject* services = platform::GameObject::Create("Services");
    services->AddComponent<DataManager>(ShippedContent().data);
    platform::GameObject* eye = platform::GameObject::Create("Main Camera");
    eye->tag = "MainCamera";
    eye->transform().localPosition = {0, 20, -20};
    eye->transform().SetLocalEulerAngles({45, 0, 0});
    eye->AddComponent<platform::Camera>();
    canvas = platform::GameObject::Create("Canvas", nullptr, true);
    canvas->AddComponent<platform::Canvas>();
    BuildMainHud(canvas, ShippedContent().data);
    BuildEffects(canvas);
    // The HUD's groups wait for the end of the first load; effects fly to them right away here.
    canvas->FindChild("UIMain/TopBar")->SetActive(true);
    canvas->FindChild("UIMain/FarmButtons")->SetActive(true);
    effects = EffectManager::instance;
    Frames(1);
  }
  ~EffectsFixture() override { SCR_Pool::Flush(); }

  // Copies the pool holds of a template, and how many of them are in use.
  static int Copies(const platform::Template* source) {
    for (const auto& entry : SCR_Pool::Entries()) {
      if (entry.templateSource == source) return static_cast<int>(entry.list.size());
    }
    return 0;
  }
  static int InUse(const platform::Template* source) {
    int used = 0;
    for (const auto& entry : SCR_Pool::Entries()) {
      if (entry.templateSource != source) continue;
      for (const auto& copy : entry.list) used += copy.Get() && copy->activeSelf() ? 1 : 0;
    }
    return used;
  }
  static platform::GameObject* FirstCopy(const platform::Template* source) {
    for (const auto& entry : SCR_Pool::Entries()) {
      if (entry.templateSource == source && !entry.list.empty()) return entry.list.front().Get();
    }
    return nullptr;
  }

  platform::GameObject* canvas = nullptr;
  EffectManager* effects = nullptr;
};
