// A headless start-up canvas for the rewards: the game's content, the wallet, texts and toasts,
// the shared ad and analytics fakes, the shared effects, audio and HUD fakes, and the
// events the rewards post.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "ShippedContent.h"
#include "core/CurrencyManager.h"
#include "core/DataManager.h"
#include "core/EventDispatcher.h"
#include "core/GameServices.h"
#include "core/LanguageManager.h"
#include "core/PlayerPrefSave.h"
#include "core/UIController.h"
#include "fakes/FakeAds.h"
#include "fakes/FakeAnalytics.h"
#include "fakes/FakeEffects.h"
#include "platform/TweenSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "presentation/NotiManager.h"
#include "fakes/FakeAudio.h"
#include "fakes/FakeHud.h"

namespace rewardstest {

// Counts of posts by event, with the game time of each.
struct PostLog {
  // Each post adds its time, so the size of a list is the number of posts and clearing it starts a
  // new count.
  std::vector<double> rain, rainVfx, boostSpeed;
  std::vector<platform::Handle<platform::Transform>> gemOffers;
  // This is scaled game time: posts made while the time scale is 0 all get the same stamp.
  static double Now() { return platform::Engine::Current().time.time; }
  void OnRain(const Observer::Payload&) { rain.push_back(Now()); }
  void OnRainVfx(const Observer::Payload&) { rainVfx.push_back(Now()); }
  void OnBoostSpeed(const Observer::Payload&) { boostSpeed.push_back(Now()); }
  // A post without a transform is logged as an empty handle, so the count stays right even then.
  void OnGem(const Observer::Payload& p) { gemOffers.push_back(p.GetOr(platform::Handle<platform::Transform>())); }
};

// Derived tests find services, wallet, toast and listeners ready when their own constructor
// starts. The fakes are members, and the game reaches them through static instance pointers, so
// the destructor has to take those pointers back.
class RewardsFixture : public GameFixture {
 protected:
  RewardsFixture() {
    engine.AddSystem(std::make_unique<platform::PhysicsSystem>());
    engine.AddSystem(std::make_unique<platform::TweenSystem>());
    AudioService::instance = &audio;
    AdService::instance = &ads;
    AnalyticsService::instance = &analytics;
    EffectService::instance = &effects;
    HudService::instance = &hud;

    // The data and language managers are created before the canvas and its wallet and toast, so
    // content and texts are there first.
    platform::GameObject* services = platform::GameObject::Create("Services");
    services->AddComponent<DataManager>(ShippedContent().data);
    services->AddComponent<LanguageManager>(ShippedContent().data.language);
    canvas = platform::GameObject::Create("Canvas", nullptr, true);
    canvas->AddComponent<platform::Canvas>();
    wallet = canvas->AddComponent<UIController>();
    platform::GameObject* toast = platform::GameObject::Create("Toast", canvas, true);
    toastText = toast->AddComponent<platform::Text>();
    // The toast writes into this text, so a test reads the last message from toastText.
    toast->AddComponent<NotiManager>()->txtDes = toastText;

    auto& bus = Observer::EventDispatcher::Instance();
    using Observer::Callback;
    using Observer::EventID;
    // The callbacks are bound to the posts member itself, so a test sees a post as soon as it has
    // been dispatched.
    bus.RegisterListener(EventID::OnRainWaterField, Callback::Bind(&posts, &PostLog::OnRain));
    bus.RegisterListener(EventID::OnActiveRainvfx, Callback::Bind(&posts, &PostLog::OnRainVfx));
    bus.RegisterListener(EventID::OnBoostSpeed, Callback::Bind(&posts, &PostLog::OnBoostSpeed));
    bus.RegisterListener(EventID::OnRewardGem, Callback::Bind(&posts, &PostLog::OnGem));
  }
  ~RewardsFixture() override {
    // A pointer is cleared only if it still points at this fixture's fake; a service that a test
    // put in its place is left alone.
    if (AudioService::instance == &audio) AudioService::instance = nullptr;
    if (AdService::instance == &ads) AdService::instance = nullptr;
    if (AnalyticsService::instance == &analytics) AnalyticsService::instance = nullptr;
    if (EffectService::instance == &effects) EffectService::instance = nullptr;
    if (HudService::instance == &hud) HudService::instance = nullptr;
    // Members are destroyed after this body, so the fakes and the post log still exist while the
    // engine shuts down, though the service pointers that were ours are already null.
    engine.Shutdown();
  }

  // Reads through the language manager's instance, so it works only once the constructor has
  // created that manager.
  static std::string Text(int id) { return LanguageManager::instance->GetValueLanguage(id); }
  // Runs frames of real time: with the time scale at 1 game time moves the same.
  void RealSeconds(double seconds) {
    // The small margin absorbs rounding in the summed steps: 0.1 s should take 6 ticks, and a sum
    // landing just under the end would otherwise cost a seventh.
    const double end = engine.time.unscaledTime + seconds - 1e-9;
    while (engine.time.unscaledTime < end) engine.Tick(1.0 / 60.0);
  }

  FakeAudio audio;
  FakeAds ads;
  FakeAnalytics analytics;
  FakeEffects effects;
  FakeHud hud;
  PostLog posts;
  platform::GameObject* canvas = nullptr;
  UIController* wallet = nullptr;
  platform::Text* toastText = nullptr;
};

}  // namespace rewardstest
