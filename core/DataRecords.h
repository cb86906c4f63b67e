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

// One sector of the fortune wheel as authored, in order round the wheel.
struct WheelSectorData {
  bool gold = true;  // gold grows with the level; gems do not
  float value = 100;
  float probability = 100;  // relative weight
};

// One shape of a described look: a part of an animal, a machine or a picture on the screen.
struct LookPart {
  std::string name;
  std::string shape;    // a world shape name ("Sphere"), checked by the loader
  unsigned colour = 0;  // 0xRRGGBB
  float position[3] = {0, 0, 0};
  float scale[3] = {1, 1, 1};
  float rotation[3] = {0, 0, 0};  // Euler angles in degrees
  bool shadow = true;
  float innerRadius = 0;    // Torus: the tube's radius (0: the shape's own)
  bool roofColour = false;  // a machine part painted in its machine's roof colour ("colour": "roof")
};

// The piece on a machine's roof that tells machines apart (looks.json): a chimney, a wheel...
struct MachineTop {
  std::string name;
  std::vector<LookPart> parts;
  float smoke[3] = {0, 4.5f, 0};  // where the working smoke rises from
  float smokeRate = 1.5f;         // puffs per second
};

// A kind of farm animal as animals.json describes it; pens name their kind.
struct AnimalKind {
  std::string name;
  std::vector<LookPart> parts;  // faces +z, the origin stands on the ground
  unsigned floor = 0;           // colour of the pen's floor
  float speed = 1;              // walking speed
  float radius = 0.4f;          // how much room it keeps from others
  float height = 1;
  float labelHeight = 1.5f;  // where its "Zzz" floats
  float lieDepth = 0.25f;    // how far its body sinks while it sleeps
  float peckAngle = 14;      // how far it tips its head while idle
  std::vector<int> sounds;   // one is played at random; none: a quiet animal
};

// One layer of a picture on the screen, in fractions of the picture's box (x, y from the
// bottom left, width, height).
struct IconLayer {
  std::string shape;  // "RoundedRect", "Ellipse", "Ring", "Diamond" or "None" (glyph only)
  unsigned colour = 0xFFFFFF;
  float box[4] = {0, 0, 1, 1};
  float rotation = 0;  // degrees
  std::string glyph;
  unsigned glyphColour = 0xFFFFFF;
};

// A named picture: products, facilities and level cards name theirs.
struct IconPicture {
  std::string name;
  std::vector<IconLayer> layers;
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
  std::vector<WheelSectorData> wheelSectors;
  std::vector<AnimalKind> animalKinds;
  std::vector<IconPicture> icons;
  std::vector<MachineTop> machineTops;

  // The kind of that name, or null.
  const AnimalKind* FindAnimalKind(const std::string& name) const {
    for (const AnimalKind& kind : animalKinds) {
      if (kind.name == name) return &kind;
    }
    return nullptr;
  }
  const MachineTop* FindMachineTop(const std::string& name) const {
    for (const MachineTop& top : machineTops) {
      if (top.name == name) return &top;
    }
    return nullptr;
  }
  // The id of the product of that name, or -1.
  int FindProduct(const std::string& name) const {
    for (size_t i = 0; i < dataProduct.listProduct.size(); ++i) {
      if (dataProduct.listProduct[i].name == name) return static_cast<int>(i);
    }
    return -1;
  }
};
