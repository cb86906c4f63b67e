// The shipped content loads and meets its targets; each kind of bad file is refused clearly.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "core/GameDataLoader.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The shipped content is only read from here; tests that damage files do so in a copy.
const std::string kDataDir = PLUMBROOK_DATA_DIR;

TEST(ContentTest, ShippedContentLoadsAndMeetsItsTargets) {
  std::string error;
  auto data = GameDataLoader::Load(kDataDir, &error);
  // An assertion rather than an expectation, because everything below reads from the loaded data.
  // The loader's message is shown if it fails.
  ASSERT_TRUE(data) << error;
  const auto& products = data->dataProduct.listProduct;
  EXPECT_GE(products.size(), 16u);
  // Products are looked up by their row, so these two names pin the order of the list. Row 10 is
  // also the last of the 11 that the loader insists on, as the cases further down show.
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
    // The language table is indexed by text id, so the id serves directly as the position.
    EXPECT_FALSE(data->language.data[static_cast<size_t>(id)].eng.empty()) << id;
    EXPECT_FALSE(data->language.data[static_cast<size_t>(id)].vni.empty()) << id;
  }
}

// One picture per product, none shared with another product or with a currency.
TEST(ContentTest, EveryProductNamesAPictureOfItsOwn) {
  std::string error;
  auto data = GameDataLoader::Load(kDataDir, &error);
  ASSERT_TRUE(data) << error;
  // Maps each picture to whoever uses it. The two currency pictures are entered first, so a
  // product that takes one of them clashes just as it would with another product.
  std::map<std::string, std::string> owner = {{"icon_gold", "gold"}, {"icon_gem", "gems"}};
  for (const ItemProduct& product : data->dataProduct.listProduct) {
    EXPECT_FALSE(product.icon.empty()) << product.name;
    // emplace does not overwrite. If two products name the same picture, the second gets added =
    // false and an iterator to the first one's entry, whose name goes into the message.
    const auto [at, added] = owner.emplace(product.icon, product.name);
    EXPECT_TRUE(added) << product.name << " shares the picture \"" << product.icon << "\" with " << at->second;
  }
}

// A copy of the shipped content in a scratch folder that a case can damage.
class BadDataTest : public testing::Test {
 protected:
  // The process id in the name keeps test processes running side by side out of each other's
  // folder. Whatever an earlier run left there is removed first, because fs::copy reports an error
  // when a file already exists.
  BadDataTest() : folder(fs::temp_directory_path() / ("plumbrook-data-" + std::to_string(::getpid()))) {
    fs::remove_all(folder);
    fs::copy(kDataDir, folder, fs::copy_options::recursive);
  }
  ~BadDataTest() override { fs::remove_all(folder); }

  // Reads one content file, lets the caller change the parsed tree and writes it back to the same
  // place. The file must still be valid JSON, since the parse throws otherwise; a test that wants
  // broken JSON writes the file itself.
  void Edit(const std::string& file, const std::function<void(json&)>& change) {
    json root;
    {
      // The inner block closes the file before it is opened again for writing below.
      std::ifstream in(folder / file);
      root = json::parse(in);
    }
    change(root);
    // The temporary stream is flushed and closed at the end of this statement, so the loader sees
    // the whole file once Edit returns.
    std::ofstream(folder / file) << root.dump(1);
  }
  // Loads the damaged copy and returns the message. A load that succeeds is recorded as a failure,
  // but the test goes on with whatever the message holds.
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
    // The start of the message, not all of it: some cases stop early, as in "must be between 1",
    // and leave the rest unchecked.
    const char* expected;
  };
  // Each case does one piece of damage and expects the file, the entry counted from 0, its name
  // where it has one, and the field. For duplicates the later entry is blamed: when text 5 takes
  // id 6, the message is about text 6, which finds its id already used by text 5.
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
      {"texts.json", [](json& j) { j["texts"][5]["id"] = 6; },
       "texts.json: text 6: field \"id\": 6 is also the id of text 5"},
      {"texts.json", [](json& j) { j["texts"][5]["id"] = 100001; },
       "texts.json: text 5: field \"id\": must be between 0 and 100000, is 100001"},
      {"texts.json", [](json& j) { j["texts"][52]["vni"] = ""; },
       "texts.json: text 52: field \"eng\": names text 52, which lacks its English or Vietnamese text"},
      {"orders.json", [](json& j) { j["slots"] = json::array({j["slots"][0]}); },
       "orders.json: field \"slots\": needs at least"},
      {"missions.json", [](json& j) { j["missions"].erase(8); },
       "missions.json: field \"missions\": needs at least 9 entries, has 8"},
      {"levels.json", [](json& j) { j["levels"][2]["idName"].push_back(140); },
       "levels.json: level row 2: field \"idName\": must have as many entries as UINew"},
      {"decorations.json", [](json& j) { j["rooms"][1]["items"][0]["typeUnlock"] = "Diamonds"; },
       "decorations.json: room 1 (\"Kitchen\"): item 0 (\"Farmhouse table\"): field \"typeUnlock\": "
       "must be Gem or Ads"},
      // A card without a buy button could never be owned.
      {"decorations.json", [](json& j) { j["rooms"][0]["items"][2]["typeUnlock"] = "Gold"; },
       "decorations.json: room 0 (\"Living room\"): item 2 (\"Chesterfield sofa\"): field \"typeUnlock\": "
       "\"Gold\" cannot be bought in the decoration panel; use Gem or Ads"},
      {"decorations.json", [](json& j) { j["rooms"].erase(4); },
       "decorations.json: field \"rooms\": needs at least 5 entries, has 4"},
      {"decorations.json", [](json& j) { j["rooms"].push_back(j["rooms"][0]); },
       "decorations.json: field \"rooms\": must hold the five rooms of the house, has 6"},
      {"decorations.json", [](json& j) { j["rooms"][2]["items"][0]["price"] = 1.5; },
       "decorations.json: room 2 (\"Bedroom\"): item 0 (\"Straw bed\"): field \"price\": must be a whole number"},
      {"decorations.json", [](json& j) { j["rooms"][3]["items"][1]["price"] = 0; },
       "decorations.json: room 3 (\"Bathroom\"): item 1 (\"Claw-foot bath\"): field \"price\": must be between 1"},
      {"decorations.json", [](json& j) { j["rooms"][4]["items"][0]["obj"] = "deco_sofa_cosy"; },
       "decorations.json: room 4 (\"Porch\"): item 0 (\"Rocking chair\"): field \"obj\": \"deco_sofa_cosy\" is also "
       "the model of room 0 (\"Living room\"): item 0 (\"Cosy sofa\")"},
      {"decorations.json", [](json& j) { j["rooms"][1]["items"][2].erase("icon"); },
       "decorations.json: room 1 (\"Kitchen\"): item 2 (\"Iron stove\"): field \"icon\": is missing"},
      {"settings.json", [](json& j) { j["game"]["default_Config_Time"] = 0; },
       "settings.json: game: field \"default_Config_Time\": must be between"},
      {"products.json", [](json& j) { j["products"][5]["icon"] = "icon_wheat"; },
       "products.json: product 5 (\"Tomato\"): field \"icon\": \"icon_wheat\" is also the icon of product 0"},
      {"animals.json", [](json& j) { j["animals"][1]["speed"] = 0; },
       "animals.json: animal 1 (\"cow\"): field \"speed\": must be between 0.1 and 10, is 0"},
      {"animals.json", [](json& j) { j["animals"][0]["parts"][2]["shape"] = "Blob"; },
       "animals.json: animal 0 (\"hen\"): part 2 (\"Head\"): field \"shape\": \"Blob\" is not a shape for a part"},
      {"animals.json",
       [](json& j) {
         // Two numbers where a position needs three.
         j["animals"][2]["parts"][0]["position"] = json::array({0, 1});
       },
       "animals.json: animal 2 (\"pig\"): part 0 (\"Body\"): field \"position\": must be [x, y, z]"},
      {"animals.json", [](json& j) { j["animals"][2]["name"] = "hen"; },
       "animals.json: animal 2 (\"hen\"): field \"name\": \"hen\" is also the name of animal 0"},
      {"animals.json", [](json& j) { j["animals"][0]["floor"] = "straw"; },
       "animals.json: animal 0 (\"hen\"): field \"floor\": must be a colour written \"#RRGGBB\", is \"straw\""},
      {"icons.json", [](json& j) { j["icons"][1]["name"] = "icon_wheat"; },
       "icons.json: icon 1 (\"icon_wheat\"): field \"name\": \"icon_wheat\" is also the name of icon 0"},
      {"icons.json", [](json& j) { j["icons"][0]["layers"][1]["shape"] = "Star"; },
       "icons.json: icon 0 (\"icon_wheat\"): layer 1: field \"shape\": \"Star\" is not a picture shape"},
      {"icons.json",
       [](json& j) {
         // The box has its four numbers, so it is refused for a value and not for their count.
         j["icons"][0]["layers"][0]["box"] = json::array({0, 0, 3, 1});
       },
       "icons.json: icon 0 (\"icon_wheat\"): layer 0: field \"box\": must be [x, y, width, height]"},
  };
  for (const Case& c : cases) {
    // Every case starts from an undamaged copy. Otherwise the damage of an earlier case would
    // still be on disk and could be reported in place of the new one.
    fs::remove_all(folder);
    fs::copy(kDataDir, folder, fs::copy_options::recursive);
    Edit(c.file, c.change);
    const std::string error = LoadError();
    // rfind with position 0 can match only at the very start, so this asks whether the message
    // begins with the expected text.
    EXPECT_EQ(error.rfind(c.expected, 0), 0u) << "got: " << error;
  }
}

// Texts are found by their id: rows may come in any order and ids may be left out, so a new text
// needs no blank rows before it.
TEST_F(BadDataTest, TextsAreFoundByIdWhateverTheirOrder) {
  fs::remove_all(folder);
  fs::copy(kDataDir, folder, fs::copy_options::recursive);
  // Reversing the rows separates a text's row from its id, and id 5000 leaves a wide gap below it.
  // A loader that went by row would get both wrong.
  Edit("texts.json", [](json& j) {
    std::reverse(j["texts"].begin(), j["texts"].end());
    j["texts"].push_back({{"id", 5000}, {"eng", "Beehive"}, {"vni", "Tổ ong"}});
  });
  std::string error;
  std::optional<GameData> data = GameDataLoader::Load(folder.string(), &error);
  ASSERT_TRUE(data) << error;
  // The table must reach index 5000 before it is read there, hence the assertion.
  ASSERT_GT(data->language.data.size(), 5000u);
  EXPECT_EQ(data->language.data[5000].eng, "Beehive");
  // Text 110 keeps its place in the table although its row has moved.
  EXPECT_EQ(data->language.data[110].eng, "Wheat");
  // No row has this id, so the gap is filled with an empty text and does not stop the load.
  EXPECT_EQ(data->language.data[4999].eng, "");
}

// A mission's buy-first text may not name an id no text fills.
TEST_F(BadDataTest, AMissionTextMustNameAFilledText) {
  // Text 400 stretches the table past 399, so 399 is inside it but blank. That leads to the "lacks
  // its English or Vietnamese text" message; an id beyond the table, such as 99999 in the cases
  // above, is reported as one that texts.json does not have.
  Edit("texts.json", [](json& j) { j["texts"].push_back({{"id", 400}, {"eng", "Later"}, {"vni", "Sau"}}); });
  Edit("missions.json", [](json& j) { j["missions"][2]["idLanguageBuyFirst"] = 399; });
  EXPECT_EQ(LoadError().rfind("missions.json: mission 2 (\"FeedHens\"): field \"idLanguageBuyFirst\": names text 399, "
                              "which lacks its English or Vietnamese text",
                              0),
            0u)
      << LoadError();
}

TEST_F(BadDataTest, BrokenJsonAndMissingFile) {
  // Opening the file this way empties it first, so all that remains is JSON that breaks off inside
  // an array.
  std::ofstream(folder / "customers.json") << "{\"names\": [\"Anna\",";
  EXPECT_EQ(LoadError().rfind("customers.json: not valid JSON", 0), 0u);
  // With the file gone the message changes from "not valid JSON" to "cannot be read", so the two
  // problems can be told apart.
  fs::remove(folder / "customers.json");
  EXPECT_EQ(LoadError().rfind("customers.json: cannot be read", 0), 0u);
}

}  // namespace
