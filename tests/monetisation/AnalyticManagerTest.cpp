// The analytics object: the name each operation sends, the milestone switch on the ad count and
// the install age, and the install time kept from the first run.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "AdsFixture.h"
#include "core/TextForms.h"

namespace adstest {
namespace {

// Calls the analytics object's operations and compares the event names that reach two simulated
// attribution services, collected by the fixture's listeners in primaryEvents and secondaryEvents.
// A typical test calls Boot, which creates the object and lets it start, then an operation, then a
// frame before it reads the lists. The rewarded and interstitial operations also raise a stored
// count, and that count, the stored install time and the current level decide which name a
// level-up sends.
class AnalyticManagerTest : public AdsFixture {
 protected:
  // Sends through the operation and returns what reached the primary service.
  std::vector<std::string> Sent(const std::function<void(AnalyticManager&)>& call) {
    // The list grows over the whole test, so it is emptied first; the result then holds this
    // call's events alone.
    primaryEvents.clear();
    call(*analytics);
    Frames(1);
    return primaryEvents;
  }
};

TEST_F(AnalyticManagerTest, EachOperationSendsItsNameOrNothing) {
  Boot();
  using V = std::vector<std::string>;
  struct Case {
    std::function<void(AnalyticManager&)> call;
    V sent;
  };
  // An empty list means the primary service hears nothing. An argument can be part of the name or
  // be left out: "spin" becomes "AdsRewardspin", while the 500 beside "Field_Corn" does not show.
  const Case cases[] = {
      {[](AnalyticManager& a) { a.LogEventAdsInter("uiOder"); }, V{"uiOder"}},
      {[](AnalyticManager& a) { a.LogEventAdsReward("spin"); }, V{"AdsRewardspin"}},
      {[](AnalyticManager& a) { a.LogEventAdsOpen(); }, V{"LogEventAdsOpen"}},
      {[](AnalyticManager& a) { a.LogEventUnlockFacilty("Field_Corn", 500); }, V{"Field_Corn"}},
      {[](AnalyticManager& a) { a.LogEventOpen_SpinLucky(); }, V{"LogEventOpen_SpinLucky"}},
      {[](AnalyticManager& a) { a.LogEventSpin_by_Free(); }, V{"LogEventSpin_by_Free"}},
      {[](AnalyticManager& a) { a.LogEventSpin_by_Ads(); }, V{"LogEventSpin_by_Ads"}},
      {[](AnalyticManager& a) { a.LogEventOpen_Decor(); }, V{"LogEventOpen_Decor"}},
      {[](AnalyticManager& a) { a.LogEventClose_Decor(); }, V{"LogEventClose_Decor"}},
      {[](AnalyticManager& a) { a.LogEventUnlock_Decor(1, 2); }, V{}},
      {[](AnalyticManager& a) { a.LogEventOpen_MiniMap(); }, V{"LogEventOpen_MiniMap"}},
      {[](AnalyticManager& a) { a.LogEventButton_Zoom(); }, V{}},
      {[](AnalyticManager& a) { a.LogEventOpen_Storage(1); }, V{}},
      {[](AnalyticManager& a) { a.LogEventOpen_Oder(0); }, V{}},
      {[](AnalyticManager& a) { a.LogEventSellbyStorage(); }, V{"LogEventSellbyStorage"}},
      {[](AnalyticManager& a) { a.LogEventSellbyOder(); }, V{"LogEventSellbyOder"}},
      {[](AnalyticManager& a) { a.LogEventOpen_shop(); }, V{}},
      {[](AnalyticManager& a) { a.LogEventproduce_button(3); }, V{}},
      {[](AnalyticManager& a) { a.LogEventskip_button(3); }, V{}},
      {[](AnalyticManager& a) { a.LogEventcollect_button(3); }, V{}},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE("case " + std::to_string(i));
    EXPECT_EQ(Sent(cases[i].call), cases[i].sent);
  }
  // Sent does not clear the secondary list, so this one check covers the start and the whole
  // table.
  EXPECT_TRUE(secondaryEvents.empty());
  EXPECT_EQ(hub.secondaryAttribution().OptedInParameters(),
            (std::vector<std::string>{"ip_address", "advertising_id", "developer_device_id", "limit_ad_tracking",
                                      "referrer"}));
}

TEST_F(AnalyticManagerTest, APrimaryEventCarriesItsOwnNameAsParameterWithValueOne) {
  Boot();
  std::vector<platform::EventRecord> records;
  hub.primaryAttribution().eventReceived.Add([&records](const platform::EventRecord& r) { records.push_back(r); });
  analytics->LogEventAdsReward("deco");
  Frames(1);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].event, "AdsRewarddeco");
  EXPECT_TRUE(records[0].hasParameter);
  EXPECT_EQ(records[0].parameter, "AdsRewarddeco");
  EXPECT_EQ(records[0].value, "1");
}

TEST_F(AnalyticManagerTest, RewardedAndInterstitialAdsAreCountedAppOpenAdsAreNot) {
  Boot();
  analytics->LogEventAdsReward("deco");
  analytics->LogEventAdsInter("uiOder");
  analytics->LogEventAdsOpen();
  // Read with no frame after the calls, so the count has to rise inside the call itself: one
  // rewarded plus one interstitial gives 2.
  EXPECT_EQ(store->GetInt("sum_count_", 0), 2);
  EXPECT_EQ(AdmobManager::_totalAdsCount, 2);
}

TEST_F(AnalyticManagerTest, EventsAskedForBeforeTheStartAreSentOnceItHasStarted) {
  // Boot is not used because it runs frames, and the object would have started before the event
  // was asked for. Here the call falls between AddComponent and the first frame.
  services = platform::GameObject::Create("Services");
  analytics =
      services->AddComponent<AnalyticManager>(AttributionKeys{servicetest::kPrimaryKey, servicetest::kSecondaryKey});
  analytics->LogEventSellbyOder();
  Frames(2);
  EXPECT_EQ(primaryEvents, std::vector<std::string>{"LogEventSellbyOder"});
}

TEST_F(AnalyticManagerTest, TheInstallTimeIsWrittenOnceAndKept) {
  Boot();
  const std::string first = store->GetString("installDateTime", "");
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(analytics->installDateTime, first);
  clock->AdvanceSeconds(86400);
  // Destroy takes effect at the end of a frame, so the frame below removes the old objects before
  // Boot builds new ones on the same store.
  platform::GameObject::Destroy(services);
  Frames(1);
  Boot();
  EXPECT_EQ(store->GetString("installDateTime", ""), first);
  EXPECT_NEAR(analytics->GetInstallTimeSeconds(), 86401, 2);
}

struct MilestoneCase {
  int adsShown;
  double installAgeSeconds;
  int level;
  const char* primary;
  const char* secondary;  // "" when nothing goes there
};

class MilestoneTest : public AdsFixture, public testing::WithParamInterface<MilestoneCase> {};

TEST_P(MilestoneTest, LevelUpSendsTheMilestoneOnlyToQualifiedPlayers) {
  const MilestoneCase& c = GetParam();
  const int64_t now = std::chrono::floor<std::chrono::seconds>(clock->Now().time_since_epoch()).count();
  // Written before Boot, since a time already in the store is kept at start-up. For an age of 1210
  // the text stands for now minus 1210 s.
  store->SetString("installDateTime", TextForms::TimeStampText(now - static_cast<int64_t>(c.installAgeSeconds)));
  Boot();
  // The ads come the way the game counts them: each shown ad logs its event.
  for (int i = 0; i < c.adsShown; ++i) analytics->LogEventAdsReward("spin");
  Frames(1);
  // Drops the events of the ads themselves. The secondary list is left alone, so the check below
  // also shows that those ads sent nothing there.
  primaryEvents.clear();
  PlayerPrefSave::SetLevelCurrent(c.level);
  analytics->LogEventlevel_up();
  Frames(1);
  EXPECT_EQ(primaryEvents, std::vector<std::string>{c.primary});
  // An empty name has to become an empty list; a list holding one empty string would not match
  // silence.
  EXPECT_EQ(secondaryEvents,
            std::string(c.secondary).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.secondary});
}

// The level 6 cases lie on both sides of two conditions: 9 against 10 ads, and 1100 s against 1210
// s. Where a milestone is sent, both services get the same name. Its closing number need not be
// the level: level 27 expects one ending in 36.
INSTANTIATE_TEST_SUITE_P(Cases, MilestoneTest,
                         testing::Values(MilestoneCase{9, 1300, 6, "CHT_LVL6", ""},   // one ad short
                                         MilestoneCase{10, 1100, 6, "CHT_LVL6", ""},  // installed too recently
                                         MilestoneCase{10, 1210, 6, "B3NUbo_USER_06", "B3NUbo_USER_06"},
                                         MilestoneCase{10, 1210, 7, "CHT_LVL7", ""},  // not a milestone level
                                         MilestoneCase{40, 90000, 27, "E3Nlyo_USER_36", "E3Nlyo_USER_36"},
                                         MilestoneCase{10, 1210, 21, "K0No_USER_21", "K0No_USER_21"},
                                         MilestoneCase{0, 0, 2, "CHT_LVL2", ""}));

}  // namespace
}  // namespace adstest
