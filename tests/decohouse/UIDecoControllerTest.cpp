// The decoration panel: the idle gauge and its claim, buying with gems and videos, choosing, the
// room slots, the list's toggle on every visit, the HUD mark and the way back.
#include <functional>
#include <string>
#include <vector>

#include "DecoFixture.h"
#include "core/SCR_Pool.h"
#include "decohouse/ManagerDecorRoom.h"
#include "platform/RectTransform.h"

namespace {

using Tillwick::DecoHouse::ItemUIDeco;
using Tillwick::DecoHouse::TypeUnlockDecoRoom;

// Drives the panel through the save, the catalogue, the wall clock and its cards, then reads the
// result from widgets, save and fakes. Idle income depends on two kinds of saved time, the start
// of the idle period and the moment each item was bought, so tests set both before moving the
// clock. The helpers are public because the case lambdas call them through a reference to this
// base class, which protected access would not allow.
class UIDecoControllerTest : public DecoFixture {
 protected:
  UIDecoControllerTest() {
    PlayerPrefSave::SetLevelCurrent(5);
    Frames(2);
  }

 public:
  // Moves the wall clock and lets the gauge tick.
  void Later(double seconds) {
    // The jump alone redraws nothing; the second of frames gives the gauge its tick. Those frames
    // add nothing to the wall clock, so Later(1800) and Later(600) make exactly 2400 seconds.
    clock->AdvanceSeconds(seconds);
    Seconds(1);
  }
  // Owns item number of room id, bought at the current moment.
  void Own(int id, int number) {
    PlayerPrefSave::UnlockDeco(id, number);
    // An item earns from its own saved time, so ownership without this stamp would not give a
    // known income.
    PlayerPrefSave::SetTimeIdleDeco(id, number);
  }
  // A catalogue item with this income (the shipped ones stand in for the examples' items).
  void SetIncome(int id, int number, float idleGem) {
    Catalogue().listItemDeco[static_cast<size_t>(id)].listDeco[static_cast<size_t>(number)].idleGem = idleGem;
  }
};

TEST_F(UIDecoControllerTest, IdleGaugeFollowsTheHouseRule) {
  struct Case {
    const char* name;
    std::function<void(UIDecoControllerTest&)> play;
    std::string reward, income, time;
    float fill;
  };
  // The base rate is 0.025 gems a minute and the gauge is full after 21600 seconds, six hours. One
  // hour gives 0.025 x 60 = 1.5 and a fill of 1/6.
  const Case cases[] = {
      {"a fresh game an hour after the first launch", [](UIDecoControllerTest& t) { t.Later(3600); }, "Reward: 1.5",
       "(0.025/min)", "1h ", 3600.0f / 21600},
      {"an item of 0.5 bought 10 minutes ago, 40 minutes after the claim",
       [](UIDecoControllerTest& t) {
         // The base earns for 40 minutes and the item only for its last 10: 0.025 x 40 + 0.5 x 10
         // = 6.
         t.SetIncome(1, 3, 0.5f);
         t.Later(1800);
         t.Own(1, 3);
         t.Later(600);
       },
       "Reward: 6", "(0.525/min)", "40m ", 2400.0f / 21600},
      {"eight hours after the claim, the item bought two hours in",
       [](UIDecoControllerTest& t) {
         // Earning stops six hours after the claim, for the item too. The base gives 0.025 x 360 =
         // 9, and the item, bought after two hours, earns for four: 0.5 x 240 = 120. Together 129.
         t.SetIncome(1, 3, 0.5f);
         t.Later(7200);
         t.Own(1, 3);
         t.Later(6 * 3600);
       },
       "Reward: 129", "(0.525/min)", "MAX", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one save, so each starts a new idle period and drops the items owned by the
    // one before.
    PlayerPrefSave::SetTimeTotalIdleDeco(PlayerPrefSave::NowText());
    for (int id = 0; id < 5; ++id) {
      for (size_t n = 0; n < Catalogue().listItemDeco[static_cast<size_t>(id)].listDeco.size(); ++n)
        store->DeleteKey("OwnDeco" + std::to_string(id) + "number" + std::to_string(n));
    }
    c.play(*this);
    EXPECT_EQ(panel->txtRewardGem->text, c.reward);
    EXPECT_EQ(panel->txtIncome->text, c.income);
    EXPECT_EQ(panel->txtTimeIdle->text, c.time);
    EXPECT_FLOAT_EQ(panel->imgFillIdle->fillAmount, c.fill);
  }
}

TEST_F(UIDecoControllerTest, ClaimPaysTheFractionRestartsThePeriodAndBurstsGems) {
  struct Case {
    double seconds;
    bool ownsRoyalBed;  // 1 gem a minute
    double gems;
    int icons;
  };
  // 0.025 x 960 / 60 = 0.4; (0.025 + 1) x 1500 / 60 = 25.625.
  const Case cases[] = {{960, false, 0.4, 1}, {1500, true, 25.625, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gems);
    SetIncome(2, 4, 1);
    PlayerPrefSave::SetTimeTotalIdleDeco(PlayerPrefSave::NowText());
    // Bought at the moment the period starts, so the bed and the base rate earn over the same 1500
    // seconds.
    if (c.ownsRoyalBed) Own(2, 4);
    PlayerPrefSave::SetGem(20);
    effects.Clear();
    audio.played.clear();
    Later(c.seconds);
    panel->ClaimRewardIdle();
    // Incomes are floats, so the sum is compared with a small tolerance.
    EXPECT_NEAR(PlayerPrefSave::Gem(), 20 + c.gems, 1e-4);
    ASSERT_EQ(effects.Count("income"), 1);
    EXPECT_EQ(effects.Of("income")[0].id, 2);
    // The icons do not match the gems one for one: 0.4 gems still throw one icon and 25.625 throw
    // ten.
    EXPECT_EQ(effects.Of("income")[0].amount, c.icons);
    EXPECT_EQ(audio.played, std::vector<int>{2});
    EXPECT_EQ(panel->imgFillIdle->fillAmount, 0);
    EXPECT_EQ(PlayerPrefSave::TimeTotalIdleDeco(), PlayerPrefSave::NowText());
    if (c.ownsRoyalBed) {
      // The claim must also move the item's own time, or its past minutes would be paid again next
      // time.
      EXPECT_EQ(PlayerPrefSave::GetTimeSaveIdleDeco(2, 4), PlayerPrefSave::NowText());
    }
    // A second tap before the gauge ticks again pays nothing more.
    panel->ClaimRewardIdle();
    EXPECT_NEAR(PlayerPrefSave::Gem(), 20 + c.gems, 1e-4);
    store->DeleteKey("OwnDeco2number4");
  }
}

TEST_F(UIDecoControllerTest, BuyingWithGemsOwnsChoosesAndStartsTheItemsIncome) {
  PlayerPrefSave::SetGem(100);
  panel->BtnSelectDeco(0);
  ItemUIDeco* sofa = Card(2);  // 60 gems
  ASSERT_NE(sofa, nullptr);
  EXPECT_EQ(sofa->txtPrice->text, "60");
  EXPECT_TRUE(Shown(sofa->btnBuy));
  EXPECT_FALSE(Shown(sofa->btnBuybyAds));
  audio.played.clear();
  sofa->btnBuyItem();
  EXPECT_DOUBLE_EQ(PlayerPrefSave::Gem(), 40);
  EXPECT_TRUE(PlayerPrefSave::CheckOwnDeco(0, 2));
  EXPECT_EQ(PlayerPrefSave::GetDecoCurrent(0), 2);
  // The stamp is the purchase moment, so the sofa earns nothing for the time before it was owned.
  EXPECT_EQ(PlayerPrefSave::GetTimeSaveIdleDeco(0, 2), PlayerPrefSave::NowText());
  EXPECT_FALSE(Shown(sofa->btnBuy));
  EXPECT_TRUE(Shown(sofa->btnUsing));
  EXPECT_EQ(audio.played, (std::vector<int>{2, 5}));  // the choice, then the purchase
  EXPECT_EQ(analytics.Count("Unlock_Decor 0 2"), 1);

  // Too dear: a toast, the refusal sound, nothing else.
  ItemUIDeco* corner = Card(3);
  audio.played.clear();
  corner->btnBuyItem();
  EXPECT_DOUBLE_EQ(PlayerPrefSave::Gem(), 40);
  EXPECT_FALSE(PlayerPrefSave::CheckOwnDeco(0, 3));
  EXPECT_EQ(toastText->text, Text(52));
  // The list is compared whole, so the purchase sound 5 must be missing.
  EXPECT_EQ(audio.played, std::vector<int>{2});
}

TEST_F(UIDecoControllerTest, AnAdsItemIsOwnedAfterItsThirdVideoAndSwitchesOnlyItsRoom) {
  auto* kitchen = Slot(1);
  auto* living = Slot(0);
  PlayerPrefSave::UnlockDeco(0, 0);
  PlayerPrefSave::SetDecoCurrent(0, 0);
  Frames(2);
  ASSERT_EQ(living->gameObject()->childCount(), 1);
  // Kept to compare the pointer later: the same object must still be there after the kitchen
  // changes, not an equal copy.
  platform::GameObject* sofa = living->gameObject()->Children()[0];
  EXPECT_EQ(kitchen->gameObject()->childCount(), 0);

  panel->BtnSelectDeco(1);
  ItemUIDeco* bar = Card(1);
  ASSERT_EQ(bar->itemDeco.typeUnlock, TypeUnlockDecoRoom::Ads);
  // For an item unlocked by ads the price is a number of videos, not gems.
  ASSERT_EQ(bar->itemDeco.price, 3);
  EXPECT_EQ(bar->txtAds->text, "0/3");
  EXPECT_TRUE(Shown(bar->btnBuybyAds));
  // The fake's default outcome calls the reward callback inside the request, so no frames are
  // needed between the taps.
  bar->btnBuyItem();
  bar->btnBuyItem();
  EXPECT_EQ(bar->txtAds->text, "2/3");
  EXPECT_FALSE(PlayerPrefSave::CheckOwnDeco(1, 1));
  bar->btnBuyItem();
  EXPECT_EQ(ads.placements, (std::vector<std::string>{"deco", "deco", "deco"}));
  EXPECT_TRUE(PlayerPrefSave::CheckOwnDeco(1, 1));
  EXPECT_EQ(PlayerPrefSave::GetAdsDeco(1, 1), 3);
  EXPECT_EQ(PlayerPrefSave::GetDecoCurrent(1), 1);
  EXPECT_TRUE(Shown(bar->btnUsing));
  EXPECT_FALSE(Shown(bar->btnBuybyAds));
  ASSERT_EQ(kitchen->gameObject()->childCount(), 1);
  EXPECT_EQ(kitchen->gameObject()->Children()[0]->name, "deco_table_bar");
  // The living room kept its sofa.
  ASSERT_EQ(living->gameObject()->childCount(), 1);
  EXPECT_EQ(living->gameObject()->Children()[0], sofa);
  EXPECT_TRUE(sofa->activeSelf());

  // No video: a toast and the refusal sound; the count stays.
  ItemUIDeco* counter = Card(1);
  panel->BtnSelectDeco(2);
  // Taken after the tab change, since a position refers to the room now listed.
  ItemUIDeco* straw = Card(0);
  ads.outcome = FakeAds::Outcome::Failed;
  audio.played.clear();
  straw->btnBuyItem();
  EXPECT_EQ(PlayerPrefSave::GetAdsDeco(2, 0), 0);
  EXPECT_EQ(toastText->text, Text(34));
  EXPECT_EQ(audio.played, std::vector<int>{2});
  (void)counter;
}

TEST_F(UIDecoControllerTest, ChoosingAnotherOwnedVariantRebuildsTheSlotAndTheCards) {
  for (int n = 0; n < 3; ++n) PlayerPrefSave::UnlockDeco(1, n);
  PlayerPrefSave::SetDecoCurrent(1, 0);
  auto* kitchen = Slot(1);
  Frames(2);
  panel->BtnSelectDeco(1);
  ItemUIDeco* first = Card(0);
  ItemUIDeco* third = Card(2);
  EXPECT_TRUE(Shown(first->btnUsing));
  EXPECT_TRUE(Shown(third->btnSelect));
  third->SelectItem();
  EXPECT_EQ(PlayerPrefSave::GetDecoCurrent(1), 2);
  EXPECT_TRUE(Shown(first->btnSelect));
  EXPECT_FALSE(Shown(first->btnUsing));
  EXPECT_TRUE(Shown(third->btnUsing));
  platform::GameObject* stove = nullptr;
  // Replaced pieces may stay under the slot as inactive children, so the current one is found by
  // its active flag and not by position.
  for (platform::GameObject* piece : kitchen->gameObject()->Children()) {
    if (piece->activeSelf()) stove = piece;
  }
  ASSERT_NE(stove, nullptr);
  EXPECT_EQ(stove->name, "deco_stove_iron");
  // Choosing it again puts a pooled piece back in place of the old one.
  third->SelectItem();
  int active = 0;
  for (platform::GameObject* piece : kitchen->gameObject()->Children()) active += piece->activeSelf() ? 1 : 0;
  EXPECT_EQ(active, 1);
}

TEST_F(UIDecoControllerTest, CardsOfLockedItemsShowTheirLevel) {
  // The level is set before the room is chosen, because choosing it draws the cards.
  PlayerPrefSave::SetLevelCurrent(3);
  panel->BtnSelectDeco(2);
  ItemUIDeco* royal = Card(4);
  EXPECT_TRUE(Shown(royal->objLock));
  EXPECT_FALSE(Shown(royal->objUnlock));
  EXPECT_EQ(royal->txtUnlock->text, "Unlock at level 12");
  EXPECT_EQ(royal->txtIncome->text, "+1");
  // The lock depends on the level alone: this item is not owned either, yet it shows its unlocked
  // side at level 3.
  ItemUIDeco* quilted = Card(1);
  EXPECT_FALSE(Shown(quilted->objLock));
  EXPECT_TRUE(Shown(quilted->objUnlock));
  EXPECT_EQ(panel->txtTitle->text, "Bedroom");
  // Tab 2's selected look is up, the others show their plain look.
  for (int i = 0; i < 5; ++i) {
    // A tab's two looks are switched by scale, 1 for shown and 0 for hidden, so their active flags
    // would tell nothing here.
    EXPECT_EQ(panel->btnSelect[static_cast<size_t>(i)].Get()->transform().localScale.x, i == 2 ? 1 : 0) << i;
    EXPECT_EQ(panel->btnUnSelect[static_cast<size_t>(i)].Get()->transform().localScale.x, i == 2 ? 0 : 1) << i;
  }
}

TEST_F(UIDecoControllerTest, TheListTogglesOnEveryVisitAndTheCamerasFollowIt) {
  platform::GameObject* room = platform::GameObject::Create("Room");
  auto* manager = room->AddComponent<Tillwick::DecoHouse::ManagerDecorRoom>();
  platform::GameObject* open = platform::GameObject::Create("CamOpen", room);
  platform::GameObject* close = platform::GameObject::Create("CamClose", room);
  manager->camOpen = platform::Handle<platform::GameObject>(open);
  manager->camClose = platform::Handle<platform::GameObject>(close);
  EXPECT_EQ(panel->panelGroup->alpha, 0);

  GameStateManager::SceneDecoRoom();
  // Long enough for the list to reach its end position before the coordinates are compared.
  Seconds(1.1);
  EXPECT_TRUE(panel->isOpening);
  EXPECT_EQ(panel->panelGroup->alpha, 1);
  EXPECT_TRUE(panel->panelGroup->blocksRaycasts);
  EXPECT_FLOAT_EQ(panel->tfPopupDeco.Get()->rectTransform()->anchoredPosition.y, 400);
  EXPECT_FLOAT_EQ(panel->tfGroupButtonDeco.Get()->rectTransform()->anchoredPosition.y, 1100);
  EXPECT_TRUE(open->activeSelf());
  EXPECT_FALSE(close->activeSelf());

  audio.played.clear();
  panel->BackToFarm();
  // No frames run after the call, so the state change and the hiding of the panel must be
  // immediate.
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::SceneFarm);
  EXPECT_EQ(panel->panelGroup->alpha, 0);
  EXPECT_FALSE(panel->panelGroup->blocksRaycasts);
  EXPECT_EQ(analytics.Count("Close_Decor"), 1);
  EXPECT_EQ(audio.played, std::vector<int>{3});

  // isOpening outlives the visit and is flipped by the next one: the first visit opened the list,
  // so this one closes it and swaps the cameras.
  GameStateManager::SceneDecoRoom();
  Seconds(1.1);
  EXPECT_FALSE(panel->isOpening);
  EXPECT_FLOAT_EQ(panel->tfPopupDeco.Get()->rectTransform()->anchoredPosition.y, -600);
  EXPECT_FLOAT_EQ(panel->tfGroupButtonDeco.Get()->rectTransform()->anchoredPosition.y, 600);
  EXPECT_FALSE(open->activeSelf());
  EXPECT_TRUE(close->activeSelf());
}

TEST_F(UIDecoControllerTest, CardsAreDrawnAgainOnEveryVisit) {
  PlayerPrefSave::SetLevelCurrent(3);
  panel->BtnSelectDeco(2);
  // No frames run between the state changes and the checks, so the cards must be redrawn within
  // the change itself.
  GameStateManager::SceneDecoRoom();
  EXPECT_TRUE(Shown(Card(2)->objLock));  // the four-poster bed opens at level 7
  GameStateManager::SceneFarm();
  PlayerPrefSave::SetLevelCurrent(7);
  GameStateManager::SceneDecoRoom();
  // The chosen tab survives leaving and coming back.
  EXPECT_EQ(panel->txtTitle->text, "Bedroom");
  // Reaching the unlock level exactly is enough: 7 opens an item of level 7.
  EXPECT_FALSE(Shown(Card(2)->objLock));
  EXPECT_TRUE(Shown(Card(2)->btnBuy));
}

TEST_F(UIDecoControllerTest, TheHudMarkLightsForAnyAffordableItemWhateverItsLevel) {
  // Everything is priced out of reach first, so only the item changed below can light the mark.
  for (auto& room : Catalogue().listItemDeco) {
    for (auto& item : room.listDeco) item.price = 100;
  }
  auto& locked = Catalogue().listItemDeco[3].listDeco[2];
  locked.price = 8;
  locked.levelUnlock = 30;
  PlayerPrefSave::SetGem(5);
  // A change of zero leaves the balance at 5 but makes the mark check again; 5 is less than 8. The
  // later change by 5 gives 10, which is enough although the item needs level 30 and the player
  // has 5.
  wallet->ChangeGem(0);
  Seconds(1.1);
  EXPECT_FALSE(Dot()->activeSelf());
  wallet->ChangeGem(5);
  Seconds(1.1);
  EXPECT_TRUE(Dot()->activeSelf());
  // Owned, it no longer counts.
  PlayerPrefSave::UnlockDeco(3, 2);
  wallet->ChangeGem(0);
  Seconds(1.1);
  EXPECT_FALSE(Dot()->activeSelf());
}

TEST_F(UIDecoControllerTest, AFreshGameHasEveryRoomEmpty) {
  std::vector<Tillwick::DecoHouse::ItemDecoOnRoom*> slots;
  for (int id = 0; id < 5; ++id) slots.push_back(Slot(id));
  Frames(2);
  for (auto* slot : slots) EXPECT_EQ(slot->gameObject()->childCount(), 0);
  // Item numbers start at 0, so an empty room needs -1.
  for (int id = 0; id < 5; ++id) EXPECT_EQ(PlayerPrefSave::GetDecoCurrent(id), -1);
}

}  // namespace
