// The shipped content loads and meets its targets; each kind of bad file is refused clearly.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "core/GameDataLoader.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const std::string kDataDir = PLUMBROOK_DATA_DIR;

TEST(ContentTest, ShippedContentLoadsAndMeetsItsTargets) {
  std::string error;
  auto data = GameDataLoader::Load(kDataDir, &error);
  ASSERT_TRUE(data) << error;
  const auto& products = data->dataProduct.listProduct;
  EXPECT_GE(products.size(), 16u);
  EXPECT_EQ(products[8].name, "Egg");
  EXPECT_EQ(products[10].name, "Bread");
  EXPECT_GE(data->dataLevelUp.size(), 41u);  // row 0 plus 40 levels
  EXPECT_EQ(data->dataMission.listMission.size(), 9u);
  ASSERT_EQ(data->DataDeco.listItemDeco.size(), 5u);
  for (const auto& room : data->DataDeco.listItemDeco) {
    EXPECT_GE(room.listDeco.size(), 3u);
    EXPECT_LE(room.listDeco.size(), 5u);
  }
  EXPECT_FLOAT_EQ(data->settings.default_Config_Time, 1);
  // Every text the code shows exists in both languages.
  for (int id : kTextIdsUsedByCode) {
    EXPECT_FALSE(data->language.data[static_cast<size_t>(id)].eng.empty()) << id;
    EXPECT_FALSE(data->language.data[static_cast<size_t>(id)].vni.empty()) << id;
  }
}

// One picture per product, none shared with another product or with a currency.
TEST(ContentTest, EveryProductNamesAPictureOfItsOwn) {
  std::string error;
  auto data = GameDataLoader::Load(kDataDir, &error);
  ASSERT_TRUE(data) << error;
  std::map<std::string, std::string> owner = {{"icon_gold", "gold"}, {"icon_gem", "gems"}};
  for (const ItemProduct& product : data->dataProduct.listProduct) {
    EXPECT_FALSE(product.icon.empty()) << product.name;
    const auto [at, added] = owner.emplace(product.icon, product.name);
    EXPECT_TRUE(added) << product.name << " shares the picture \"" << product.icon << "\" with " << at->second;
  }
}

// A copy of the shipped content in a scratch folder that a case can damage.
class BadDataTest : public testing::Test {
 protected:
  BadDataTest() : folder(fs::temp_directory_path() / ("plumbrook-data-" + std::to_string(::getpid()))) {
    fs::remove_all(folder);
    fs::copy(kDataDir, folder, fs::copy_options::recursive);
  }
  ~BadDataTest() override { fs::remove_all(folder); }

  void Edit(const std::string& file, const std::function<void(json&)>& change) {
    json root;
    {
      std::ifstream in(folder / file);
      root = json::parse(in);
    }
    change(root);
    std::ofstream(folder / file) << root.dump(1);
  }
  std::string LoadError() {
    std::string error;
    EXPECT_FALSE(GameDataLoader::Load(folder.string(), &error));
    return error;
  }

  fs::path folder;
};

TEST_F(BadDataTest, EachProblemNamesFileEntryAndField) {
  struct Case {
    const char* file;
    std::function<void(json&)> change;
    const char* expected;
  };
  const Case cases[] = {
      {"products.json", [](json& j) { j["products"][3]["price"] = "cheap"; },
       "products.json: product 3 (\"Soybean\"): field \"price\": must be a number"},
      {"products.json", [](json& j) { j["products"][0].erase("timeProduce"); },
       "products.json: product 0 (\"Wheat\"): field \"timeProduce\": is missing"},
      {"products.json", [](json& j) { j["products"][2]["levelUnlock"] = 0; },
       "products.json: product 2 (\"Carrot\"): field \"levelUnlock\": must be between 1 and 1000, is 0"},
      {"products.json", [](json& j) { j["products"][1]["idLanguage"] = 99999; },
       "products.json: product 1 (\"Corn\"): field \"idLanguage\": names text 99999, which texts.json does not have"},
      {"products.json", [](json& j) { j["products"] = json::array(); },
       "products.json: field \"products\": needs at least 11 entries, has 0"},
      {"texts.json", [](json& j) { j["texts"][5]["id"] = 4; },
       "texts.json: text 5: field \"id\": must be greater than the id before it (4)"},
      {"texts.json", [](json& j) { j["texts"][52]["vni"] = ""; },
       "texts.json: text 52: field \"eng\": names text 52, which lacks its English or Vietnamese text"},
      {"orders.json", [](json& j) { j["slots"] = json::array({j["slots"][0]}); },
       "orders.json: field \"slots\": needs at least"},
      {"missions.json", [](json& j) { j["missions"].erase(8); },
       "missions.json: field \"missions\": needs at least 9 entries, has 8"},
      {"levels.json", [](json& j) { j["levels"][2]["idName"].push_back(140); },
       "levels.json: level row 2: field \"idName\": must have as many entries as UINew"},
      {"decorations.json", [](json& j) { j["rooms"][1]["items"][0]["typeUnlock"] = "Diamonds"; },
       "decorations.json: room 1 (\"Kitchen\"): item 0 (\"Stove\"): field \"typeUnlock\": must be Free, Gold, Gem or "
       "Ads"},
      {"settings.json", [](json& j) { j["game"]["default_Config_Time"] = 0; },
       "settings.json: game: field \"default_Config_Time\": must be between"},
  };
  for (const Case& c : cases) {
    fs::remove_all(folder);
    fs::copy(kDataDir, folder, fs::copy_options::recursive);
    Edit(c.file, c.change);
    const std::string error = LoadError();
    EXPECT_EQ(error.rfind(c.expected, 0), 0u) << "got: " << error;
  }
}

// Blocks of ids are kept for texts still to come: a gap reads as empty texts, which nothing may name.
TEST_F(BadDataTest, TextIdsMayLeaveAGapThatNoContentMayName) {
  Edit("texts.json", [](json& j) { j["texts"].push_back({{"id", 400}, {"eng", "Later"}, {"vni", "Sau"}}); });
  std::string error;
  const std::optional<GameData> data = GameDataLoader::Load(folder.string(), &error);
  ASSERT_TRUE(data) << error;
  ASSERT_EQ(data->language.data.size(), 401u);
  EXPECT_EQ(data->language.data[400].eng, "Later");
  EXPECT_EQ(data->language.data[399].id, 399);
  EXPECT_TRUE(data->language.data[399].eng.empty());

  Edit("missions.json", [](json& j) { j["missions"][2]["idLanguageBuyFirst"] = 399; });
  EXPECT_EQ(LoadError().rfind("missions.json: mission 2 (\"FeedHens\"): field \"idLanguageBuyFirst\": names text 399, "
                              "which lacks its English or Vietnamese text",
                              0),
            0u)
      << LoadError();
}

TEST_F(BadDataTest, BrokenJsonAndMissingFile) {
  std::ofstream(folder / "customers.json") << "{\"names\": [\"Anna\",";
  EXPECT_EQ(LoadError().rfind("customers.json: not valid JSON", 0), 0u);
  fs::remove(folder / "customers.json");
  EXPECT_EQ(LoadError().rfind("customers.json: cannot be read", 0), 0u);
}

}  // namespace
