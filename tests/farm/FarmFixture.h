// A headless farm for pen, machine and panel tests: the game's content, the wallet, texts and
// toasts, recording stand-ins for the audio, effects, ads, camera and HUD services, and a log of
// the events facilities post.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "ShippedContent.h"
#include "core/DataManager.h"
#include "core/EventDispatcher.h"
#include "core/GameServices.h"
#include "core/LanguageManager.h"
#include "core/PlayerPrefSave.h"
#include "core/UIController.h"
#include "fakes/FakeAds.h"
#include "fakes/FakeEffects.h"
#include "farm/MessageBuyMoreProduct.h"
#include "farm/MessageUIAction.h"
#include "farm/MessageUIMachine.h"
#include "platform/TweenSystem.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/ui/Text.h"
#include "presentation/NotiManager.h"
#include "scenes/GameScenes.h"
#include "fakes/FakeAudio.h"
#include "fakes/FakeCamera.h"
#include "fakes/FakeHud.h"

namespace farmtest {

// Wires an engine, a set of fake services and the event bus together, so that a test can act on a
// facility and then read what it did. The constructor points the global service slots at the
// fakes, builds the data, wallet and toast objects, and then subscribes the log to the bus. Tests
// move the farmer or the clock and afterwards check the log, the fakes or the saved values. The
// destructor empties the slots before the engine stops, because the fakes die with the fixture.
inline const GameContent& Content() { return ShippedContent(); }

// What facilities post on the bus.
struct EventLog {
  std::vector<MessageMission> missions;
  std::vector<float> exps;
  std::vector<MessageUIAction> actions;
  std::vector<MessageBuyMoreProduct> buyMore;
  // Only the machine pointer is kept from each message, and the log does not own the machine.
  std::vector<MachineController*> machinePanels;
  int productChanges = 0;

  // Get gives null when the payload holds another type, and then nothing is logged. The other
  // typed handlers work the same way.
  void OnMission(const Observer::Payload& p) {
    if (auto* m = p.Get<MessageMission>()) missions.push_back(*m);
  }
  void OnExp(const Observer::Payload& p) {
    if (auto* e = p.Get<float>()) exps.push_back(*e);
  }
  void OnAction(const Observer::Payload& p) {
    if (auto* a = p.Get<MessageUIAction>()) actions.push_back(*a);
  }
  void OnBuyMore(const Observer::Payload& p) {
    if (auto* b = p.Get<MessageBuyMoreProduct>()) buyMore.push_back(*b);
  }
  void OnMachinePanel(const Observer::Payload& p) {
    if (auto* m = p.Get<MessageUIMachine>()) machinePanels.push_back(m->machine);
  }
  // The payload is ignored, so this counts posts and not products: two posts give 2 whatever they
  // carry.
  void OnProduct(const Observer::Payload&) { ++productChanges; }

  // Adds up the amounts and not the messages: counts of 2 and 3 posted for mission 1 give 5, and a
  // mission that was never posted gives 0.
  int MissionCount(int id) const {
    int count = 0;
    for (const MessageMission& m : missions) count += m.id == id ? m.count : 0;
    return count;
  }
  // Shown buttons posted since the last clear, in order.
  std::vector<AllActionPlayer> ShownKinds() const {
    std::vector<AllActionPlayer> kinds;
    for (const MessageUIAction& a : actions) {
      if (a.isShow) kinds.push_back(a.actionPlayer);
    }
    return kinds;
  }
  // Searches from the newest message back and skips hides, so a button shown and then hidden is
  // still found. The pointer goes into the actions vector, so use it before another action is
  // posted or the log is reset.
  const MessageUIAction* LastShown(AllActionPlayer kind) const {
    for (auto it = actions.rbegin(); it != actions.rend(); ++it) {
      if (it->isShow && it->actionPlayer == kind) return &*it;
    }
    return nullptr;
  }
};

// GoogleTest builds a new fixture object for each test, so the log, the fakes and the farmer do
// not carry over from one test to the next.
class FarmFixture : public GameFixture {
 protected:
  FarmFixture() {
    engine.AddSystem(std::make_unique<platform::PhysicsSystem>());
    engine.AddSystem(std::make_unique<platform::TweenSystem>());
    AudioService::instance = &audio;
    ads.outcome = FakeAds::Outcome::Held;  // videos wait for the test to finish them
    AdService::instance = &ads;
    EffectService::instance = &effects;
    CameraService::instance = &camera;
    HudService::instance = &hud;

    platform::GameObject* services = platform::GameObject::Create("Services");
    // The object stays inactive until the data, language and wallet components are all attached,
    // so none of them is active while another is still missing.
    services->SetActive(false);
    dataManager = services->AddComponent<DataManager>(Content().data);
    services->AddComponent<LanguageManager>(Content().data.language);
    wallet = services->AddComponent<UIController>();
    services->SetActive(true);

    platform::GameObject* toast = platform::GameObject::Create("Toast", nullptr, true);
    toastText = platform::GameObject::Create("Text", toast, true)->AddComponent<platform::Text>();
    auto* noti = toast->AddComponent<NotiManager>();
    noti->txtDes = toastText;
    // Both ends of the toast's path are the toast's own transform, so no extra marker objects are
    // needed.
    noti->posFrom = platform::Handle<platform::Transform>(&toast->transform());
    noti->posTo = platform::Handle<platform::Transform>(&toast->transform());

    auto& bus = Observer::EventDispatcher::Instance();
    using Observer::Callback;
    using Observer::EventID;
    // The callbacks hold the address of the log member, so the log has to stay at this address for
    // as long as they are registered.
    bus.RegisterListener(EventID::OnUpdateMission, Callback::Bind(&log, &EventLog::OnMission));
    bus.RegisterListener(EventID::OnChangeExp, Callback::Bind(&log, &EventLog::OnExp));
    bus.RegisterListener(EventID::OnShowUIAction, Callback::Bind(&log, &EventLog::OnAction));
    bus.RegisterListener(EventID::OnBuyMoreProduct, Callback::Bind(&log, &EventLog::OnBuyMore));
    bus.RegisterListener(EventID::OnShowUIMachine, Callback::Bind(&log, &EventLog::OnMachinePanel));
    bus.RegisterListener(EventID::OnChangeProduct, Callback::Bind(&log, &EventLog::OnProduct));
    Frames(1);  // Start of the wallet and the toasts
    // Drops whatever the start-up posted, so tests count from zero. Assigning in place keeps the
    // address that the callbacks are bound to.
    log = EventLog{};
  }

  ~FarmFixture() override {
    // These globals would otherwise point at fakes that are destroyed right after this destructor
    // body.
    AudioService::instance = nullptr;
    AdService::instance = nullptr;
    EffectService::instance = nullptr;
    CameraService::instance = nullptr;
    HudService::instance = nullptr;
    engine.Shutdown();
  }

  // Returns a reference into the data manager's own list, so a test can change a product's row. An
  // id outside the list throws, and so does a negative one, which turns into a huge index.
  ItemProduct& Product(int id) { return dataManager->dataProduct.listProduct.at(static_cast<size_t>(id)); }

  // A farmer the facilities' trigger zones see, parked far away.
  platform::GameObject* Player() {
    // Made on first use and then reused, so tests that never ask for the farmer run without one.
    if (!player) {
      player = platform::GameObject::Create("Player");
      player->tag = "MainPlayer";
      player->AddComponent<platform::CharacterController>();
      player->transform().localPosition = {200, 1, 200};
    }
    return player;
  }
  // Sets the farmer down at once instead of moving him along a path, one unit above the given
  // point: (0, 0, 5) becomes (0, 1, 5). The three frames give the trigger zones time to notice
  // him.
  void WalkTo(const platform::Vector3& where) {
    Player()->transform().SetPosition(where + platform::Vector3(0, 1, 0));
    Frames(3);
  }
  void WalkAway() { WalkTo({200, 0, 200}); }

  // Leaving the app for a while: the stamp of leaving, then the wall clock moves on.
  void StayAway(double seconds) {
    // The stamp has to come first. Taken after the clock moved, it would show no time away at all.
    PlayerPrefSave::SetTimeExit(PlayerPrefSave::NowText());
    clock->AdvanceSeconds(seconds);
  }

  FakeAudio audio;
  FakeAds ads;
  FakeEffects effects;
  FakeCamera camera;
  FakeHud hud;
  EventLog log;
  DataManager* dataManager = nullptr;
  UIController* wallet = nullptr;
  platform::Text* toastText = nullptr;
  platform::GameObject* player = nullptr;
};

}  // namespace farmtest
