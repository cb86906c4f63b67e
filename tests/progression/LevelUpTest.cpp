// Experience and levels: the gain with the booster, one level per gain with the surplus kept,
// the rewards the popup pays, its novelty entries and what closing it asks for.
#include <string>

#include "core/PlayerPrefSave.h"
#include "presentation/BaseUI.h"
#include "progression/HudTestSupport.h"
#include "progression/UILevelUp.h"
#include "progression/UIMain.h"
#include "scenes/hud/HudBuild.h"

namespace {

using hudtest::EventLog;

class LevelUpTest : public hudtest::HudFixture {
 protected:
  ~LevelUpTest() override { BoosterFactors::Instance = nullptr; }
  void BuildHud() {
    BuildMainHud(canvas, hudtest::Tables());
    BuildLevelUpPopup(canvas);
    main = UIMain::instance;
    levelUp = canvas->FindChild("UILevelUp")->GetComponent<UILevelUp>();
    Frames(2);
  }
  void Gain(float amount) { Observer::EventDispatcher::Instance().PostEvent(Observer::EventID::OnChangeExp, amount); }
  std::vector<std::string> Captions() {
    std::vector<std::string> captions;
    for (const auto& entry : levelUp->listTemp) {
      captions.push_back(entry->GetChild(2)->GetComponent<platform::Text>()->text);
    }
    return captions;
  }

  UIMain* main = nullptr;
  UILevelUp* levelUp = nullptr;
  BoosterFactors boosters;
};

TEST_F(LevelUpTest, GainsAcrossThresholds) {
  struct Case {
    int level;
    float exp, gain, booster;
    int levelAfter;
    float expAfter;
    int levelUps;
    double gold, gems;  // paid by the popup
  };
  const Case cases[] = {
      {1, 0, 3, 1, 1, 3, 0, 0, 0},            // below the first threshold (row 1: 7)
      {1, 0, 3, 2, 1, 6, 0, 0, 0},            // the experience booster doubles the gain
      {1, 4, 3, 1, 2, 0, 1, 40, 1},           // exactly the threshold: level 2 with nothing left
      {1, 0, 20, 1, 2, 13, 1, 40, 1},         // the surplus stays
      {2, 10, 50, 1, 3, 45, 1, 60, 0},        // one level only, though 45 passes level 3's 40
      {3, 45, 0, 1, 4, 5, 1, 80, 1},          // any later gain promotes a stored surplus
      {45, 0, 84660, 1, 46, 0, 1, 900, 4},    // the table's last row
      {46, 10, 84660, 1, 46, 84670, 0, 0, 0}, // the top level: experience gathers, no level follows
  };
  BuildHud();
  EventLog levelUps;
  Listen(Observer::EventID::OnLevelUp, levelUps);
  BoosterFactors::Instance = &boosters;
  for (const Case& c : cases) {
    PlayerPrefSave::SetLevelCurrent(c.level);
    PlayerPrefSave::SetExpCurrent(c.exp);
    boosters.expBooster = c.booster;
    levelUps.count = 0;
    const double gold = PlayerPrefSave::Gold(), gems = PlayerPrefSave::Gem();
    Gain(c.gain);
    const std::string label = std::to_string(c.level) + " + " + std::to_string(c.gain);
    EXPECT_EQ(PlayerPrefSave::LevelCurrent(), c.levelAfter) << label;
    EXPECT_FLOAT_EQ(PlayerPrefSave::ExpCurrent(), c.expAfter) << label;
    EXPECT_EQ(levelUps.count, c.levelUps) << label;
    EXPECT_DOUBLE_EQ(PlayerPrefSave::Gold() - gold, c.gold) << label;
    EXPECT_DOUBLE_EQ(PlayerPrefSave::Gem() - gems, c.gems) << label;
    EXPECT_EQ(main->txtLevel->text, std::to_string(c.levelAfter)) << label;
    levelUp->popup->HidePopup(false);
  }
}

TEST_F(LevelUpTest, HudShowsExperienceOverTheThreshold) {
  BuildHud();
  EXPECT_EQ(main->txtExpLevel->text, "0/7");
  EXPECT_EQ(main->txtLevel->text, "1");
  PlayerPrefSave::SetLevelCurrent(2);
  Gain(12.5f);
  EXPECT_EQ(main->txtExpLevel->text, "12.5/15");
  EXPECT_FLOAT_EQ(main->imgFillLevel->fillAmount, 12.5f / 15);
  EXPECT_EQ(main->txtLevel->text, "2");
}

TEST_F(LevelUpTest, SurplusStoredBeforeTheHudStartsIsPromotedAtStart) {
  PlayerPrefSave::SetExpCurrent(30);
  BuildHud();
  EXPECT_EQ(PlayerPrefSave::LevelCurrent(), 2);
  EXPECT_FLOAT_EQ(PlayerPrefSave::ExpCurrent(), 23);
  EXPECT_EQ(main->txtExpLevel->text, "23/15");
  // Announced before the popup's first frame, and still open after it.
  EXPECT_TRUE(levelUp->popup->IsShown());
}

TEST_F(LevelUpTest, PopupPaysAndListsWhatTheLevelBrings) {
  BuildHud();
  PlayerPrefSave::SetLevelCurrent(2);
  audio.played.clear();
  Gain(15);
  ASSERT_EQ(PlayerPrefSave::LevelCurrent(), 3);
  EXPECT_TRUE(levelUp->popup->IsShown());
  EXPECT_EQ(levelUp->txtLevel->text, "3");
  EXPECT_TRUE(levelUp->listItemNew[0]->activeSelf());
  EXPECT_EQ(levelUp->listItemNew[0]->GetChild(1)->GetComponent<platform::Text>()->text, "60");
  EXPECT_FALSE(levelUp->listItemNew[1]->activeSelf());
  EXPECT_FALSE(levelUp->listItemNew[2]->activeSelf());
  // The row's novelties, then the products that open at this level, in catalogue order.
  const std::vector<std::string> expected{"Order board", "Popcorn machine", "Carrot", "Popcorn"};
  EXPECT_EQ(Captions(), expected);
  EXPECT_EQ(levelUp->listTemp[2]->GetChild(0)->GetComponent<platform::Image>()->sprite, "icon_carrot");
  EXPECT_EQ(audio.played.back(), 22);
  EXPECT_EQ(ads.mrecShown, 1);

  EventLog views;
  Listen(Observer::EventID::ViewCameraFollowName, views);
  std::vector<platform::GameObject*> entries;
  for (const auto& entry : levelUp->listTemp) entries.push_back(entry.Get());
  levelUp->popup->HidePopup(true);
  EXPECT_TRUE(levelUp->listTemp.empty());
  for (platform::GameObject* entry : entries) EXPECT_FALSE(entry->activeSelf());
  EXPECT_EQ(views.texts, std::vector<std::string>{"OderHouse"});
  EXPECT_EQ(ads.inters, std::vector<std::string>{"level up"});
  EXPECT_EQ(ads.mrecHidden, 1);

  // The pool hands the same entries out again at the next level.
  Gain(40);
  ASSERT_EQ(PlayerPrefSave::LevelCurrent(), 4);
  EXPECT_EQ(levelUp->listTemp.front().Get(), entries.front());
}

TEST_F(LevelUpTest, LevelTwoClosesWithoutInterstitialAndRewardlessRowsShowNone) {
  BuildHud();
  dataManager->dataLevelUp[2].rewardGold = 0;
  dataManager->dataLevelUp[2].rewardGem = 0;
  const double gold = PlayerPrefSave::Gold();
  Gain(8);
  ASSERT_EQ(PlayerPrefSave::LevelCurrent(), 2);
  EXPECT_FALSE(levelUp->listItemNew[0]->activeSelf());
  EXPECT_FALSE(levelUp->listItemNew[1]->activeSelf());
  EXPECT_DOUBLE_EQ(PlayerPrefSave::Gold(), gold);
  EventLog views;
  Listen(Observer::EventID::ViewCameraFollowName, views);
  levelUp->popup->HidePopup(true);
  EXPECT_TRUE(ads.inters.empty());
  EXPECT_EQ(views.count, 0);
}

}  // namespace
