// The window's ad card, banner strip and purchase sheet follow the services and drive them.
#include "ServiceTestSupport.h"
#include "platform/services/ServiceOverlay.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace {

using platform::AdFormat;
using platform::GameObject;

class ServiceOverlayTest : public servicetest::ServicesTest {
 protected:
  // The engine owns the UI system, and the pointer is kept only for finding tap positions. With
  // the player marked as present, purchases wait for a tap. The closing frame lets the mediation
  // finish initialising before a test loads an ad.
  ServiceOverlayTest() {
    ui = &engine.AddSystem(std::make_unique<platform::UiSystem>(&engine));
    engine.scenes.RegisterScene(0, "t", [](platform::Scene&) {});
    engine.scenes.LoadScene(0);
    hub.SetPlayerPresent(true);
    GameObject::Create("ServiceOverlay", nullptr, true)->AddComponent<platform::ServiceOverlay>();
    hub.adMediation().SetSdkKey(servicetest::kMediationKey);
    hub.adMediation().Initialise();
    Frames(1);
  }
  GameObject* Find(const char* name) { return GameObject::Find(name); }
  // A press and release on the centre of a widget, as a player's tap.
  void Tap(GameObject* widget) {
    // Press and release each get a frame of their own, since setting both before one frame would
    // leave only the released state to be seen. The position is taken once, before the press, so
    // both happen at the same point.
    const platform::Vector2 at = ui->ScreenCenterOf(*widget->rectTransform());
    engine.input.SetPointer(true, at);
    Frames(1);
    engine.input.SetPointer(false, at);
    Frames(1);
  }
  platform::UiSystem* ui = nullptr;
};

TEST_F(ServiceOverlayTest, AdCardCountsDownAndItsCloseButtonEndsTheAd) {
  const std::string id = hub.adMediation().settings().units.at(AdFormat::Rewarded).id;
  EXPECT_EQ(Find("AdCard"), nullptr);
  hub.adMediation().Load(id);
  RealSeconds(0.6);
  hub.adMediation().Show(id, "spin");
  Frames(2);
  GameObject* card = Find("AdCard");
  ASSERT_NE(card, nullptr);
  GameObject* close = card->FindChild("Button");
  ASSERT_NE(close, nullptr);
  // The countdown is found by its place as the third child, so reordering the card's children
  // breaks this test. The card pointer must not be used after the ad has closed.
  auto countdown = [card] { return card->GetChild(2)->GetComponent<platform::Text>()->text; };
  EXPECT_EQ(countdown(), "Reward in 30 s");
  RealSeconds(31);
  EXPECT_EQ(countdown(), "Reward earned!");
  EXPECT_TRUE(close->GetComponent<platform::Button>()->interactable);
  // The handler is added after the 30 s have passed and still receives the reward, because the
  // notice is sent at the close.
  bool rewarded = false;
  hub.adMediation()
      .Notices(AdFormat::Rewarded)
      .rewardReceived.Add([&](const platform::AdInfo&, const platform::AdReward&) { rewarded = true; });
  Tap(close);
  Frames(2);
  EXPECT_FALSE(hub.CurrentAd().has_value());
  EXPECT_TRUE(rewarded);
  EXPECT_EQ(Find("AdCard"), nullptr);
}

// The purchase goes through only by way of the sheet, as no test code calls Confirm. Each wait of
// 1 s is longer than the store's 0.5 s answers.
TEST_F(ServiceOverlayTest, PurchaseSheetConfirmsWithItsBuyButton) {
  bool delivered = false;
  auto& store = hub.appStore();
  store.SetDeliveryHandler([&](const platform::PurchaseDelivery&) {
    delivered = true;
    return platform::PurchaseAnswer::Complete;
  });
  store.Initialise({"gems.small"});
  RealSeconds(1);
  store.Purchase("gems.small");
  RealSeconds(1);
  GameObject* sheet = Find("PurchaseSheet");
  ASSERT_NE(sheet, nullptr);
  // The button is taken as the last child, so a widget added after it would be tapped instead.
  Tap(sheet->GetChild(sheet->childCount() - 1));  // "Buy"
  RealSeconds(1);
  EXPECT_TRUE(delivered);
  EXPECT_EQ(Find("PurchaseSheet"), nullptr);
}

}  // namespace
