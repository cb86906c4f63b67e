// The effect service: burst hand-over, flights, the reward card's timing, UI particle streams,
// count texts, one-shots and the reuse of pooled copies.
#include <string>
#include <vector>

#include "EffectsFixture.h"
#include "platform/RectTransform.h"
#include "platform/WorldLabel.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/CanvasPositioningExtensions.h"
#include "presentation/anim/IconScale.h"
#include "presentation/effects/ItemFlyOnUI.h"
#include "presentation/effects/ParticleFlyUI.h"
#include "presentation/effects/ParticleLockAt.h"

using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

namespace {

// Spawns effects through the effect manager and follows their pooled copies over time. A test
// finds the copy made from a template, then reads its place, look and active flag between timed
// waits; a copy going inactive means it is back in the pool. Many effects chain: a product burst
// hands over to a flight across the canvas, and the flight or stream ends by punching its icon.
// Waits are therefore placed just before and just after the moments at which a copy should change
// state.
class EffectManagerTest : public EffectsFixture {
 protected:
  // Stands in for a plot, a customer or the player. The object has no parent, so its local
  // position is also its world position.
  GameObject* Node(const Vector3& at) {
    GameObject* node = GameObject::Create("Plot");
    node->transform().localPosition = at;
    return node;
  }
  // Brings widgets with different parents into the same centre-based canvas coordinates, so that
  // their distances can be compared.
  static Vector2 CanvasPoint(GameObject* object) {
    return Vector2(CanvasPositioningExtensions::WidgetToCanvasPosition(*object->rectTransform()));
  }
};

TEST_F(EffectManagerTest, ABurstWhoseParticlesAllDieTogetherHandsOverExactlyOneFlight) {
  GameObject* plot = Node({2, 0, 3});
  effects->SpawnFxProduct(0, plot->transform());
  GameObject* burst = FirstCopy(effects->fxProduct);
  ASSERT_NE(burst, nullptr);
  auto* system = burst->GetComponent<platform::ParticleSystem>();
  // Every particle of the burst reaches the end of its life in the same frame.
  system->startLifetime = platform::ParticleValue(0.5f);
  int mostFlying = 0;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    // Keeps the peak, since a second flight that came and went between two later checks would
    // otherwise be missed.
    mostFlying = std::max(mostFlying, InUse(effects->fxProductOnUi));
  }
  EXPECT_EQ(mostFlying, 1);
  // Counts idle copies as well as active ones, so it also rules out a second copy that was already
  // back.
  EXPECT_EQ(Copies(effects->fxProductOnUi), 1);
  EXPECT_TRUE(burst->GetComponent<ParticleFlyUI>()->HandedOver());
  // The burst goes back to the pool a second after the hand-over.
  Seconds(1.1);
  EXPECT_FALSE(burst->activeSelf());
  EXPECT_EQ(InUse(effects->fxProductOnUi), 0);
}

TEST_F(EffectManagerTest, AProductBurstTakesTheProductsShapeAndColourAndStartsTheExperienceFlightAndCount) {
  const ItemProduct& corn = DataManager::instance->dataProduct.listProduct[1];
  effects->SpawnFxProduct(1, Node({0, 0, 0})->transform());
  const auto* system = FirstCopy(effects->fxProduct)->GetComponent<platform::ParticleSystem>();
  EXPECT_EQ(platform::ShapeKindName(system->mesh), corn.mesh);
  EXPECT_EQ(system->sprite, corn.icon);
  // Checked before any frame: the experience flight and the count text start inside the spawn call
  // and do not wait for the burst to end.
  EXPECT_EQ(InUse(effects->fxExpOnUi), 1);
  EXPECT_EQ(InUse(effects->fxtxtCount), 1);
  Frames(1);
  EXPECT_GT(system->particleCount(), 0);
}

TEST_F(EffectManagerTest, AProductFlightReachesTheStorageButtonInSixTenthsAndPunchesIt) {
  effects->SpawnFxProductOnUI({3, 0, 4}, 2);
  GameObject* picture = FirstCopy(effects->fxProductOnUi);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->GetComponent<ItemFlyOnUI>()->Picture()->sprite,
            DataManager::instance->dataProduct.listProduct[2].icon);
  EXPECT_EQ(picture->parent(), effects->layerFlights.Get());
  GameObject* storage = effects->storeHouse.Get();
  // Both ends are read before time moves, since the picture leaves its start with the first
  // frames.
  const Vector2 start = CanvasPoint(picture);
  const Vector2 goal = CanvasPoint(storage);
  Seconds(0.3);
  const Vector2 half = CanvasPoint(picture);
  // Half of the 0.6 s flight must lie near the midpoint of the way, within 30 canvas units.
  EXPECT_NEAR(glm::length(half - (start + goal) * 0.5f), 0, 30);
  Seconds(0.32);
  EXPECT_FALSE(picture->activeSelf());
  EXPECT_TRUE(storage->GetComponent<IconScale>()->IsPunching());
}

TEST_F(EffectManagerTest, IncomeStreamsCapAtTwoHundredAndPickTheirEmitterByType) {
  struct Case {
    int type, total;
    ParticleLockAt* EffectManager::*emitter;
    int emitted;
  };
  // Gold asks for 500 and gets the cap of 200, while the smaller totals pass unchanged. Types 2
  // and 3 share the gem emitter.
  const Case cases[] = {
      {0, 500, &EffectManager::goldFxUI, 200},
      {1, 5, &EffectManager::expFxUI, 5},
      {2, 30, &EffectManager::gemFxUI, 30},
      {3, 35, &EffectManager::gemFxUI, 35},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Seconds(4);  // the previous stream has ended
    // Without the pull no particle arrives early, so the count after the one-second emission
    // is the count emitted.
    (effects->*c.emitter)->lockAtTime = 0;
    effects->SpawnIncomeUI(c.type, c.total);
    for (auto emitter : {&EffectManager::goldFxUI, &EffectManager::expFxUI, &EffectManager::gemFxUI}) {
      // The announced count is set during the spawn call, before a particle is emitted, and the
      // other two emitters must stand at 0.
      EXPECT_EQ((effects->*emitter)->NumParticlesAlive, emitter == c.emitter ? c.emitted : 0);
    }
    Seconds(1.05);
    const int live = (effects->*c.emitter)->particle->particleCount();
    // One particle fewer is accepted, for rounding at the end of the one-second emission.
    EXPECT_GE(live, c.emitted - 1);
    EXPECT_LE(live, c.emitted);
  }
}

TEST_F(EffectManagerTest, StreamParticlesEndInTheirIconAndPunchIt) {
  ParticleLockAt* gold = effects->goldFxUI;
  auto* icon = effects->iconGold->GetComponent<IconScale>();
  int doneCalls = 0;
  // The callback holds a reference to a local counter, so the stream has to finish within this
  // test; the four seconds below cover that.
  gold->OnEmitDone.push_back([&doneCalls](int) { ++doneCalls; });
  effects->SpawnIncomeUI(0, 40);
  bool punched = false;
  float closest = 1e9f;
  const Vector2 target = CanvasPoint(effects->iconGold.Get());
  const Vector2 emitter = CanvasPoint(gold->gameObject());
  for (int i = 0; i < 60 * 4; ++i) {
    Frames(1);
    punched = punched || icon->IsPunching();
    for (const platform::Particle& p : gold->particle->GetParticles()) {
      // Looks at particles in their last 0.15 s, when they should be near the icon. Their
      // positions are relative to the emitter, so its canvas point is added first. If none were
      // seen, the huge starting value would fail the check.
      if (p.remainingLifetime < 0.15f) closest = std::min(closest, glm::length(emitter + Vector2(p.position) - target));
    }
  }
  EXPECT_TRUE(punched);
  EXPECT_GT(doneCalls, 0);
  EXPECT_LT(closest, 40);
  EXPECT_EQ(gold->particle->particleCount(), 0);
  EXPECT_EQ(gold->NumParticlesAlive, 0);
}

TEST_F(EffectManagerTest, AGoldCardForFifteenHundredShowsItsAmountMovesAfterHalfASecondAndArrivesAtOneAndAHalf) {
  effects->SpawnIncomeTextUI(0, 1500, false);
  GameObject* card = FirstCopy(effects->fxRewardUI);
  ASSERT_NE(card, nullptr);
  // 1500 is shortened to thousands with a decimal comma: 1500 / 1000 gives 1,5 and a K.
  EXPECT_EQ(card->GetChild(0)->GetComponent<platform::Text>()->text, "+1,5K");
  EXPECT_EQ(card->GetChild(1)->GetComponent<platform::Image>()->sprite, effects->icon[0]);
  EXPECT_FLOAT_EQ(card->transform().localScale.x, 0);
  // The waits add up to 0.45, 0.95, 1.45 and 1.55 s: grown but still centred, on its way, about to
  // arrive, and gone with its icon punched.
  Seconds(0.45);
  EXPECT_NEAR(card->transform().localScale.x, 1, 1e-3);
  EXPECT_NEAR(glm::length(card->rectTransform()->anchoredPosition), 0, 1e-3);
  Seconds(0.5);
  EXPECT_GT(glm::length(card->rectTransform()->anchoredPosition), 10);
  Seconds(0.5);
  EXPECT_TRUE(card->activeSelf());
  Seconds(0.1);
  EXPECT_FALSE(card->activeSelf());
  EXPECT_TRUE(effects->iconGold->GetComponent<IconScale>()->IsPunching());
}

TEST_F(EffectManagerTest, ACardOfAnUnknownTypeStaysInTheCentre) {
  effects->SpawnIncomeTextUI(5, 10, false);
  GameObject* card = FirstCopy(effects->fxRewardUI);
  // Well past the 1.5 s at which a gold card has arrived and gone back; without a known target
  // this one neither moves nor returns.
  Seconds(2);
  EXPECT_TRUE(card->activeSelf());
  EXPECT_NEAR(glm::length(card->rectTransform()->anchoredPosition), 0, 1e-3);
}

TEST_F(EffectManagerTest, TheCountTextRisesFadesAndGoesBack) {
  effects->SpawnFxTxtCount({4, 1, 2});
  GameObject* text = FirstCopy(effects->fxtxtCount);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->parent(), effects->gameObject());
  // The text appears five units above the given point: y goes from 1 to 6.
  EXPECT_NEAR(glm::length(text->transform().position() - Vector3(4, 6, 2)), 0, 1e-4);
  auto* label = text->GetChild(0)->GetComponent<platform::WorldLabel>();
  EXPECT_EQ(label->text, "+1");
  // Still opaque at 0.5 s, partly faded at 0.8 s and back in the pool by 1.05 s. The label rises
  // in its own local position, under the parent checked above.
  Seconds(0.5);
  EXPECT_NEAR(label->opacity, 1, 0.05);
  EXPECT_GT(label->transform().localPosition.y, 0);
  Seconds(0.3);
  EXPECT_LT(label->opacity, 0.7f);
  Seconds(0.25);
  EXPECT_FALSE(text->activeSelf());
}

TEST_F(EffectManagerTest, OneShotsStayUnderTheirParentOrTheManagerAndGoBackAfterThreeSeconds) {
  GameObject* customer = Node({5, 0, 5});
  effects->SpawnFx(0, {1, 0, 1}, nullptr);
  effects->SpawnFx(2, {5, 10, 5}, &customer->transform());
  GameObject* unlock = FirstCopy(effects->listFx[0]);
  GameObject* happy = FirstCopy(effects->listFx[2]);
  EXPECT_EQ(unlock->parent(), effects->gameObject());
  EXPECT_EQ(happy->parent(), customer);
  // The effect was placed at world x 5, the same as its parent. Moving the customer to 8 has to
  // carry it along to 8.
  customer->transform().localPosition = {8, 0, 5};
  EXPECT_NEAR(happy->transform().position().x, 8, 1e-4);
  Seconds(2.9);
  EXPECT_TRUE(unlock->activeSelf());
  Seconds(0.2);
  EXPECT_FALSE(unlock->activeSelf());
  EXPECT_FALSE(happy->activeSelf());
}

TEST_F(EffectManagerTest, AOneShotWhoseCustomerLeavesEarlyStillGoesBackToThePool) {
  GameObject* customer = Node({5, 0, 5});
  effects->SpawnFx(2, {5, 10, 5}, &customer->transform());
  GameObject* happy = FirstCopy(effects->listFx[2]);
  Seconds(1);
  // Deactivating the parent leaves the effect's own flag on, so the check below passes only if the
  // effect's own three-second return still runs.
  customer->SetActive(false);
  Seconds(2.1);
  EXPECT_FALSE(happy->activeSelf());
  // Handed back early and reused, a copy keeps its new three seconds.
  effects->SpawnFx(0, {0, 0, 0}, nullptr);
  GameObject* unlock = FirstCopy(effects->listFx[0]);
  Seconds(2);
  unlock->SetActive(false);
  effects->SpawnFx(0, {0, 0, 0}, nullptr);
  // The rest depends on getting the same object again; a fresh copy would have no earlier timer to
  // be cut short by.
  EXPECT_EQ(FirstCopy(effects->listFx[0]), unlock);
  // The first use would have ended one second after the reuse. Still being active at 1.5 s shows
  // that the old timer no longer counts, and 3.1 s is past the new one.
  Seconds(1.5);
  EXPECT_TRUE(unlock->activeSelf());
  Seconds(1.6);
  EXPECT_FALSE(unlock->activeSelf());
}

TEST_F(EffectManagerTest, AFeedingBurstIsOneBurstOfFoodShapedParticles) {
  const ItemProduct& wheat = DataManager::instance->dataProduct.listProduct[0];
  // The 0 picks the food whose shape is used and the 3 is the number of particles. An exact count
  // after two frames shows that they come out in one burst.
  effects->SpawnFxAnimalFeed(0, {0, 5, 0}, 3);
  GameObject* feed = FirstCopy(effects->listFx[1]);
  auto* system = feed->GetComponent<platform::ParticleSystem>();
  Frames(2);
  EXPECT_EQ(system->particleCount(), 3);
  EXPECT_EQ(platform::ShapeKindName(system->mesh), wheat.mesh);
  // With the two frames before it this stays just under five seconds, and the next wait goes just
  // over.
  Seconds(4.9);
  EXPECT_TRUE(feed->activeSelf());
  Seconds(0.2);
  EXPECT_FALSE(feed->activeSelf());
}

TEST_F(EffectManagerTest, ACoinJumpsFromThePlayerToThePlotInTheGivenTime) {
  GameObject* player = Node({0, 0, 0});
  GameObject* plot = Node({6, 0, 0});
  effects->SpawnGold(player->transform(), plot->transform(), 0.5f);
  GameObject* coin = FirstCopy(effects->fxGold);
  Seconds(0.25);
  // Player and plot are both at height 0, so being above 1 halfway through the 0.5 s proves an arc
  // and not a slide.
  EXPECT_GT(coin->transform().position().y, 1);
  Seconds(0.3);
  EXPECT_FALSE(coin->activeSelf());
}

TEST_F(EffectManagerTest, ARepeatedHarvestReusesThePooledCopies) {
  GameObject* plot = Node({1, 0, 1});
  // Six bursts start at the same moment, so they cannot share a copy; the four seconds then let
  // the wave's copies return before the next wave.
  const auto wave = [&] {
    for (int i = 0; i < 6; ++i) effects->SpawnFxProduct(0, plot->transform());
    effects->SpawnIncomeTextUI(0, 10, false);
    Seconds(4);
  };
  wave();
  const std::vector<const platform::Template*> templates = {
      effects->fxProduct, effects->fxProductOnUi, effects->fxExpOnUi, effects->fxtxtCount, effects->fxRewardUI};
  std::vector<int> first;
  // The first wave sets the expected number of copies for the five templates. Later waves must not
  // raise it, as growth would mean that copies are not coming back or not being reused.
  for (const auto* source : templates) first.push_back(Copies(source));
  EXPECT_EQ(first[0], 6);
  wave();
  wave();
  for (size_t i = 0; i < templates.size(); ++i) EXPECT_EQ(Copies(templates[i]), first[i]) << i;
}

}  // namespace
