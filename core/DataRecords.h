// Rows of the game's content tables, as the game reads them.
#pragma once

#include <string>
#include <vector>

// A product; its id is its index in the product list.
struct ItemProduct {
  std::string name;
  int idLanguage = 0;
  float price = 0;
  std::string obj;   // name of the 3D model template
  std::string icon;  // sprite id of its picture
  float exp = 0;
  int levelUnlock = 1;
  float percent = 0;      // weight in weighted product draws
  float timeProduce = 0;  // seconds; scaled once at start-up
  int Quantity = 1;
  std::string mesh;         // shape used by feeding and flying effects
  std::string mat_product;  // colour of that shape, "#RRGGBB"
};

struct DataProduct {
  std::vector<ItemProduct> listProduct;
};

struct levelUp {
  float expNeed = 0;
  int rewardGold = 0;
  int rewardGem = 0;
  std::vector<std::string> UINew;
  std::vector<int> idName;
  std::string targetCameraView;
};

struct DataOder {
  std::vector<float> percentProduct;
  int CountOder = 1;
};

struct DataOder2 {
  int Mutiplier = 1;
  float exp = 0;
};

struct Mission {
  std::string name;
  int idLanguage = 0;
  int CountNeed = 1;
  std::string icon;
  float reward = 0;
  // Texts said instead while something must be done first (0: none). "{0}" in them is the
  // plot's price or the level needed.
  int idLanguageWorkFirst = 0;  // other work comes first: a ripe field, a hungry pen
  int idLanguageBuyFirst = 0;      // the mission's facility is a locked plot
  int idLanguageLevelFirst = 0;    // ... whose level the player has not reached
};

struct DataMission {
  std::vector<Mission> listMission;
};

struct ItemLanguage {
  int id = 0;
  std::string eng;
  std::string vni;
};

struct ExcelLanguage {
  std::vector<ItemLanguage> data;
};

namespace Tillwick::DecoHouse {

enum class TypeUnlockDecoRoom { Free, Gold, Gem, Ads };

struct ItemDeco {
  std::string name;
  int id = 0;
  float price = 0;
  TypeUnlockDecoRoom typeUnlock = TypeUnlockDecoRoom::Free;
  std::string obj;
  std::string icon;
  int levelUnlock = 1;
  float idleGem = 0;  // gems per minute while owned
};

struct ItemRoom {
  std::string name;
  std::vector<ItemDeco> listDeco;
};

struct DataDecoRoom {
  std::vector<ItemRoom> listItemDeco;
};

}  // namespace Tillwick::DecoHouse

// Settings of the start-up services.
struct GameSettings {
  float default_Config_Time = 1;
};

// Everything loaded from the content folder.
struct GameData {
  DataProduct dataProduct;
  DataMission dataMission;
  Tillwick::DecoHouse::DataDecoRoom DataDeco;
  std::vector<levelUp> dataLevelUp;
  std::vector<DataOder> dataOders;
  std::vector<DataOder2> dataOders2;
  std::vector<std::string> listnameCustomer;
  ExcelLanguage language;
  GameSettings settings;
};
