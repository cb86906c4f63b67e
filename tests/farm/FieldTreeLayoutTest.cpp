// The farm's crop fields and fruit trees as the content lays them out, and as a new game boots
// into them: the tutorial's wheat field open and ripe, everything else behind its lock.
#include <cmath>
#include <map>
#include <string>

#include "GameFixture.h"
#include "ShippedContent.h"
#include "core/GameManager.h"
#include "core/PlayerPrefSave.h"
#include "farm/FieldController.h"
#include "farm/ItemOnField.h"
#include "farm/TreeController.h"
#include "farm/UIAction.h"
#include "platform/Reachability.h"
#include "scenes/GameScenes.h"
#include "scenes/layout/ContentRefs.h"
#include "scenes/layout/Layout.h"

namespace {

// Checks the farm's fields and trees in two ways: as plain layout entries read from the content
// without an engine, then as live objects after a boot. The boot tests load scene 0, let eight
// seconds of ticks pass and take scene 1 as the farm. They then move the farmer by setting his
// position and invoke the buttons of the action panel found in scene 0. The content is shared and
// read-only, while each boot test gets its own engine and a new in-memory store.
const GameContent& Content() { return ShippedContent(); }

// The west side of the farm, kept for fields and trees; the path at x = 0 stays free.
bool InWestArea(platform::Vector3 at, float margin) {
  // The margin shrinks the area on every side, so a whole footprint has to fit and not just its
  // centre. With margin 3, a tree at x = -11 reaches exactly -8 and passes, while one at x = -10
  // reaches -7 and fails.
  return at.x - margin >= -40 && at.x + margin <= -8 && at.z - margin >= -30 && at.z + margin <= 30;
}

TEST(FieldTreeLayoutTest, TheTutorialWheatFieldComesFirstAndTheRestIsLockedByLevel) {
  const LayoutDocument& layout = *Content().layout;
  const auto fields = layout.Entries("CropField");
  ASSERT_GE(fields.size(), 4u);

  // The order of entries matters here: the open tutorial field has to be the first crop field in
  // the layout.
  const LayoutEntry& wheat = fields.front();
  EXPECT_FALSE(wheat.Has("unlock"));
  EXPECT_TRUE(wheat.Bool("isTut", false));
  EXPECT_EQ(ProductField(wheat, "idProduct", Content().data), 0);
  const auto wheatPlots = wheat.Children("plots");
  EXPECT_EQ(wheatPlots.size(), 6u);
  for (const LayoutEntry& plot : wheatPlots) EXPECT_TRUE(plot.Bool("isTut", false)) << plot.label();
  EXPECT_LT(glm::length(wheat.Position() - platform::Vector3(0, 0, -4)), 15.0f);

  // Each later crop's first field opens at its product's level; a second field of a crop later.
  const std::map<int, int> levelOfProduct = {{0, 1}, {1, 2}, {2, 3}, {3, 5}, {4, 7}, {5, 9}};
  // Wheat starts out as seen at level 1 because its first field has no unlock entry to read a
  // level from. A further wheat field must therefore ask for level 2 or more.
  std::map<int, int> seen = {{0, 1}};
  for (size_t i = 0; i < fields.size(); ++i) {
    const LayoutEntry& entry = fields[i];
    const auto plots = entry.Children("plots");
    EXPECT_GE(plots.size(), 4u) << entry.label();
    EXPECT_LE(plots.size(), 9u) << entry.label();
    for (const LayoutEntry& plot : plots) {
      // Plot positions are relative to their field, so the two are added before the check against
      // world bounds.
      EXPECT_TRUE(InWestArea(entry.Position() + plot.Position(), 1.0f)) << plot.label();
    }
    // The first field takes part in the plot checks above but has no unlock entry for the checks
    // below.
    if (i == 0) continue;
    ASSERT_TRUE(entry.Has("unlock")) << entry.label();
    const LayoutEntry unlock = entry.Child("unlock");
    EXPECT_FALSE(unlock.Bool("isTut", false)) << entry.label();
    EXPECT_FALSE(entry.Bool("isTut", false)) << entry.label();
    const int product = ProductField(entry, "idProduct", Content().data);
    const int level = unlock.Int("levelUnlock", 1, 100);
    // emplace keeps the level already stored for a product, so further fields are compared with
    // the crop's first field in layout order. If that one opens at level 2, both a second and a
    // third field need at least 3.
    const auto [first, added] = seen.emplace(product, level);
    if (!added) {
      EXPECT_GT(level, first->second) << entry.label() << ": a second field opens after the first";
    }
    EXPECT_GT(unlock.Float("price", 0, 1e9), 0) << entry.label();
  }
  // Comparing whole maps also fails when a crop has no field at all or when a field grows a
  // product outside the table.
  EXPECT_EQ(seen, levelOfProduct);

  const auto trees = layout.Entries("FruitTree");
  ASSERT_GE(trees.size(), 2u);
  std::map<int, int> treeProducts;
  for (const LayoutEntry& tree : trees) {
    EXPECT_TRUE(InWestArea(tree.Position(), 3.0f)) << tree.label();
    ASSERT_TRUE(tree.Has("unlock")) << tree.label();
    EXPECT_GE(tree.Child("unlock").Int("levelUnlock", 1, 100), 2) << tree.label();
    ++treeProducts[ProductField(tree, "idProduct", Content().data)];
  }
  // A product without a tree reads as 0 from the map, so a missing tree fails the check instead of
  // breaking the lookup.
  EXPECT_GE(treeProducts[6], 1);
  EXPECT_GE(treeProducts[7], 1);
  EXPECT_EQ(layout.FirstProblem(), "");
}

class NewGameFieldsTest : public testing::Test {
 protected:
  // The store and the clock are put in place before the game is set up, so the boot starts on
  // them. The reachability system is looked up after the setup and told to report a connection
  // before the first scene loads.
  NewGameFieldsTest() {
    engine.SetStore(std::make_shared<platform::MemoryPreferenceStore>());
    engine.SetWallClock(std::make_shared<platform::ManualWallClock>());
    SetUpGame(engine, Content());
    engine.GetSystem<platform::Reachability>()->SetOverride(true);
    engine.scenes.LoadScene(0);
    Seconds(8);
    farm = engine.scenes.GetSceneByBuildIndex(1);
  }
  ~NewGameFieldsTest() override { engine.Shutdown(); }
  void Seconds(double seconds) {
    // The small tolerance stops rounding from adding a tick: six steps of 1/60 may sum to just
    // under 0.1. Unscaled time is used so that a paused time scale can't keep the loop from
    // ending.
    const double end = engine.time.unscaledTime + seconds - 1e-9;
    while (engine.time.unscaledTime < end) engine.Tick(1.0 / 60.0);
  }
  // Looks exactly one level below the scene's roots, so a component on a root or on a grandchild
  // is not found. Inactive children have to be included, since the locked fields are counted
  // through this.
  template <class T>
  std::vector<T*> FarmChildren() const {
    std::vector<T*> found;
    for (platform::GameObject* root : farm->GetRootGameObjects()) {
      for (platform::GameObject* child : root->Children()) {
        if (T* component = child->GetComponent<T>()) found.push_back(component);
      }
    }
    return found;
  }
  // Searches the start-up scene, not the farm, and includes inactive panels. The result can be
  // null, and a button that is found may still be hidden, so callers check activeInHierarchy
  // themselves.
  platform::Button* ActionButton(AllActionPlayer kind) const {
    for (platform::GameObject* root : engine.scenes.GetSceneByBuildIndex(0)->GetRootGameObjects()) {
      if (auto* panel = root->GetComponentInChildren<UIAction>(true)) {
        return panel->listBtnAction[static_cast<size_t>(UIAction::IndexOf(kind))].Get();
      }
    }
    return nullptr;
  }
  // Sets the farmer down on each plot in turn and gives the game six ticks there to notice him.
  // The farm must be loaded, as the player is reached through the GameManager instance.
  void WalkOver(const std::vector<ItemOnField*>& plots) {
    platform::Transform* player = GameManager::instance->player.Get();
    for (ItemOnField* plot : plots) {
      player->SetPosition(plot->transform().position());
      Seconds(0.1);
    }
  }

  platform::Engine engine;
  platform::Scene* farm = nullptr;
};

TEST_F(NewGameFieldsTest, OpensOnTheRipeWheatFieldWithEverythingElseLocked) {
  ASSERT_NE(farm, nullptr);
  int open = 0, locked = 0;
  for (FieldController* field : FarmChildren<FieldController>()) {
    if (field->isTut) {
      ++open;
      EXPECT_TRUE(field->gameObject()->activeInHierarchy());
      EXPECT_EQ(field->currentStatus, StatusField::havest);
      ASSERT_EQ(field->Plots().size(), 6u);
      for (ItemOnField* plot : field->Plots()) EXPECT_TRUE(plot->onTree);
    } else {
      ++locked;
      EXPECT_FALSE(field->gameObject()->activeInHierarchy()) << field->gameObject()->name;
    }
  }
  EXPECT_EQ(open, 1);
  EXPECT_GE(locked, 3);
  const auto trees = FarmChildren<TreeController>();
  EXPECT_GE(trees.size(), 2u);
  for (TreeController* tree : trees) EXPECT_FALSE(tree->gameObject()->activeInHierarchy());
}

TEST_F(NewGameFieldsTest, TheWheatFieldIsHarvestedAndSeededThroughTheActionPanel) {
  ASSERT_NE(farm, nullptr);
  FieldController* wheat = nullptr;
  for (FieldController* field : FarmChildren<FieldController>()) {
    if (field->isTut) wheat = field;
  }
  ASSERT_NE(wheat, nullptr);
  const std::vector<ItemOnField*> plots = wheat->Plots();
  // One plot is enough to make the harvest button appear; the full walk comes after the press,
  // because the work is done plot by plot.
  WalkOver({plots[0]});
  platform::Button* harvest = ActionButton(AllActionPlayer::Harvest);
  ASSERT_NE(harvest, nullptr);
  ASSERT_TRUE(harvest->gameObject()->activeInHierarchy());
  harvest->onClick.Invoke();
  WalkOver(plots);
  // Six plots at one unit each, counted from a new store.
  EXPECT_EQ(PlayerPrefSave::GetTotalProduct(0), 6);
  EXPECT_EQ(wheat->currentStatus, StatusField::free);

  // The walk ended on the last plot, and the seed button is already offered there without another
  // step.
  platform::Button* seed = ActionButton(AllActionPlayer::Seed);
  ASSERT_TRUE(seed->gameObject()->activeInHierarchy());
  seed->onClick.Invoke();
  WalkOver(plots);
  EXPECT_EQ(wheat->currentStatus, StatusField::growing);
  Seconds(2.1);  // the tutorial's quick growth
  EXPECT_EQ(wheat->currentStatus, StatusField::havest);
  // The farmer still stands on the last plot, so the harvest button returns through ripening
  // alone.
  EXPECT_TRUE(ActionButton(AllActionPlayer::Harvest)->gameObject()->activeInHierarchy());
}

}  // namespace
