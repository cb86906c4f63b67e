// The decoration panel and two room slots, built by the game's own builders on a test canvas with
// the shipped tables, the HUD, a toast and recording services.
#pragma once

#include <memory>
#include <string>

#include "core/GameStateManager.h"
#include "core/PlayerPrefSave.h"
#include "decohouse/ItemDecoOnRoom.h"
#include "decohouse/ItemUIDeco.h"
#include "decohouse/UIDecoController.h"
#include "fakes/FakeAnalytics.h"
#include "fakes/FakeEffects.h"
#include "presentation/NotiManager.h"
#include "progression/HudTestSupport.h"
#include "progression/UIMain.h"
#include "scenes/deco/DecoBuild.h"
#include "scenes/deco/DecoModels.h"
#include "scenes/hud/HudBuild.h"

// Sets up the decoration panel with recording fakes and gives tests short ways to reach its parts.
// The constructor first installs the fakes in the services' static pointers, then builds the
// toast, the HUD and the panel, and last picks up the panel pointer that exists only after the
// build. Slots are made on demand through Slot, and Card looks into the list of the room chosen at
// that moment.
class DecoFixture : public hudtest::HudFixture {
 protected:
  DecoFixture() {
    services->AddComponent<GameStateManager>();
    EffectService::instance = &effects;
    AnalyticsService::instance = &analytics;
    platform::GameObject* toast = platform::GameObject::Create("Toast", canvas, true);
    toastText = platform::GameObject::Create("Text", toast, true)->AddComponent<platform::Text>();
    auto* noti = toast->AddComponent<NotiManager>();
    noti->txtDes = toastText;
    // Both ends of the toast's path are its own transform, so it has no distance to travel.
    noti->posFrom = platform::Handle<platform::Transform>(&toast->transform());
    noti->posTo = platform::Handle<platform::Transform>(&toast->transform());
    BuildMainHud(canvas, hudtest::Tables());
    BuildDecoPanel(canvas, hudtest::Tables());
    panel = Tillwick::DecoHouse::UIDecoController::instance;
    DecoModels::RegisterAll();
  }
  ~DecoFixture() override {
    // The fakes are members and die with the fixture, so a static pointer still leading to one
    // must be cleared first. A pointer that has since been set to something else is left alone.
    if (EffectService::instance == &effects) EffectService::instance = nullptr;
    if (AnalyticsService::instance == &analytics) AnalyticsService::instance = nullptr;
  }

  // A slot of the house for room id.
  Tillwick::DecoHouse::ItemDecoOnRoom* Slot(int id) {
    return platform::GameObject::Create("Slot" + std::to_string(id))
        ->AddComponent<Tillwick::DecoHouse::ItemDecoOnRoom>(id);
  }
  // The active card of the list at this position.
  Tillwick::DecoHouse::ItemUIDeco* Card(int index) {
    // Hidden children are skipped without being counted: with cards on, off, on, Card(1) is the
    // third child. Null when fewer cards are active.
    int seen = 0;
    for (platform::GameObject* card : panel->tfContent.Get()->Children()) {
      if (card->activeSelf() && seen++ == index) return card->GetComponent<Tillwick::DecoHouse::ItemUIDeco>();
    }
    return nullptr;
  }
  static bool Shown(const platform::Handle<platform::GameObject>& object) {
    // An empty handle counts as not shown. Inactive parents are not looked at.
    return object.Get() && object.Get()->activeSelf();
  }
  platform::GameObject* Dot() { return canvas->FindChild("UIMain/FarmButtons/BtnDeco/NotiDeco"); }
  // A reference to the live catalogue, so tests can change prices and incomes in place.
  Tillwick::DecoHouse::DataDecoRoom& Catalogue() { return dataManager->DataDeco; }
  std::string Text(int id) { return hudtest::Tables().language.data[static_cast<size_t>(id)].eng; }

  FakeEffects effects;
  FakeAnalytics analytics;
  platform::Text* toastText = nullptr;
  Tillwick::DecoHouse::UIDecoController* panel = nullptr;
};
