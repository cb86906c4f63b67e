// The shipped catalogue: every card can be owned, fits the balance targets and has a model and a
// picture of its own; a model the house cannot build is refused at start.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "ShippedContent.h"
#include "scenes/deco/DecoModels.h"

namespace {

namespace fs = std::filesystem;
using Tillwick::DecoHouse::TypeUnlockDecoRoom;

TEST(DecoCatalogueTest, EveryItemCanBeOwnedFitsTheTargetsAndLooksItsOwn) {
  const auto& rooms = ShippedContent().data.DataDeco.listItemDeco;
  ASSERT_EQ(rooms.size(), 5u);
  std::set<std::string> models, icons;
  for (const auto& room : rooms) {
    EXPECT_GE(room.listDeco.size(), 3u) << room.name;
    EXPECT_LE(room.listDeco.size(), 5u) << room.name;
    for (const auto& item : room.listDeco) {
      SCOPED_TRACE(item.name);
      if (item.typeUnlock == TypeUnlockDecoRoom::Gem) {
        EXPECT_GE(item.price, 10);
        EXPECT_LE(item.price, 300);
      } else {
        ASSERT_EQ(item.typeUnlock, TypeUnlockDecoRoom::Ads);
        EXPECT_GE(item.price, 1);
        EXPECT_LE(item.price, 5);
      }
      EXPECT_GE(item.idleGem, 0.05f);
      EXPECT_LE(item.idleGem, 1.0f);
      EXPECT_TRUE(DecoModels::Has(item.obj));
      EXPECT_TRUE(models.insert(item.obj).second);
      EXPECT_TRUE(icons.insert(item.icon).second);
    }
  }
  // Something to buy at level 1 with the first gems, and something for one video.
  EXPECT_EQ(rooms[0].listDeco[0].levelUnlock, 1);
  EXPECT_EQ(rooms[2].listDeco[0].typeUnlock, TypeUnlockDecoRoom::Ads);
}

TEST(DecoCatalogueTest, AModelTheHouseCannotBuildIsRefusedNamingTheItem) {
  const fs::path folder = fs::temp_directory_path() / ("plumbrook-deco-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::copy(PLUMBROOK_DATA_DIR, folder, fs::copy_options::recursive);
  nlohmann::json root;
  {
    std::ifstream in(folder / "decorations.json");
    root = nlohmann::json::parse(in);
  }
  root["rooms"][0]["items"][1]["obj"] = "deco_hot_tub";
  std::ofstream(folder / "decorations.json") << root.dump(1);
  std::string error;
  EXPECT_FALSE(LoadGameContent(folder.string(), &error, false));
  EXPECT_EQ(error.rfind("decorations.json: room 0 (\"Living room\"): item 1 (\"Patchwork sofa\"): field \"obj\": "
                        "\"deco_hot_tub\" is not a model of the house; use one of ",
                        0),
            0u)
      << error;
  fs::remove_all(folder);
}

}  // namespace
