// A game killed at any moment restores consistently: every saved key is one the game writes,
// no stock is negative, and the farm boots again from what was left.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <regex>

#include "core/GameManager.h"
#include "core/PlayerPrefSave.h"
#include "farm/FieldController.h"
#include "farm/ItemOnField.h"
#include "farm/UIAction.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Reachability.h"
#include "platform/SqlitePreferenceStore.h"
#include "platform/ui/Button.h"
#include "scenes/GameScenes.h"
#include "scenes/bot/PlayerHands.h"

namespace fs = std::filesystem;

namespace {

// The key families the game writes, by their text forms.
const std::regex kGameKeys(
    "Gold|Gem|LevelCurrent|ExpCurrent|CountPlayGame|TimeExit|IdLanguage|Music|Sound|Vibration|IdMissionCurrent|"
    "FirstOder|TimeSpinWheel|TimeTotalIdleDeco|TimeLatestSeen|sum_count_|installDateTime|"
    "(CountMission|TotalProduct|DecoCurrent)-?[0-9]+|(OwnDeco|AdsDeco|TimeIdleDeco)[0-9]+number[0-9]+|"
    "(UnlockItem|price)[A-Za-z0-9_]+|"
    "(statusField|StatusItemOnField|TimeCooldown|statusAnimal|statusTree|timeGrow|statusProduct[0-9])"
    "-?[0-9.E+-]+");

// The child: a busy farmer on the tutorial's wheat field, over and over, until it is killed.
// It writes one byte to `ready` once its first harvest is stored, so that every kill comes while
// it farms, however slow the build is.
[[noreturn]] void PlayUntilKilled(const std::string& savePath, const GameContent& content, int ready) {
  platform::Log::SetQuiet(true);
  std::string error;
  auto store = platform::SqlitePreferenceStore::Open(savePath, &error);
  if (!store) _exit(3);
  platform::SqlitePreferenceStore* save = store.get();
  platform::Engine engine;
  engine.SetStore(std::shared_ptr<platform::PreferenceStore>(std::move(store)));
  SetUpGame(engine, content);
  engine.GetSystem<platform::Reachability>()->SetOverride(true);
  engine.scenes.LoadScene(0);
  PlayerHands hands(engine);
  for (int i = 0; i < 60 * 8; ++i) engine.Tick(1.0 / 60);
  FieldController* wheat = nullptr;
  for (;;) {
    if (!wheat && engine.scenes.GetSceneByBuildIndex(1)) {
      for (auto* field :
           engine.scenes.GetSceneByBuildIndex(1)->GetRootGameObjects()[0]->GetComponentsInChildren<FieldController>()) {
        if (field->isTut) wheat = field;
      }
    }
    if (!wheat) _exit(4);
    // Walk the plots; tap whichever of seed and harvest the panel offers.
    for (ItemOnField* plot : wheat->Plots()) {
      for (int frame = 0; frame < 600 && !hands.SteerTo(plot->transform().position(), 0.25f); ++frame) {
        engine.Tick(1.0 / 60);
      }
      engine.Tick(1.0 / 60);
      UIAction* panel = platform::GameObject::Find("Canvas")->GetComponentInChildren<UIAction>(true);
      for (AllActionPlayer kind : {AllActionPlayer::Seed, AllActionPlayer::Harvest}) {
        platform::Button* button = panel->listBtnAction[static_cast<size_t>(UIAction::IndexOf(kind))].Get();
        if (button && button->gameObject()->activeInHierarchy() && hands.Press(button->gameObject())) {
          engine.Tick(1.0 / 60);
          hands.Release();
          engine.Tick(1.0 / 60);
        }
      }
    }
    // The parent may kill at once: the harvest must be in the file first.
    if (ready >= 0 && PlayerPrefSave::GetTotalProduct(0) > 0 && save->WaitUntilWritten()) {
      const char byte = 1;
      if (write(ready, &byte, 1) == 1) {
        close(ready);
        ready = -1;
      }
    }
    if (rand() % 7 == 0) engine.NotifyPause(true);
  }
}

std::vector<std::pair<std::string, std::string>> ReadAll(const std::string& path) {
  std::vector<std::pair<std::string, std::string>> rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return rows;
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "SELECT key, CAST(value AS TEXT) FROM preferences", -1, &statement, nullptr);
  while (statement && sqlite3_step(statement) == SQLITE_ROW) {
    const char* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
    rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), value ? value : "");
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return rows;
}

TEST(CrashRestoreTest, AGameKilledAtAnyMomentRestoresConsistently) {
  std::string error;
  auto loaded = LoadGameContent(PLUMBROOK_DATA_DIR, &error);
  ASSERT_TRUE(loaded) << error;
  const GameContent content = std::move(*loaded);
  const fs::path folder = fs::temp_directory_path() / ("plumbrook-crash-game-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  const std::string save = (folder / "save.db").string();
  std::mt19937 random(20261223);
  int roundsWithWheat = 0;
  for (int round = 0; round < 8; ++round) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeEnds[0]);
      PlayUntilKilled(save, content, pipeEnds[1]);
    }
    close(pipeEnds[1]);
    char byte = 0;
    // The first harvest of a round; later rounds resume a farm that has one already.
    const bool farming = read(pipeEnds[0], &byte, 1) == 1;
    close(pipeEnds[0]);
    usleep(std::uniform_int_distribution<int>(0, 400000)(random));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(farming) << "the game ended before its first harvest in round " << round;
    ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended by itself in round " << round;

    // The file opens and passes the store's integrity check; every key is one of the game's.
    {
      auto store = platform::SqlitePreferenceStore::Open(save, &error);
      ASSERT_TRUE(store) << error;
    }
    for (const auto& [key, value] : ReadAll(save)) {
      EXPECT_TRUE(std::regex_match(key, kGameKeys)) << "round " << round << ": unexpected key " << key;
      if (key.rfind("TotalProduct", 0) == 0) {
        EXPECT_GE(std::stoi(value), 0) << key;
      }
      if (key == "TotalProduct0" && std::stoi(value) > 0) ++roundsWithWheat;
    }
  }
  // The farmer really was at work when the kills came.
  EXPECT_EQ(roundsWithWheat, 8);

  // And the farm comes back from it.
  platform::Log::SetQuiet(true);
  auto store = platform::SqlitePreferenceStore::Open(save, &error);
  ASSERT_TRUE(store) << error;
  {
    platform::Engine engine;
    engine.SetStore(std::shared_ptr<platform::PreferenceStore>(std::move(store)));
    SetUpGame(engine, content);
    engine.GetSystem<platform::Reachability>()->SetOverride(true);
    engine.scenes.LoadScene(0);
    for (int i = 0; i < 60 * 10; ++i) engine.Tick(1.0 / 60);
    ASSERT_NE(engine.scenes.GetSceneByBuildIndex(1), nullptr);
    EXPECT_GE(PlayerPrefSave::GetTotalProduct(0), 0);
    engine.Shutdown();
  }
  fs::remove_all(folder);
}

}  // namespace
