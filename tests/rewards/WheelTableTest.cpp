// The wheel's sector table: the shipped one, and each kind of bad table refused by name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "core/GameDataLoader.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Both tests go through GameDataLoader, which returns the data or fills in an error text. The
// first loads the shipped folder and checks the balance of the wheel. The second copies that
// folder, spoils one thing in wheel.json per case, and expects the load to fail with a message
// naming the place.
TEST(WheelTableTest, TheShippedWheelHasEightSectorsOfGoldAndGems) {
  std::string error;
  auto data = GameDataLoader::Load(PLUMBROOK_DATA_DIR, &error);
  ASSERT_TRUE(data) << error;
  const auto& sectors = data->wheelSectors;
  ASSERT_EQ(sectors.size(), 8u);
  int gems = 0;
  // The starting values are the far ends, so the first sector seen replaces them.
  float weight = 0, rarest = 100, largest = 0;
  for (const WheelSectorData& sector : sectors) {
    gems += sector.gold ? 0 : 1;
    weight += sector.probability;
    rarest = std::min(rarest, sector.probability);
    if (sector.gold) largest = std::max(largest, sector.value);
  }
  EXPECT_GE(gems, 1);
  EXPECT_LE(gems, 3);
  // With a total of 100, each probability can be read as a percentage.
  EXPECT_FLOAT_EQ(weight, 100);
  // Mostly small gold, one rare large prize.
  for (const WheelSectorData& sector : sectors) {
    // Needs a second pass, since the largest prize and the lowest probability are known only after
    // the first.
    if (sector.gold && sector.value == largest) {
      EXPECT_FLOAT_EQ(sector.probability, rarest);
    }
  }
}

TEST(WheelTableTest, EachProblemNamesTheSectorAndField) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const fs::path folder = fs::temp_directory_path() / ("plumbrook-wheel-" + std::to_string(::getpid()));
  struct Case {
    std::function<void(json&)> change;
    const char* expected;
  };
  const Case cases[] = {
      {[](json& j) { j["sectors"][2]["type"] = "Silver"; },
       "wheel.json: sector 2: field \"type\": must be Gold or Gem, is \"Silver\""},
      {[](json& j) { j["sectors"][0]["probability"] = 150; },
       "wheel.json: sector 0: field \"probability\": must be between 0 and 100"},
      {[](json& j) { j["sectors"][5]["value"] = 0; }, "wheel.json: sector 5: field \"value\": must be between 1"},
      {[](json& j) { j["sectors"][1].erase("value"); }, "wheel.json: sector 1: field \"value\": is missing"},
      {[](json& j) { j["sectors"][3]["value"] = "lots"; }, "wheel.json: sector 3: field \"value\": must be a number"},
      {[](json& j) {
         j["sectors"] = json::array({j["sectors"][0], j["sectors"][1], j["sectors"][2]});
       },
       "wheel.json: field \"sectors\": needs at least 4 entries, has 3"},
      {[](json& j) {
         // Eight shipped sectors and five copies make 13, one above the limit.
         for (int i = 0; i < 5; ++i) j["sectors"].push_back(j["sectors"][0]);
       },
       "wheel.json: field \"sectors\": must hold 4 to 12 sectors, has 13"},
      {[](json& j) {
         // Zero is allowed for a single sector, so only the check over the whole table can refuse
         // this.
         for (auto& sector : j["sectors"]) sector["probability"] = 0;
       },
       "wheel.json: field \"sectors\": needs a sector with a probability above 0"},
      {[](json& j) { j.erase("sectors"); }, "wheel.json: field \"sectors\": must be a list"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // Each case starts from a fresh copy, so changes do not add up; removing a folder that does
    // not exist is no error.
    fs::remove_all(folder);
    fs::copy(PLUMBROOK_DATA_DIR, folder, fs::copy_options::recursive);
    json root;
    {
      // The inner block closes the file before the same path is opened for writing.
      std::ifstream in(folder / "wheel.json");
      root = json::parse(in);
    }
    c.change(root);
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // load.
    std::ofstream(folder / "wheel.json") << root.dump(1);
    std::string error;
    EXPECT_FALSE(GameDataLoader::Load(folder.string(), &error));
    // Compares only the start of the message, which may go on, as after "must be between 1".
    EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
  }
  fs::remove_all(folder);
}

}  // namespace
