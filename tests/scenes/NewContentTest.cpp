// Content added without code: a beehive fed wheat that makes honey, written only into a copy of
// data/, boots, is fed, harvested and sold; placements that overlap, sit on a path or off the
// ground are refused naming both entries; layouts name products by name or by id.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "GameFixture.h"
#include "PlayedGameFixture.h"
#include "core/PlayerPrefSave.h"
#include "farm/AnimalController.h"
#include "farm/UIAction.h"
#include "farm/UIStorageHouse.h"
#include "platform/Reachability.h"
#include "platform/ui/SpritePictures.h"
#include "scenes/GameScenes.h"
#include "scenes/bot/PlayerHands.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Checks that data files alone can extend or break the game's content. Each test works on its own
// copy of the data folder: edits go through JSON on disk, and the copy is then loaded and its farm
// layout checked, as the game's own files would be. The refusal tests change one entry and look
// for the names and fields in the resulting message. The beehive test boots the edited copy and
// follows one pen from feeding to sale, so the ids, times and prices it expects come from the
// entries added here.
const fs::path kDataDir = PLUMBROOK_DATA_DIR;

// A copy of the shipped content folder that a test edits file by file.
class ScratchContent {
 public:
  // The process id keeps parallel runs apart, but two instances in one process would share the
  // folder, so only one may be alive at a time. Leftovers are removed first because a recursive
  // copy without an overwrite option fails on files that already exist.
  ScratchContent() : folder(fs::temp_directory_path() / ("plumbrook-content-" + std::to_string(::getpid()))) {
    fs::remove_all(folder);
    fs::copy(kDataDir, folder, fs::copy_options::recursive);
  }
  ~ScratchContent() { fs::remove_all(folder); }
  // Changes the file on disk and no member, which is why it can be const. The reading stream is a
  // temporary that closes at the end of its statement, before the same file is truncated for
  // writing, and the written file is closed by the time the method returns.
  void Edit(const std::string& file, const std::function<void(json&)>& change) const {
    json root;
    std::ifstream(folder / file) >> root;
    change(root);
    std::ofstream(folder / file) << root.dump(1);
  }
  // The first problem --check-data would report, or "".
  std::string Problem() const {
    // The layout check needs loaded content, so a load error is returned first and hides any
    // placement error.
    std::string error;
    std::optional<GameContent> content = LoadGameContent(folder.string(), &error, false);
    if (!content) return error;
    if (!CheckFarmLayout(*content, &error)) return error;
    return "";
  }
  // Returns a reference into the caller's tree, so an assignment through it reaches the file when
  // Edit writes the tree back. An unknown name records a failure and falls back to the first
  // entry, because a reference must refer to something.
  json& Named(json& entries, const std::string& name) const {
    for (json& entry : entries) {
      if (entry["name"] == name) return entry;
    }
    ADD_FAILURE() << "no layout entry " << name;
    return entries[0];
  }

  fs::path folder;
};

// The beehive of the README's "Adding content": a product, its text, an animal kind and a pen.
void AddBeehive(const ScratchContent& content) {
  // The four edits are tied together by value: text 1000 is the product's idLanguage, "bee" is the
  // pen's animal, and "Honey" is the pen's idProduct. Renaming one side alone breaks the link.
  content.Edit("texts.json", [](json& j) {
    j["texts"].push_back({{"id", 1000}, {"eng", "Honey"}, {"vni", "Mật ong"}});
  });
  content.Edit("products.json", [](json& j) {
    // A product's id is its place in the list. Appending gives honey id 24 after the shipped 0 to
    // 23 and leaves the other ids unchanged.
    j["products"].push_back({{"name", "Honey"},
                             {"idLanguage", 1000},
                             {"price", 30},
                             {"obj", "product_honey"},
                             {"icon", "icon_honey"},
                             {"exp", 5},
                             {"levelUnlock", 1},
                             {"percent", 0},
                             {"timeProduce", 60},
                             {"Quantity", 2},
                             {"mesh", "Cylinder"},
                             {"mat_product", "#F2A900"}});
  });
  content.Edit("animals.json", [](json& j) {
    // json::array() is needed for the empty sound list, since empty braces would not produce an
    // array.
    json bee = {{"name", "bee"},   {"floor", "#B5D98A"}, {"speed", 1.8},
                {"radius", 0.3},   {"height", 0.8},      {"labelHeight", 1.2},
                {"lieDepth", 0.1}, {"peckAngle", 10},    {"sounds", json::array()}};
    bee["parts"] = json::array({
        {{"name", "Body"},
         {"shape", "Sphere"},
         {"colour", "#F2C12E"},
         {"position", {0, 0.5, 0}},
         {"scale", {0.5, 0.42, 0.62}}},
        {{"name", "Stripe"},
         {"shape", "Box"},
         {"colour", "#3B2A1A"},
         {"position", {0, 0.5, 0.05}},
         {"scale", {0.52, 0.44, 0.08}}},
        {{"name", "Head"},
         {"shape", "Sphere"},
         {"colour", "#3B2A1A"},
         {"position", {0, 0.55, 0.36}},
         {"scale", {0.28, 0.28, 0.28}}},
        {{"name", "Wing"},
         {"shape", "Sphere"},
         {"colour", "#FFFFFF"},
         {"position", {-0.2, 0.8, 0}},
         {"scale", {0.3, 0.06, 0.2}},
         {"shadow", false}},
        {{"name", "Wing"},
         {"shape", "Sphere"},
         {"colour", "#FFFFFF"},
         {"position", {0.2, 0.8, 0}},
         {"scale", {0.3, 0.06, 0.2}},
         {"shadow", false}},
    });
    j["animals"].push_back(bee);
  });
  content.Edit("layout/pens.json", [](json& j) {
    // The position is x and z, so the hive stands at x -6, z -22. One feeding costs 2 wheat, and
    // one harvest yields the product's Quantity of 2.
    j["entries"].push_back({{"kind", "AnimalPen"},
                            {"name", "Beehive"},
                            {"position", {-6, -22}},
                            {"animal", "bee"},
                            {"animals", 3},
                            {"size", 6},
                            {"idFood", "Wheat"},
                            {"foodNeed", 2},
                            {"idProduct", "Honey"}});
  });
}

// The baseline for the refusals below: since the untouched copy has no problem, a message there
// comes from the edit.
TEST(NewContentTest, TheShippedContentIsValid) {
  ScratchContent content;
  EXPECT_EQ(content.Problem(), "");
}

TEST(NewContentTest, PlacementsThatCollideAreRefusedNamingBothEntries) {
  struct Case {
    const char* name;
    std::function<void(const ScratchContent&)> change;
    std::vector<std::string> expected;  // every piece must be in the message
  };
  // Each case moves one entry and lists fragments rather than the whole message, so the wording
  // between them may change. PigPen at (-13, -10), for example, must produce a message with the
  // file, both entry names and the position field.
  const Case cases[] = {
      {"a pen over a locked field",
       [](const ScratchContent& c) {
         c.Edit("layout/pens.json", [&](json& j) { c.Named(j["entries"], "PigPen")["position"] = {-13, -10}; });
       },
       {"layout/pens.json", "\"PigPen\"", "overlaps", "\"CarrotField\"", "field \"position\""}},
      {"a pen on the path",
       [](const ScratchContent& c) {
         c.Edit("layout/pens.json", [&](json& j) { c.Named(j["entries"], "CowPen")["position"] = {0, -16}; });
       },
       {"\"CowPen\"", "lies on the path to the main house"}},
      {"a tree off the ground",
       [](const ScratchContent& c) {
         c.Edit("layout/trees.json", [&](json& j) { c.Named(j["entries"], "CherryTree2")["position"] = {-44, 13}; });
       },
       {"layout/trees.json", "\"CherryTree2\"", "reaches off the ground"}},
      {"a machine inside another",
       [](const ScratchContent& c) {
         c.Edit("layout/machines.json", [&](json& j) {
           c.Named(j["entries"], "Machine_Popcorn")["position"] = {14, -16};
         });
       },
       {"\"Machine_Popcorn\"", "overlaps", "\"Machine_Bakery\""}},
      {"a waiting spot inside the order house",
       [](const ScratchContent& c) {
         c.Edit("layout/buildings.json", [&](json& j) {
           c.Named(j["entries"], "CustomerSpot3")["position"] = {15, 24};
         });
       },
       {"\"CustomerSpot3\"", "waiting spot stands inside", "\"OderHouse\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh copy for each case keeps edits from piling up. The previous one is destroyed at the
    // end of its iteration, before the next constructor reuses the same folder.
    ScratchContent content;
    c.change(content);
    const std::string problem = content.Problem();
    for (const std::string& piece : c.expected) EXPECT_NE(problem.find(piece), std::string::npos) << problem;
  }
}

TEST(NewContentTest, LayoutsNameProductsByNameOrId) {
  struct Case {
    const char* name;
    // A string or a number is written as the pen's idFood; null is a marker that selects the
    // unknown animal case instead.
    json value;
    std::string expected;  // "" when the layout is valid
  };
  // The upper bound 23 follows the number of shipped products, so adding one to the shipped data
  // changes this text. The lists of names are matched only by their beginning, so entries added at
  // their end do no harm.
  const Case cases[] = {
      {"a name", "Wheat", ""},
      {"an id", 0, ""},
      {"a name nobody has", "Wheet", "field \"idFood\": \"Wheet\" is not a product; use one of Wheat, Corn"},
      {"an id out of range", 99, "field \"idFood\": must be between 0 and 23, is 99"},
      {"an unknown animal", nullptr, "field \"animal\": \"dragon\" is not an animal; use one of hen, cow, pig"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchContent content;
    content.Edit("layout/pens.json", [&](json& j) {
      json& pen = content.Named(j["entries"], "CowPen");
      if (c.value.is_null()) {
        pen["animal"] = "dragon";
      } else {
        pen["idFood"] = c.value;
      }
    });
    const std::string problem = content.Problem();
    if (c.expected.empty()) {
      EXPECT_EQ(problem, "");
    } else {
      EXPECT_NE(problem.find(c.expected), std::string::npos) << problem;
      EXPECT_NE(problem.find("\"CowPen\""), std::string::npos) << problem;
    }
  }
}

TEST(NewContentTest, AnAnimalSoundTheSoundsLackIsRefused) {
  ScratchContent content;
  // Sound 19 exists and 777 does not, so the message must pass over the first and name the second.
  // The comparison is exact, unlike the fragment checks above.
  content.Edit("animals.json", [](json& j) { j["animals"][0]["sounds"] = {19, 777}; });
  EXPECT_EQ(content.Problem(),
            "animals.json: animal 0 (\"hen\"): field \"sounds\": names sound 777, which sounds.json does not have");
}

// The beehive played through the screen: walk in, tap feed, wait, tap collect, sell the honey.
class BeehiveTest : public PlayedGameFixture {
 protected:
  // Fatal assertions cannot be used in a constructor, so a failed load is recorded with EXPECT and
  // the optional is read only when it holds a value.
  BeehiveTest() {
    AddBeehive(scratch);
    std::string error;
    std::optional<GameContent> loaded = LoadGameContent(scratch.folder.string(), &error, false);
    EXPECT_TRUE(loaded) << error;
    if (loaded) content = std::move(*loaded);
    // Past the tutorial, so a growth takes the product's own time.
    Boot(content);
  }

  // Owned by the fixture so that the copied folder outlives the constructor and stays in place
  // while the test body runs.
  ScratchContent scratch;
  GameContent content;
};

TEST_F(BeehiveTest, ABeehiveAddedInDataIsFedHarvestedAndSold) {
  const int honey = content.data.FindProduct("Honey");
  // One past the last shipped id, so this number moves with the shipped product count, like the
  // range in the layout test.
  ASSERT_EQ(honey, 24);
  platform::GameObject* hive = platform::GameObject::Find("Beehive");
  ASSERT_NE(hive, nullptr);
  AnimalController* pen = hive->GetComponent<AnimalController>();
  ASSERT_NE(pen, nullptr);
  // The layout gave names; the pen holds the ids they resolved to.
  EXPECT_EQ(pen->idFood, 0);
  EXPECT_EQ(pen->idProduct, honey);
  EXPECT_EQ(pen->listAnimal.size(), 3u);
  EXPECT_NE(hive->FindChild("bee"), nullptr);
  // Honey has no icon of its own in icons.json: its picture is drawn from its shape and colour.
  const platform::SpritePicture* picture = engine.GetSystem<platform::SpritePictures>()->Find("icon_honey");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->layers.back().glyph, "H");

  // Exactly one feeding's worth, so a stock of 0 after the tap shows that the pen took 2 wheat.
  PlayerPrefSave::ChangeTotalProduct(0, 2);
  // Up to the hive's back fence, inside its zone.
  bool arrived = false;
  // The stepping lambda steers and stores whether the farmer is there; the condition only reads
  // that flag.
  ASSERT_TRUE(Until([&] { return arrived; }, 30, [&] { arrived = hands.SteerTo({-6, 0, -18.4f}, 0.5f); }));
  Frame();
  ASSERT_TRUE(Until([&] { return ActionButton(AllActionPlayer::AnimalEat) != nullptr; }, 3));
  ASSERT_TRUE(Tap(ActionButton(AllActionPlayer::AnimalEat)));
  EXPECT_EQ(pen->status, StatusAnimal::grow);
  EXPECT_EQ(PlayerPrefSave::GetTotalProduct(0), 0);
  // The limit is honey's 60 seconds of growth plus a small margin, so a changed timeProduce needs
  // a changed limit.
  ASSERT_TRUE(Until([&] { return pen->status == StatusAnimal::harvest; }, 62));
  ASSERT_TRUE(Until([&] { return ActionButton(AllActionPlayer::AnimalHarvest) != nullptr; }, 3));
  Seconds(0.5);  // the button pops in
  ASSERT_TRUE(Tap(ActionButton(AllActionPlayer::AnimalHarvest)));
  Seconds(0.2);
  // Collecting closes the cycle of hungry, grow, harvest and hungry again.
  EXPECT_EQ(pen->status, StatusAnimal::hungry);
  EXPECT_EQ(PlayerPrefSave::GetTotalProduct(honey), 2);

  // Two honey at half of its price of 30.
  UIStorageHouse* storage = platform::GameObject::Find("Canvas")->GetComponentInChildren<UIStorageHouse>(true);
  // The storage must have a row for every product, including the one that exists only in the
  // copied data.
  ASSERT_EQ(storage->ListProduct.size(), content.data.dataProduct.listProduct.size());
  // Read just before the sale, so gold gained earlier in the test cannot affect the difference.
  const double goldBefore = PlayerPrefSave::Gold();
  // The sale calls the panel directly instead of walking to the storage house. The order matters:
  // the product is chosen first, then the amount is raised to the whole stock, then both are sold.
  storage->ShowInfoSell(honey);
  storage->BtnMax();
  storage->Sell();
  EXPECT_EQ(PlayerPrefSave::GetTotalProduct(honey), 0);
  EXPECT_DOUBLE_EQ(PlayerPrefSave::Gold(), goldBefore + 30);
}

}  // namespace

namespace {

// Machines name their roof piece from looks.json; a name it lacks is refused with the list.
TEST(NewContentTest, AMachineTopLooksJsonLacksIsRefused) {
  ScratchContent content;
  // Only the roof piece is replaced; the rest of the machine's look stays valid, so the refusal
  // can only concern "top".
  content.Edit("layout/machines.json",
               [&](json& j) { content.Named(j["entries"], "Machine_Dairy")["look"]["top"] = "windmill"; });
  const std::string problem = content.Problem();
  // The tops are matched in order up to "tank", so one inserted before it in looks.json changes
  // the expected text.
  EXPECT_NE(problem.find("(\"Machine_Dairy\"): look: field \"top\": \"windmill\" is not a machine top; use one of "
                         "chimney, wheel, tank"),
            std::string::npos)
      << problem;
}

}  // namespace
