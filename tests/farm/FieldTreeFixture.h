// A small headless farm for crop field and fruit tree tests: the game's own builders lay out a
// field of two plots, a tutorial field, a fruit tree and the farmer from a test layout; the
// services they call record what they were asked; the posts they make are collected.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "core/DataManager.h"
#include "core/EventDispatcher.h"
#include "core/GameDataLoader.h"
#include "core/GameManager.h"
#include "core/GameServices.h"
#include "core/LanguageManager.h"
#include "core/PlayerPrefSave.h"
#include "core/UIController.h"
#include "fakes/FakeAds.h"
#include "fakes/FakeAnalytics.h"
#include "fakes/FakeEffects.h"
#include "farm/FieldController.h"
#include "farm/ItemOnField.h"
#include "farm/MessageUIAction.h"
#include "farm/PlayerController.h"
#include "farm/TreeController.h"
#include "platform/TweenSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"
#include "presentation/NotiManager.h"
#include "scenes/farm/FarmBuild.h"
#include "scenes/hud/HudBuild.h"
#include "fakes/FakeAudio.h"

namespace fieldtree {

inline const GameData& Tables() {
  static const GameData data = [] {
    std::string error;
    std::optional<GameData> loaded = GameDataLoader::Load(PLUMBROOK_DATA_DIR, &error);
    EXPECT_TRUE(loaded) << error;
    return loaded ? std::move(*loaded) : GameData{};
  }();
  return data;
}

// Everything the facilities post on the bus, copied as it arrives.
struct Posts {
  std::vector<MessageUIAction> actions;
  std::vector<StatusPlayer> statuses;
  std::vector<MessageMission> missions;
  std::vector<float> exps;
  std::vector<bool> treePanel;

  void OnAction(const Observer::Payload& p) {
    if (const auto* m = p.Get<MessageUIAction>()) actions.push_back(*m);
  }
  void OnStatus(const Observer::Payload& p) {
    if (const auto* s = p.Get<StatusPlayer>()) statuses.push_back(*s);
  }
  void OnMission(const Observer::Payload& p) {
    if (const auto* m = p.Get<MessageMission>()) missions.push_back(*m);
  }
  void OnExp(const Observer::Payload& p) {
    if (const auto* e = p.Get<float>()) exps.push_back(*e);
  }
  void OnTree(const Observer::Payload& p) {
    if (const auto* b = p.Get<bool>()) treePanel.push_back(*b);
  }
  void Clear() { *this = Posts{}; }

  // The latest message that shows a button of this kind, or null.
  const MessageUIAction* Last(AllActionPlayer kind) const {
    for (auto it = actions.rbegin(); it != actions.rend(); ++it) {
      if (it->isShow && it->actionPlayer == kind) return &*it;
    }
    return nullptr;
  }
  int Hides() const {
    int count = 0;
    for (const auto& m : actions) count += m.isShow ? 0 : 1;
    return count;
  }
  int Count(AllActionPlayer kind) const {
    int count = 0;
    for (const auto& m : actions) count += (m.isShow && m.actionPlayer == kind) ? 1 : 0;
    return count;
  }
};

constexpr const char* kLayout = R"({"entries": [
  {"kind": "Player", "name": "Player", "position": [0, -4]},
  {"kind": "CropField", "name": "TestField", "position": [10, 0], "idProduct": 1,
   "plots": [{"name": "TestField_1", "position": [-1, 0]}, {"name": "TestField_2", "position": [1, 0]}]},
  {"kind": "CropField", "name": "TutField", "position": [10, 10], "idProduct": 0, "isTut": true,
   "plots": [{"name": "TutField_1", "position": [0, 0], "isTut": true}]},
  {"kind": "FruitTree", "name": "TestTree", "position": [-10, 0], "idProduct": 6, "fruits": 5}
]})";

class FieldTreeFixture : public GameFixture {
 protected:
  FieldTreeFixture() {
    engine.AddSystem(std::make_unique<platform::UiSystem>(&engine));
    engine.AddSystem(std::make_unique<platform::PhysicsSystem>());
    engine.AddSystem(std::make_unique<platform::TweenSystem>());
    AudioService::instance = &sounds;
    AdService::instance = &ads;
    AnalyticsService::instance = &analytics;
    EffectService::instance = &effects;
    layout = WriteLayout();

    // The long-lived services, as the start-up scene holds them.
    platform::GameObject* services = platform::GameObject::Create("Services");
    dataManager = services->AddComponent<DataManager>(Tables());
    services->AddComponent<LanguageManager>(Tables().language);
    canvas = platform::GameObject::Create("Canvas", nullptr, true);
    canvas->AddComponent<platform::Canvas>();
    canvas->AddComponent<UIController>();
    BuildTreePanel(canvas);
    platform::GameObject* toast = platform::GameObject::Create("Toast", canvas, true);
    toastText = toast->AddComponent<platform::Text>();
    toast->AddComponent<NotiManager>()->txtDes = toastText;

    auto& bus = Observer::EventDispatcher::Instance();
    using Observer::Callback;
    using Observer::EventID;
    bus.RegisterListener(EventID::OnShowUIAction, Callback::Bind(&posts, &Posts::OnAction));
    bus.RegisterListener(EventID::OnChangeAnimPlayer, Callback::Bind(&posts, &Posts::OnStatus));
    bus.RegisterListener(EventID::OnUpdateMission, Callback::Bind(&posts, &Posts::OnMission));
    bus.RegisterListener(EventID::OnChangeExp, Callback::Bind(&posts, &Posts::OnExp));
    bus.RegisterListener(EventID::OnShowUITree, Callback::Bind(&posts, &Posts::OnTree));

    engine.scenes.RegisterScene(1, "farm", [this](platform::Scene&) { BuildFarm(); });
    Frames(1);
  }
  ~FieldTreeFixture() override {
    if (AudioService::instance == &sounds) AudioService::instance = nullptr;
    if (AdService::instance == &ads) AdService::instance = nullptr;
    if (AnalyticsService::instance == &analytics) AnalyticsService::instance = nullptr;
    if (EffectService::instance == &effects) EffectService::instance = nullptr;
  }

  // Written to a folder of this process alone (tests run in parallel processes) and read back
  // at once; the document keeps what it read.
  static LayoutDocument WriteLayout() {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("plumbrook-field-tree-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::ofstream(folder / "test.json") << kLayout;
    std::string error;
    std::optional<LayoutDocument> loaded = LayoutDocument::Load(folder.string(), &error);
    fs::remove_all(folder);
    EXPECT_TRUE(loaded) << error;
    return std::move(*loaded);
  }

  void BuildFarm() {
    platform::GameObject* root = platform::GameObject::Create("Farm");
    auto* gameManager = root->AddComponent<GameManager>();
    context = std::make_unique<FarmBuildContext>(Tables(), *layout);
    context->root = root;
    context->gameManager = gameManager;
    BuildPlayer(*context);
    BuildCropFields(*context);
    BuildFruitTrees(*context);
  }

  // Builds the farm as a start of the app does; every facility loads its saved state.
  void LoadFarm() {
    engine.scenes.LoadScene(1);
    Frames(1);
    player = platform::GameObject::Find("Player");
    controller = player->GetComponent<PlayerController>();
    field = platform::GameObject::Find("TestField")->GetComponent<FieldController>();
    tutField = platform::GameObject::Find("TutField")->GetComponent<FieldController>();
    tree = platform::GameObject::Find("TestTree")->GetComponent<TreeController>();
  }
  // Leaves the app (the time of leaving is stored), lets `away` seconds pass, and starts again.
  void RestartAfter(double away) {
    PlayerPrefSave::SetTimeExit(PlayerPrefSave::NowText());
    UnloadFarm();
    clock->AdvanceSeconds(away);
    LoadFarm();
  }

  // Puts the farmer down at a world point and lets the physics steps see it there.
  void StandAt(platform::Vector3 at) {
    player->transform().SetPosition(at);
    Frames(3);
  }
  platform::Vector3 PlotPosition(FieldController* owner, int index) const {
    return owner->Plots()[static_cast<size_t>(index)]->transform().position();
  }
  void Click(AllActionPlayer kind) {
    const MessageUIAction* message = posts.Last(kind);
    ASSERT_NE(message, nullptr) << "no button " << static_cast<int>(kind) << " was offered";
    ASSERT_TRUE(message->action);
    message->action();
  }
  // Seeds the test field plot by plot from inside it.
  void SeedTestField() {
    StandAt(PlotPosition(field, 0));
    Click(AllActionPlayer::Seed);
    Frames(3);
    StandAt(PlotPosition(field, 1));
  }
  void Tap() {
    engine.input.SetPointer(true, {540, 900});
    Frames(1);
    engine.input.SetPointer(false, {540, 900});
    Frames(1);
  }
  // A new save, as if the game had never run.
  void FreshSave() {
    store = std::make_shared<platform::MemoryPreferenceStore>();
    engine.SetStore(store);
  }
  void UnloadFarm() {
    engine.scenes.UnloadSceneAsync(1);
    Frames(3);
  }
  platform::Vector3 Away() const { return {0, 0, -20}; }
  ItemProduct& ProductRow(int id) { return dataManager->dataProduct.listProduct[static_cast<size_t>(id)]; }
  bool LookShown(ItemOnField* plot, int index) const {
    platform::GameObject* look = plot->objStatus[static_cast<size_t>(index)].Get();
    return look && look->activeSelf();
  }

  FakeAudio sounds;
  FakeAds ads;
  FakeAnalytics analytics;
  FakeEffects effects;
  Posts posts;
  std::optional<LayoutDocument> layout;
  std::unique_ptr<FarmBuildContext> context;
  DataManager* dataManager = nullptr;
  platform::GameObject* canvas = nullptr;
  platform::Text* toastText = nullptr;
  platform::GameObject* player = nullptr;
  PlayerController* controller = nullptr;
  FieldController* field = nullptr;
  FieldController* tutField = nullptr;
  TreeController* tree = nullptr;
};

}  // namespace fieldtree
