// Save values read within what the game can produce, damaged ones kept aside, first launches
// that never overwrite a wallet.
#include <climits>

#include "GameFixture.h"
#include "ShippedContent.h"
#include "core/DataManager.h"
#include "core/PlayerPrefSave.h"
#include "core/UIController.h"
#include "platform/Log.h"

namespace {

// These tests write raw values into the store and read them back through PlayerPrefSave, which
// limits what the rest of the game gets to see. Values out of range read as the nearest limit,
// unreadable ones as a default, and the raw value is kept under a key with the prefix Damaged.
// Launch adds a DataManager, whose creation counts the launch and decides whether the starting
// wallet is written. What a launch does therefore depends on what the store holds beforehand, so
// each test prepares its keys first.
class SaveValuesTest : public GameFixture {
 protected:
  // The data holder with the shipped tables, created as a launch creates it.
  void Launch() { platform::GameObject::Create("Data")->AddComponent<DataManager>(ShippedContent().data); }
  // Row n holds what leaving level n takes: the last row leads to the top level.
  int LastLevel() const { return static_cast<int>(ShippedContent().data.dataLevelUp.size()); }
};

TEST_F(SaveValuesTest, AbsurdValuesReadAsTheNearestTheGameCanHave) {
  // With a count already stored this is a later launch, not a first one.
  store->SetInt("CountPlayGame", 3);
  Launch();
  const int last = LastLevel();
  // An index of 77 has to read as the number of missions, which is one past the last zero-based
  // index, so the upper limit is the size itself and not size minus one.
  const int missions = static_cast<int>(ShippedContent().data.dataMission.listMission.size());
  struct Case {
    const char* key;
    std::function<void()> write;
    std::function<double()> read;
    double expected;
  };
  const Case cases[] = {
      {"LevelCurrent", [&] { store->SetInt("LevelCurrent", 1000000000); },
       [] { return PlayerPrefSave::LevelCurrent(); }, double(last)},
      {"LevelCurrent", [&] { store->SetInt("LevelCurrent", -5); }, [] { return PlayerPrefSave::LevelCurrent(); }, 1},
      {"IdMissionCurrent", [&] { store->SetInt("IdMissionCurrent", -1); },
       [] { return PlayerPrefSave::IdMissionCurrent(); }, 0},
      {"IdMissionCurrent", [&] { store->SetInt("IdMissionCurrent", 77); },
       [] { return PlayerPrefSave::IdMissionCurrent(); }, double(missions)},
      {"Gold", [&] { store->SetString("Gold", "9e18"); }, [] { return PlayerPrefSave::Gold(); }, 1e15},
      {"Gold", [&] { store->SetString("Gold", "-20"); }, [] { return PlayerPrefSave::Gold(); }, 0},
      {"Gem", [&] { store->SetString("Gem", "1e300"); }, [] { return PlayerPrefSave::Gem(); }, 1e15},
      {"ExpCurrent", [&] { store->SetFloat("ExpCurrent", -3); }, [] { return PlayerPrefSave::ExpCurrent(); }, 0},
      {"TotalProduct8", [&] { store->SetInt("TotalProduct8", -40); }, [] { return PlayerPrefSave::GetTotalProduct(8); },
       0},
      {"CountMission3", [&] { store->SetInt("CountMission3", -2); }, [] { return PlayerPrefSave::GetCountMission(3); },
       0},
      {"Music", [&] { store->SetFloat("Music", 40); }, [] { return PlayerPrefSave::Music(); }, 1},
  };
  // The rows share one store and run in order, so the second LevelCurrent row replaces what the
  // first one wrote.
  for (const Case& c : cases) {
    c.write();
    EXPECT_DOUBLE_EQ(c.read(), c.expected) << c.key;
  }
  // In range, a value reads as it is.
  store->SetInt("LevelCurrent", last);
  EXPECT_EQ(PlayerPrefSave::LevelCurrent(), last);
  // The copy made while the value was out of range stays, even though a good value has been
  // written over the original since.
  EXPECT_TRUE(store->HasKey("DamagedLevelCurrent"));
}

TEST_F(SaveValuesTest, CountsAndStockSaturateInsteadOfWrapping) {
  // Adding 5 here passes INT_MAX, and signed overflow is undefined in C++, so the sum has to stop
  // at the limit.
  store->SetInt("TotalProduct0", INT_MAX - 1);
  PlayerPrefSave::ChangeTotalProduct(0, 5);
  EXPECT_EQ(PlayerPrefSave::GetTotalProduct(0), INT_MAX);
  PlayerPrefSave::ChangeTotalProduct(1, 2);
  PlayerPrefSave::ChangeTotalProduct(1, -3);
  EXPECT_EQ(store->GetInt("TotalProduct1"), -1);  // stored as it comes
  EXPECT_EQ(PlayerPrefSave::GetTotalProduct(1), 0);
  // The base is the readable 0, giving 0 + 1 = 1; counting from the stored -1 would give 0 and the
  // added unit would seem lost.
  PlayerPrefSave::ChangeTotalProduct(1, 1);
  EXPECT_EQ(PlayerPrefSave::GetTotalProduct(1), 1);  // counted from what was readable, not from -1
  store->SetInt("CountMission2", INT_MAX);
  // SetCountMission adds its argument to the stored count, so this is INT_MAX + 1 and must stay at
  // INT_MAX.
  PlayerPrefSave::SetCountMission(2, 1);
  EXPECT_EQ(PlayerPrefSave::GetCountMission(2), INT_MAX);
  // A launch raises this count by one, so a count at the limit has to stay there.
  store->SetInt("CountPlayGame", INT_MAX);
  Launch();
  EXPECT_EQ(PlayerPrefSave::CountPlayGame(), INT_MAX);

  auto* wallet = platform::GameObject::Create("Wallet")->AddComponent<UIController>();
  PlayerPrefSave::SetGold(PlayerPrefSave::kMaxAmount - 10);
  wallet->ChangeGold(1e300);
  EXPECT_EQ(PlayerPrefSave::Gold(), PlayerPrefSave::kMaxAmount);
  // NaN compares false with every limit, so a plain range check may let it through. The amount
  // must stay at 10, which is what a missing Gem key reads as; the launch above was not a first
  // one and stored no gems.
  wallet->ChangeGem(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(PlayerPrefSave::Gem(), 10);
}

TEST_F(SaveValuesTest, ADamagedValueIsKeptAsideWithOneLogLineBeforeItIsReplaced) {
  std::vector<std::string> lines;
  // The sink holds a reference to the local list, so it is removed again before the test ends.
  platform::Log::SetSink([&](platform::LogLevel, const std::string& line) { lines.push_back(line); });
  store->SetString("Gold", "12,5OO");
  store->SetString("LevelCurrent", "seven");  // another kind than the game writes
  EXPECT_EQ(PlayerPrefSave::Gold(), 400);
  // The second read must give the same default without another log line, as the count of lines
  // below shows.
  EXPECT_EQ(PlayerPrefSave::Gold(), 400);
  EXPECT_EQ(PlayerPrefSave::LevelCurrent(), 1);
  // Writing replaces the damaged text, so the copies checked below must exist by the time these
  // two setters are done.
  PlayerPrefSave::SetGold(420);
  PlayerPrefSave::SetLevelCurrent(2);
  platform::Log::SetSink(nullptr);
  EXPECT_EQ(store->GetString("DamagedGold"), "12,5OO");
  EXPECT_EQ(store->GetString("DamagedLevelCurrent"), "seven");
  EXPECT_EQ(PlayerPrefSave::Gold(), 420);
  // One line for each damaged key. Gold was read first, so its line is the first.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("DamagedGold"), std::string::npos) << lines[0];
  // A second damage of the same key does not overwrite the first copy.
  store->SetString("Gold", "???");
  platform::PlayerPrefs::KeepDamaged("Gold");
  EXPECT_EQ(store->GetString("DamagedGold"), "12,5OO");
}

TEST_F(SaveValuesTest, ALostOrDamagedLaunchCountNeverResetsTheWallet) {
  struct Case {
    const char* name;
    std::function<void()> damage;
  };
  const Case cases[] = {
      {"launch count missing", [&] { store->DeleteKey("CountPlayGame"); }},
      {"launch count of another kind", [&] { store->SetString("CountPlayGame", "x"); }},
      {"launch count negative", [&] { store->SetInt("CountPlayGame", -4); }},
  };
  // Each row restores the wallet before damaging the count, because the rows run on the same
  // store.
  for (const Case& c : cases) {
    store->SetString("Gold", "1234");
    store->SetString("Gem", "77");
    store->SetString("TimeTotalIdleDeco", "2026-05-01T10:00:00+00:00");
    c.damage();
    Launch();
    EXPECT_EQ(PlayerPrefSave::Gold(), 1234) << c.name;
    EXPECT_EQ(PlayerPrefSave::Gem(), 77) << c.name;
    EXPECT_EQ(PlayerPrefSave::TimeTotalIdleDeco(), "2026-05-01T10:00:00+00:00") << c.name;
    // Counting starts again from nothing: a stored -4 gives 1 after the launch, not -3.
    EXPECT_EQ(PlayerPrefSave::CountPlayGame(), 1) << c.name;
  }
  // A real first launch still gets the starting wallet.
  for (const char* key : {"Gold", "Gem", "TimeTotalIdleDeco", "CountPlayGame"}) store->DeleteKey(key);
  Launch();
  EXPECT_EQ(PlayerPrefSave::Gold(), 400);
  // This shows that the launch wrote the wallet: a missing Gem key would read as 10. Gold cannot
  // show it, since 400 is also its default.
  EXPECT_EQ(PlayerPrefSave::Gem(), 5);
  EXPECT_NE(PlayerPrefSave::TimeTotalIdleDeco(), "");
}

}  // namespace
