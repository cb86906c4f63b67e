// The whole game, headless: the welcome-back card after time away (a visit to the decoration
// house counted once), and the toast while the save cannot be written.
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>

#include "GameFixture.h"
#include "ShippedContent.h"
#include "core/GameStateManager.h"
#include "core/LanguageManager.h"
#include "core/OfflineReport.h"
#include "core/PlayerPrefSave.h"
#include "farm/FieldController.h"
#include "platform/Reachability.h"
#include "platform/SqlitePreferenceStore.h"
#include "presentation/BaseUI.h"
#include "presentation/NotiManager.h"
#include "presentation/UIWelcomeBack.h"
#include "scenes/GameScenes.h"

namespace {

// The tests run the whole game on a manual wall clock and a store chosen by each test. Boot wires
// both into the engine before the game is set up, and Seconds moves engine time and wall clock in
// step, so time away can be played in full. One test leaves the farm for the house and checks what
// the return reports and changes. The other locks the save file from a second connection and
// follows one write from its failure to its landing.
class AwayAndSaveTest : public testing::Test {
 protected:
  void Boot(std::shared_ptr<platform::PreferenceStore> store) {
    engine.SetStore(std::move(store));
    engine.SetWallClock(clock);
    PlayerPrefSave::ForgetWarnings();
    SetUpGame(engine, ShippedContent());
    // Declared online before the first scene loads, so the offline cover does not stop the boot.
    engine.GetSystem<platform::Reachability>()->SetOverride(true);
    engine.scenes.LoadScene(0);
  }
  // Real time and the wall clock move together, as they do for a player.
  void Seconds(double seconds) {
    const double end = engine.time.unscaledTime + seconds - 1e-9;
    while (engine.time.unscaledTime < end) {
      // The clock moves before the tick, so the frame already sees the wall time it ends at.
      clock->AdvanceSeconds(1.0 / 60.0);
      engine.Tick(1.0 / 60.0);
    }
  }
  // Needs the farm scene to be loaded, and gives null if no field under its first root object is
  // marked as the tutorial's.
  FieldController* TutorialField() {
    for (auto* field :
         engine.scenes.GetSceneByBuildIndex(1)->GetRootGameObjects()[0]->GetComponentsInChildren<FieldController>()) {
      if (field->isTut) return field;
    }
    return nullptr;
  }
  UIWelcomeBack* Card() { return platform::GameObject::Find("UIWelcomeBack")->GetComponent<UIWelcomeBack>(); }
  // Gives an empty text while there is no toast manager.
  std::string Toast() { return NotiManager::instance ? NotiManager::instance->txtDes->text : ""; }

  // A start at noon keeps the two visits, fifteen minutes together, well clear of a change of day.
  std::shared_ptr<platform::ManualWallClock> clock = std::make_shared<platform::ManualWallClock>(
      platform::WallClock::FromLocal(platform::LocalDateTime{2027, 1, 10, 12, 0, 0}));
  platform::Engine engine;
};

TEST_F(AwayAndSaveTest, AVisitToTheHouseCountsOnceAndTheCardTellsWhatFinished) {
  auto store = std::make_shared<platform::MemoryPreferenceStore>();
  Boot(store);
  Seconds(8);
  PlayerPrefSave::SetIdMissionCurrent(9);
  FieldController* field = TutorialField();
  ASSERT_NE(field, nullptr);
  // The keys are taken while the farm is loaded, because the field goes away with the scene; the
  // strings stay usable in the house.
  const std::string status = field->PositionKey("statusField");
  const std::string left = field->PositionKey("TimeCooldown");
  struct Case {
    double awaySeconds;
    float growth;
    bool card;
    const char* news;
  };
  // Ten minutes in the house ripen a 300 s crop and bring the card; five leave a 900 s one growing.
  for (const Case c : {Case{300, 900, false, "five minutes"}, Case{600, 300, true, "ten minutes"}}) {
    SCOPED_TRACE(c.news);
    GameStateManager::SceneDecoRoom();
    Seconds(2);
    ASSERT_EQ(engine.scenes.GetActiveScene()->buildIndex, 2);
    // Written once the house is active, so the farm's own saving on the way out cannot replace the
    // values.
    store->SetString(status, "growing");
    store->SetFloat(left, c.growth);
    // Two seconds were already spent entering the house, so the visit adds up to the whole time
    // away.
    Seconds(c.awaySeconds - 2);
    GameStateManager::SceneFarm();
    Seconds(6);
    ASSERT_EQ(engine.scenes.GetActiveScene()->buildIndex, 1);
    // The allowance of 2 s covers the scene changes at either end.
    EXPECT_NEAR(OfflineReport::Current().secondsAway, c.awaySeconds, 2);
    EXPECT_EQ(Card()->popup->IsShown(), c.card);
    if (c.card) {
      EXPECT_EQ(store->GetString(status), "havest");
      EXPECT_TRUE(Card()->rows[UIWelcomeBack::Fields].Get()->activeSelf());
      EXPECT_EQ(Card()->txtCounts[UIWelcomeBack::Fields]->text, "1");
      EXPECT_FALSE(Card()->rows[UIWelcomeBack::Pens].Get()->activeSelf());
      EXPECT_TRUE(Card()->rows[UIWelcomeBack::Gems].Get()->activeSelf());  // the house earns meanwhile
      EXPECT_NE(Card()->txtAway->text.find("10m"), std::string::npos) << Card()->txtAway->text;
      // One tap anywhere closes it, and nothing is granted by that.
      const double gems = PlayerPrefSave::Gem();
      Card()->popup->HidePopup(false);
      EXPECT_FALSE(Card()->popup->IsShown());
      // Exact equality is meant: the gems earned in the house must not be paid by closing the
      // card.
      EXPECT_EQ(PlayerPrefSave::Gem(), gems);
    } else {
      EXPECT_EQ(store->GetString(status), "growing");
      // 900 less 300 s away and about 4 s of growing since the return is 596. Counting the visit
      // twice would leave near 296, far outside the tolerance.
      EXPECT_NEAR(store->GetFloat(left), 900 - 300 - 4, 2.5);
    }
  }
}

TEST_F(AwayAndSaveTest, WhileTheSaveCannotBeWrittenAToastSaysSoAndTheWritesLandLater) {
  std::string pattern = (std::filesystem::temp_directory_path() / "plumbrook-away-XXXXXX").string();
  // mkdtemp writes the real name over the X characters in place, so pattern is a usable path only
  // after this call.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path folder = pattern;
  const std::string file = (folder / "save.db").string();
  platform::SqlitePreferenceStore::Options options;
  // A short wait on a locked file and no pause between tries let the failure and the recovery show
  // quickly.
  options.busyMilliseconds = 10;
  options.retryMilliseconds = 0;
  std::string error;
  std::shared_ptr<platform::SqlitePreferenceStore> store = platform::SqlitePreferenceStore::Open(file, options, &error);
  ASSERT_TRUE(store) << error;
  Boot(store);
  Seconds(8);

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // The exclusive transaction holds the file lock, so the game's own connection cannot write until
  // it ends.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  PlayerPrefSave::SetGold(777);
  // Returns false because the write is still pending; the value itself is kept for a later try.
  EXPECT_FALSE(store->WaitUntilWritten());
  Seconds(2);
  EXPECT_TRUE(store->WriteFailing());
  EXPECT_EQ(Toast(), LanguageManager::instance->GetValueLanguage(233));
  EXPECT_EQ(PlayerPrefSave::Gold(), 777);  // the game goes on with what it was given

  // Nothing was changed in this transaction, so the commit does no more than release the lock.
  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  // No new SetGold is made: the write that was held back has to land by itself.
  EXPECT_TRUE(store->WaitUntilWritten());
  Seconds(2);
  EXPECT_FALSE(store->WriteFailing());
  EXPECT_EQ(Toast(), LanguageManager::instance->GetValueLanguage(234));
  // The engine stops first, and then the test and the engine each let go of the store, so the file
  // is read back through a new connection and not from memory.
  engine.Shutdown();
  store.reset();
  engine.SetStore(nullptr);
  auto reopened = platform::SqlitePreferenceStore::Open(file, &error);
  ASSERT_TRUE(reopened) << error;
  EXPECT_EQ(reopened->GetString("Gold"), "777");
  // Closed before its folder is removed.
  reopened.reset();
  std::filesystem::remove_all(folder);
}

}  // namespace
