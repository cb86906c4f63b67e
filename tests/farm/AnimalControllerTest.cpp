// Animal pens: feeding from the storage or through the buy-more popup, the growth countdown and
// its catch-up after time away, harvest with product objects and experience, buttons, sounds.
#include <gtest/gtest.h>

#include "FarmFixture.h"
#include "core/CurrencyManager.h"
#include "farm/AnimalAutoMove.h"
#include "farm/AnimalController.h"
#include "farm/UIBuyMoreProduct.h"
#include "platform/WorldLabel.h"
#include "platform/physics/BoxCollider.h"
#include "scenes/hud/HudBuild.h"

namespace farmtest {
namespace {

using platform::GameObject;
using platform::Vector3;

// Takes an animal pen through its cycle of hungry, grow and harvest, and checks the save, the
// event log and the fakes after each step. BuildPen assembles a pen by hand, and Restart destroys
// it and builds another in its place, so what the new one knows must come from the save. The
// mission in the save matters to most cases: with 3 a growth lasts two seconds, with 4 or 9 it
// lasts the product's own time. These constants are product ids, used for feed and for yields
// alike.
constexpr int kWheat = 0, kCorn = 1, kEgg = 8, kMilk = 9, kBacon = 11;

class AnimalPenTest : public FarmFixture {
 protected:
  // A pen the way the farm builds one: trigger zone, ring, product spot and one animal.
  AnimalController* BuildPen(int idProduct = kEgg, int idFood = kWheat, int foodNeed = 3,
                             Vector3 position = {10, 0, -4}) {
    GameObject* object = GameObject::Create("Pen");
    // Inactive until the last field is set, so that the pen does not start up with empty handles.
    object->SetActive(false);
    object->transform().localPosition = position;
    auto* zone = object->AddComponent<platform::BoxCollider>();
    zone->isTrigger = true;
    zone->size = {8, 3, 8};
    GameObject* timer = GameObject::Create("Timer", object);
    auto* ring = timer->AddComponent<platform::WorldLabel>();
    timer->SetActive(false);
    GameObject* spot = GameObject::Create("Products", object);
    GameObject* animal = GameObject::Create("Hen", object);
    GameObject* sleep = GameObject::Create("Sleep", animal);
    auto* mover = animal->AddComponent<AnimalAutoMove>();
    mover->fxSleep = platform::Handle<GameObject>(sleep);
    mover->areaCenter = position;
    // Half the side along x and z. With the default position the animal may walk from 7 to 13 in x
    // and from -7 to -1 in z.
    mover->areaHalfSize = {3, 3};
    auto* pen = object->AddComponent<AnimalController>();
    pen->idProduct = idProduct;
    pen->idFood = idFood;
    pen->foodNeed = foodNeed;
    pen->iconHarvest = Product(idProduct).icon;
    pen->objTimer = platform::Handle<GameObject>(timer);
    pen->imgTime = platform::Handle<platform::WorldLabel>(ring);
    pen->posProduct = platform::Handle<platform::Transform>(&spot->transform());
    pen->collider = platform::Handle<platform::Collider>(zone);
    pen->listAnimal.emplace_back(animal);
    object->SetActive(true);
    return pen;
  }
  // The app closed and opened again on the same save.
  AnimalController* Restart(AnimalController* pen, double secondsAway) {
    // Everything needed for the new pen is copied first, because the old one must not be read once
    // it is destroyed. The same position and ids let the new pen find the saved values again.
    const Vector3 where = pen->transform().position();
    const int idProduct = pen->idProduct, idFood = pen->idFood, foodNeed = pen->foodNeed;
    GameObject::Destroy(pen->gameObject());
    StayAway(secondsAway);
    Frames(1);
    return BuildPen(idProduct, idFood, foodNeed, where);
  }
  AnimalAutoMove* Animal(AnimalController* pen) {
    return pen->listAnimal.front().Get()->GetComponent<AnimalAutoMove>();
  }
  void SetStock(int id, int count) {
    // The save takes a difference, not a total: to reach 3 from 5 this passes -2.
    PlayerPrefSave::ChangeTotalProduct(id, count - PlayerPrefSave::GetTotalProduct(id));
  }
};

TEST_F(AnimalPenTest, FeedingTakesTheFeedFromTheStorageAndStartsGrowing) {
  PlayerPrefSave::SetIdMissionCurrent(9);
  SetStock(kWheat, 5);
  AnimalController* pen = BuildPen();
  EXPECT_EQ(pen->Quantity, 3);            // the catalogue's, not the scene's
  EXPECT_TRUE(Animal(pen)->isPauseMove);  // hungry animals sleep
  // Read after the stock was set up, so only changes made by the feeding can count.
  const int changesBefore = log.productChanges;

  pen->FeedAnimal();
  EXPECT_EQ(PlayerPrefSave::GetTotalProduct(kWheat), 2);
  EXPECT_EQ(log.productChanges, changesBefore);  // the deduction posts no change
  EXPECT_EQ(pen->status, StatusAnimal::grow);
  // Feeding reports to mission 2 even though the saved mission is 9.
  EXPECT_EQ(log.MissionCount(2), 1);
  EXPECT_FLOAT_EQ(pen->time, Product(kEgg).timeProduce);
  EXPECT_TRUE(pen->objTimer->activeSelf());
  EXPECT_FALSE(Animal(pen)->isPauseMove);
  EXPECT_EQ(effects.Count("feed"), 1);
  EXPECT_TRUE(log.buyMore.empty());
  // Outside the feeding mission nothing is offered until the player comes back.
  EXPECT_TRUE(log.ShownKinds().empty());
}

TEST_F(AnimalPenTest, ShortFeedAsksToBuyTheWholeNeedAndAPurchaseFeedsAtOnce) {
  PlayerPrefSave::SetIdMissionCurrent(9);
  PlayerPrefSave::SetGem(100);
  // One of the three needed is in stock. The popup still offers all three, not the two that are
  // missing.
  SetStock(kWheat, 1);
  platform::GameObject* canvas = platform::GameObject::Create("Canvas", nullptr, true);
  BuildBuyMorePanel(canvas);
  Frames(1);
  AnimalController* pen = BuildPen();

  pen->FeedAnimal();
  ASSERT_EQ(log.buyMore.size(), 1u);
  EXPECT_EQ(log.buyMore[0].idProduct, kWheat);
  EXPECT_EQ(log.buyMore[0].count, 3);
  EXPECT_EQ(pen->status, StatusAnimal::hungry);
  EXPECT_EQ(PlayerPrefSave::GetTotalProduct(kWheat), 1);  // nothing deducted
  auto* popup = GameObject::Find("UIBuyMoreProduct")->GetComponent<UIBuyMoreProduct>();
  EXPECT_EQ(popup->txtCountProduct->text, "+3");

  popup->btnGem->onClick.Invoke();
  // 3 bought (stock 4), 3 eaten at once.
  EXPECT_EQ(PlayerPrefSave::GetTotalProduct(kWheat), 1);
  EXPECT_EQ(pen->status, StatusAnimal::grow);
  EXPECT_EQ(PlayerPrefSave::Gem(), 100 - popup->gemNeed);
}

TEST_F(AnimalPenTest, TutorialGrowthLastsTwoSecondsAndSavesEveryTick) {
  PlayerPrefSave::SetIdMissionCurrent(3);
  SetStock(kWheat, 3);
  AnimalController* pen = BuildPen();
  pen->FeedAnimal();
  EXPECT_FLOAT_EQ(pen->time, 2);
  // The extra 0.05 seconds put the check just past the first tick, which takes the time from 2 to
  // 1. The default of -1 would show that nothing was saved.
  Seconds(1.05);
  EXPECT_FLOAT_EQ(pen->GetValueFloatFollowPosition("TimeCooldown", -1), 1);
  EXPECT_EQ(pen->GetValueStringFollowPosition("statusAnimal", ""), "grow");
  Seconds(1);
  EXPECT_EQ(pen->status, StatusAnimal::harvest);
  EXPECT_EQ(pen->GetValueStringFollowPosition("statusAnimal", ""), "harvest");
  EXPECT_FALSE(pen->objTimer->activeSelf());
}

TEST_F(AnimalPenTest, FullGrowthCountsDownTheProductTimeAndFillsTheRing) {
  PlayerPrefSave::SetIdMissionCurrent(4);
  SetStock(kWheat, 3);
  AnimalController* pen = BuildPen();
  pen->FeedAnimal();
  const float timeProduce = Product(kEgg).timeProduce;
  // Ten ticks have passed and the eleventh is half a second away, so the ring is between the
  // shares of the ninth and tenth seconds while the time already reads ten less.
  Seconds(10.5);
  EXPECT_FLOAT_EQ(pen->time, timeProduce - 10);
  // The ring glides over a second from the share grown at one tick to that of the next.
  EXPECT_GT(pen->imgTime->ringFill, 9 / timeProduce);
  EXPECT_LT(pen->imgTime->ringFill, 10 / timeProduce);
  // Together with the 10.5 seconds above this ends half a second after the full product time.
  Seconds(timeProduce - 10);
  EXPECT_EQ(pen->status, StatusAnimal::harvest);
}

// One absence: the seconds left in the save, the seconds away, and what the pen should be on
// return. expectedLeft is only read when the pen is still growing.
struct ResumeCase {
  const char* name;
  float savedLeft;
  double away;
  StatusAnimal expected;
  float expectedLeft;
  // GoogleTest finds this by its name and prints the case name instead of the raw bytes of the
  // struct.
  friend void PrintTo(const ResumeCase& c, std::ostream* out) { *out << c.name; }
};

class PenResumeTest : public AnimalPenTest, public testing::WithParamInterface<ResumeCase> {};

TEST_P(PenResumeTest, GrowthCatchesUpWithTheTimeAway) {
  const ResumeCase& c = GetParam();
  PlayerPrefSave::SetIdMissionCurrent(9);
  SetStock(kWheat, 3);
  AnimalController* pen = BuildPen();
  pen->FeedAnimal();
  // Replaces the time saved by the feeding, while the saved growing state stays. 100 left and 30
  // away should give 70; 100 away uses it up exactly and counts as ripe.
  pen->SaveFollowPosition("TimeCooldown", c.savedLeft);
  pen = Restart(pen, c.away);
  EXPECT_EQ(pen->status, c.expected);
  if (c.expected == StatusAnimal::grow) {
    // No frames run after the rebuild, so the catch-up has to happen as the pen is activated, and
    // no tick has lowered the value yet.
    EXPECT_FLOAT_EQ(pen->time, c.expectedLeft);
    EXPECT_TRUE(pen->objTimer->activeSelf());
  } else {
    // Ripe while away: the product lies on the ground at once.
    EXPECT_EQ(pen->listProductHarvest.size(), 3u);
  }
}

// The case names become part of the test names, so they may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, PenResumeTest,
                         testing::Values(ResumeCase{"ShortAbsence", 100, 30, StatusAnimal::grow, 70},
                                         ResumeCase{"ExactlyTheTimeLeft", 100, 100, StatusAnimal::harvest, 0},
                                         ResumeCase{"LongAbsence", 100, 3600, StatusAnimal::harvest, 0},
                                         ResumeCase{"NeverLeft", 40, 0, StatusAnimal::grow, 40}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimalPenTest, ResumedGrowthCompletesSilentlyAndOffersTheHarvestToAPlayerInside) {
  PlayerPrefSave::SetIdMissionCurrent(9);
  SetStock(kWheat, 3);
  AnimalController* pen = BuildPen();
  pen->FeedAnimal();
  pen->SaveFollowPosition("TimeCooldown", 20.0f);
  pen = Restart(pen, 10);
  // Past the first second and a half, in which the pen ignores the player. Of the 10 seconds left
  // after the absence this uses 1.6, and the 9 below finish the growth.
  Seconds(1.6);
  WalkTo(pen->transform().position());
  audio.randomLists.clear();
  audio.played.clear();
  log.actions.clear();
  Seconds(9);
  EXPECT_EQ(pen->status, StatusAnimal::harvest);
  // A growth resumed from the save ends without a sound, unlike one started by feeding in this
  // session.
  EXPECT_TRUE(audio.played.empty());
  ASSERT_NE(log.LastShown(AllActionPlayer::AnimalHarvest), nullptr);
  EXPECT_TRUE(log.LastShown(AllActionPlayer::AnimalHarvest)->isShowOne);
}

TEST_F(AnimalPenTest, HarvestYieldsTheQuantityWithOneExperienceAndFliesEachObject) {
  PlayerPrefSave::SetIdMissionCurrent(3);
  SetStock(kWheat, 3);
  SetStock(kEgg, 0);
  AnimalController* pen = BuildPen();
  pen->FeedAnimal();
  Seconds(2.05);
  ASSERT_EQ(pen->status, StatusAnimal::harvest);
  ASSERT_EQ(pen->listProductHarvest.size(), 3u);
  for (const auto& handle : pen->listProductHarvest) {
    GameObject* egg = handle.Get();
    ASSERT_NE(egg, nullptr);
    EXPECT_TRUE(egg->activeSelf());
    EXPECT_EQ(egg->parent(), pen->posProduct->gameObject());
    const Vector3 local = egg->transform().localPosition;
    // The products are scattered around their spot, at most 2.5 to each side and level with it.
    EXPECT_LE(std::abs(local.x), 2.5f);
    EXPECT_LE(std::abs(local.z), 2.5f);
    EXPECT_FLOAT_EQ(local.y, 0);
  }
  WalkTo(pen->transform().position());
  log.actions.clear();

  pen->HarvestAnimal();
  // The stock is paid in full at once; the objects fly off afterwards and are only for show.
  EXPECT_EQ(PlayerPrefSave::GetTotalProduct(kEgg), 3);
  ASSERT_EQ(log.exps.size(), 1u);
  // Experience is given once for the whole harvest, not for each of the three eggs.
  EXPECT_FLOAT_EQ(log.exps[0], Product(kEgg).exp);
  EXPECT_EQ(pen->status, StatusAnimal::hungry);
  EXPECT_EQ(audio.played.back(), 20);
  EXPECT_EQ(log.MissionCount(3), 1);  // one object at a time, 0.1 s apart
  Seconds(0.35);
  EXPECT_EQ(log.MissionCount(3), 3);
  EXPECT_EQ(effects.Count("productOnUI"), 3);
  EXPECT_EQ(effects.Count("expOnUI"), 3);
  // Collected objects are hidden, not destroyed, so their handles stay valid.
  for (const auto& handle : pen->listProductHarvest) EXPECT_FALSE(handle->activeSelf());
  EXPECT_EQ(log.LastShown(AllActionPlayer::AnimalEat), nullptr);
  Seconds(0.2);  // the feed button follows half a second after the harvest
  const MessageUIAction* feed = log.LastShown(AllActionPlayer::AnimalEat);
  ASSERT_NE(feed, nullptr);
  EXPECT_EQ(feed->idProduct, kWheat);
  EXPECT_EQ(feed->count, 3);
  EXPECT_EQ(feed->icon, Product(kWheat).icon);
}

TEST_F(AnimalPenTest, TheTriggerIgnoresThePlayerForTheFirstSecondAndAHalf) {
  AnimalController* pen = BuildPen();
  WalkTo(pen->transform().position());
  Seconds(1.3);
  EXPECT_FALSE(pen->playerOnField);
  // Leaving and coming back brings the pen past 1.5 seconds, and the new entry is then noticed.
  WalkAway();
  Seconds(0.3);
  WalkTo(pen->transform().position());
  EXPECT_TRUE(pen->playerOnField);
  EXPECT_EQ(log.ShownKinds(), std::vector<AllActionPlayer>{AllActionPlayer::AnimalEat});
  WalkAway();
  EXPECT_FALSE(pen->playerOnField);
  ASSERT_FALSE(log.actions.empty());
  EXPECT_FALSE(log.actions.back().isShow);
}

TEST_F(AnimalPenTest, EnteringAGrowingPenOffersTheFinishButtonsAtTheRemainingMinutes) {
  PlayerPrefSave::SetIdMissionCurrent(9);
  // 750 seconds. Only whole minutes count, so the price is 12, and the spare 30 seconds keep it
  // there while the player walks in.
  Product(kEgg).timeProduce = 12 * 60 + 30;
  SetStock(kWheat, 3);
  AnimalController* pen = BuildPen();
  Seconds(1.6);
  pen->FeedAnimal();
  log.actions.clear();
  WalkTo(pen->transform().position());
  EXPECT_EQ(log.ShownKinds(),
            (std::vector<AllActionPlayer>{AllActionPlayer::ReduceTimeAnimalAds, AllActionPlayer::ReduceTimeAnimalGem}));
  EXPECT_EQ(log.LastShown(AllActionPlayer::ReduceTimeAnimalGem)->count, 12);
  EXPECT_FALSE(log.LastShown(AllActionPlayer::ReduceTimeAnimalGem)->isShowOne);
  EXPECT_EQ(log.LastShown(AllActionPlayer::ReduceTimeAnimalAds)->icon, Product(kEgg).icon);
}

TEST_F(AnimalPenTest, DuringTheFeedingMissionTheButtonsComeRightAfterFeedingNotOnEntering) {
  PlayerPrefSave::SetIdMissionCurrent(2);
  SetStock(kWheat, 3);
  AnimalController* pen = BuildPen();
  Seconds(1.6);
  pen->FeedAnimal();
  ASSERT_EQ(log.ShownKinds(),
            (std::vector<AllActionPlayer>{AllActionPlayer::ReduceTimeAnimalAds, AllActionPlayer::ReduceTimeAnimalGem}));
  // The count does not follow the minutes here, which would give 0 for two seconds.
  EXPECT_EQ(log.LastShown(AllActionPlayer::ReduceTimeAnimalGem)->count, 5);  // a two-second growth
  log.actions.clear();
  WalkTo(pen->transform().position());
  EXPECT_TRUE(log.ShownKinds().empty());
}

TEST_F(AnimalPenTest, FinishingWithGemsCompletesOnTheNextTickOrRefusesWithAToast) {
  PlayerPrefSave::SetIdMissionCurrent(9);
  Product(kEgg).timeProduce = 600;
  SetStock(kWheat, 6);
  AnimalController* pen = BuildPen();
  pen->FeedAnimal();
  // Set by hand so that the limits are clear: 9 gems are refused and exactly 10 are enough.
  pen->gemReduce = 10;
  PlayerPrefSave::SetGem(9);
  pen->ReduceTimeAnimalByGem();
  EXPECT_EQ(toastText->text, "Not enough gems");
  EXPECT_EQ(PlayerPrefSave::Gem(), 9);
  PlayerPrefSave::SetGem(10);
  pen->ReduceTimeAnimalByGem();
  EXPECT_EQ(PlayerPrefSave::Gem(), 0);
  // Paying does not ripen the pen by itself; the next tick does, so one must pass.
  Seconds(1.05);
  EXPECT_EQ(pen->status, StatusAnimal::harvest);
}

TEST_F(AnimalPenTest, FinishingByVideoWaitsForTheRewardAndNoVideoShowsAToast) {
  PlayerPrefSave::SetIdMissionCurrent(9);
  Product(kEgg).timeProduce = 600;
  SetStock(kWheat, 3);
  AnimalController* pen = BuildPen();
  pen->FeedAnimal();
  ads.outcome = FakeAds::Outcome::Failed;
  pen->ReduceTimeByAds();
  EXPECT_EQ(toastText->text, "No video is available right now");
  ads.outcome = FakeAds::Outcome::Held;
  pen->ReduceTimeByAds();
  EXPECT_EQ(ads.placements.back(), "animal reduce time");
  // The request is still open, so two more ticks must not end the growth. Only the reward
  // callback, called by FinishVideo, does that.
  Seconds(2.05);
  EXPECT_EQ(pen->status, StatusAnimal::grow);
  ads.FinishVideo();
  Seconds(1.05);
  EXPECT_EQ(pen->status, StatusAnimal::harvest);
}

// A kind either picks one sound at random from a list or plays a single fixed one. With both lists
// empty the pen must stay quiet.
struct SoundCase {
  const char* name;  // the animal kind, as animals.json names it
  int idProduct;
  std::vector<int> randomList;
  std::vector<int> single;
  friend void PrintTo(const SoundCase& c, std::ostream* out) { *out << c.name; }
};

class PenSoundTest : public AnimalPenTest, public testing::WithParamInterface<SoundCase> {};

// Entering, feeding, and a growth started by feeding completing each play the sound of the pen's
// kind of animal: cows moo one of three, hens cluck, pigs are quiet.
TEST_P(PenSoundTest, ThePenSoundIsItsAnimalsSound) {
  const SoundCase& c = GetParam();
  PlayerPrefSave::SetIdMissionCurrent(3);
  SetStock(kCorn, 3);
  AnimalController* pen = BuildPen(c.idProduct, kCorn);
  const AnimalKind* kind = Content().data.FindAnimalKind(c.name);
  ASSERT_NE(kind, nullptr);
  // BuildPen gives the pen no sounds, so they are taken from the game's animal data before the
  // player enters.
  pen->penSounds = kind->sounds;
  Seconds(1.6);
  // Checks one step and then empties the records, so a sound repeated or played late shows up in
  // the next step. A failed ASSERT leaves only this lambda, not the test.
  auto expectOne = [&](const char* when) {
    SCOPED_TRACE(when);
    if (c.randomList.empty()) {
      EXPECT_TRUE(audio.randomLists.empty());
    } else {
      ASSERT_EQ(audio.randomLists.size(), 1u);
      EXPECT_EQ(audio.randomLists[0], c.randomList);
    }
    EXPECT_EQ(audio.played, c.single);
    audio.randomLists.clear();
    audio.played.clear();
  };
  WalkTo(pen->transform().position());
  expectOne("entering");
  pen->FeedAnimal();
  expectOne("feeding");
  Seconds(2.05);
  expectOne("growth complete");
}

INSTANTIATE_TEST_SUITE_P(Cases, PenSoundTest,
                         testing::Values(SoundCase{"cow", kMilk, {15, 16, 17}, {}}, SoundCase{"hen", kEgg, {}, {19}},
                                         SoundCase{"pig", kBacon, {}, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimalPenTest, FedAnimalsWanderInsideThePenAndHungryOnesStayPut) {
  PlayerPrefSave::SetIdMissionCurrent(9);
  SetStock(kWheat, 3);
  AnimalController* pen = BuildPen();
  AnimalAutoMove* hen = Animal(pen);
  const Vector3 start = hen->transform().position();
  Seconds(7);
  EXPECT_EQ(hen->transform().position(), start);
  EXPECT_TRUE(hen->fxSleep->activeSelf());
  pen->FeedAnimal();
  EXPECT_FALSE(hen->fxSleep->activeSelf());
  float moved = 0;
  for (int i = 0; i < 6; ++i) {
    const Vector3 before = hen->transform().position();
    Seconds(5);
    const Vector3 now = hen->transform().position();
    // Adds the straight distance between positions five seconds apart, so the path walked may be
    // longer than this sum.
    moved += glm::length(now - before);
    EXPECT_LE(std::abs(now.x - 10), 3.0f + 1e-3f);
    // The pen's centre lies at z = -4, so adding 4 gives the distance from it.
    EXPECT_LE(std::abs(now.z + 4), 3.0f + 1e-3f);
  }
  EXPECT_GT(moved, 0.5f);
}

TEST_F(AnimalPenTest, AFeedingIsSavedTheMomentItStarts) {
  PlayerPrefSave::SetIdMissionCurrent(9);
  SetStock(kWheat, 5);
  AnimalController* pen = BuildPen();
  pen->FeedAnimal();
  const float full = Product(kEgg).timeProduce;
  // Less than one tick, so the saved growth can only come from the feeding itself. The two seconds
  // away are then taken from the full time.
  Seconds(0.5);
  pen = Restart(pen, 2);
  EXPECT_EQ(pen->status, StatusAnimal::grow);
  EXPECT_FLOAT_EQ(pen->time, full - 2);
}

}  // namespace
}  // namespace farmtest
