// Where the start-up scene puts the effect layers among the HUD and the panels.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ShippedContent.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Reachability.h"
#include "platform/Time.h"
#include "scenes/GameScenes.h"

namespace {

// Boots the shipped game for one frame and compares the sibling indexes of the Canvas children.
// The order from back to front is the HUD and action buttons, the item flights, the six popups,
// the reward effects and last the loading screen, so a new popup belongs between UIFlights and
// UIEffects.
TEST(EffectLayersTest, FlightsPassUnderThePopupsAndRewardCardsOverThem) {
  platform::Engine engine;
  SetUpShippedGame(engine);
  engine.scenes.LoadScene(0);
  engine.Tick(1.0 / 60.0);
  platform::GameObject* canvas = platform::GameObject::Find("Canvas");
  ASSERT_NE(canvas, nullptr);
  const auto index = [canvas](const std::string& name) {
    platform::GameObject* child = canvas->FindChild(name);
    EXPECT_NE(child, nullptr) << name;
    // A missing child gives -1, which sorts below every real index, so the expectation above
    // reports it, not the order checks.
    return child ? child->GetSiblingIndex() : -1;
  };
  // Later siblings are drawn over earlier ones.
  EXPECT_LT(index("UIMain"), index("UIFlights"));
  EXPECT_LT(index("UIAction"), index("UIFlights"));
  for (const char* popup : {"UITree", "UIMachine", "UIOder", "UIStorageHouse", "UIBuyMoreProduct", "UILevelUp"}) {
    EXPECT_LT(index("UIFlights"), index(popup)) << popup;
    EXPECT_LT(index(popup), index("UIEffects")) << popup;
  }
  EXPECT_LT(index("UIEffects"), index("UILoading"));
}

}  // namespace
