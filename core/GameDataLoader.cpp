// JSON content files: parsing and validation with messages that name file, entry and field.
#include "core/GameDataLoader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/DataFileReader.h"

using nlohmann::json;
using namespace datafile;

// The ids the code names itself (panel labels and refusals); the rest come through the tables.
const std::vector<int> kTextIdsUsedByCode = {0, 1, 2, 3, 4, 7, 9, 10, 11, 12, 13, 14, 20, 21, 33, 34, 36, 43, 44, 52,
                                             63, 64, 83, 103, 182, 183, 190, 191, 215,
                                             // the save and the welcome-back card
                                             233, 234, 235, 236, 237, 238, 239, 240,
                                             // the decoration house and the gem shop
                                             261, 262, 263, 264, 265, 266, 267, 268, 269, 270, 271,
                                             // the wheel, the reward popups and the boosters
                                             22, 23, 62, 74, 154, 241, 242, 243, 244, 245,
                                             // the settings panel's frame-rate switch
                                             272,

                                             // the next-goal card, the drag hint, the loading screen
                                             296, 297, 298, 299, 300, 301, 303};

// The list has gaps (12, 13, 18 and 24 to 26 are not in it), so a count or a range cannot stand in
// for it.
const std::vector<int> kSoundIdsUsedByCode = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                              14, 15, 16, 17, 19, 20, 21, 22, 23, 27, 28, 29};

namespace {

constexpr size_t kDecoRooms = 5;

// Texts are found by their id, in any order; ids nobody wrote are simply absent, so a new text
// needs no placeholder rows before it.
constexpr int kLargestTextId = 100000;

// Builds the language table so that a text's index equals its id, whatever the order of the rows.
// It must run before any loader that calls RequireText, which looks ids up in this table.
void LoadTexts(const std::string& folder, GameData& data) {
  FileReader reader(folder, "texts.json");
  const json& rows = reader.Array("texts", 1);
  // Remembers which row took an id first, so that the message about a duplicate can name both
  // rows.
  std::map<int, size_t> rowOfId;
  auto& table = data.language.data;
  for (size_t i = 0; i < rows.size(); ++i) {
    Entry row(reader, rows[i], "text " + std::to_string(i));
    ItemLanguage item;
    item.id = row.Int("id", 0, kLargestTextId);
    if (auto [it, fresh] = rowOfId.emplace(item.id, i); !fresh) {
      row.Fail("id", std::to_string(item.id) + " is also the id of text " + std::to_string(it->second));
    }
    item.eng = row.String("eng", true);
    item.vni = row.String("vni", true);
    // Grows only when the id lies past the end: id 5 makes six entries, and a later id 2 just
    // fills a gap. The limit on ids keeps the table at 100001 entries or fewer, even if a file
    // holds a single huge id.
    if (table.size() <= static_cast<size_t>(item.id)) table.resize(static_cast<size_t>(item.id) + 1);
    const int id = item.id;
    table[static_cast<size_t>(id)] = std::move(item);
  }
  // Entries that no row filled still have the default id 0; this gives them their own index. Their
  // texts stay empty, which is how RequireText recognises them.
  for (size_t id = 0; id < table.size(); ++id) table[id].id = static_cast<int>(id);
}

// A text id that the code shows must exist with both languages filled in.
void RequireText(const GameData& data, const FileReader& reader, const std::string& entry, const std::string& field,
                 int id) {
  const auto& rows = data.language.data;
  if (id < 0 || id >= static_cast<int>(rows.size())) {
    reader.Fail(entry, field, "names text " + std::to_string(id) + ", which texts.json does not have");
  }
  // An id in a gap of the table passes the range check above and is refused here, as both its
  // texts are empty.
  if (rows[static_cast<size_t>(id)].eng.empty() || rows[static_cast<size_t>(id)].vni.empty()) {
    reader.Fail(entry, field, "names text " + std::to_string(id) + ", which lacks its English or Vietnamese text");
  }
}

// A row's position becomes the product's id, so moving or inserting rows changes which product an
// id means. The texts must be loaded already, because each name is checked against them.
void LoadProducts(const std::string& folder, GameData& data) {
  FileReader reader(folder, "products.json");
  // The tutorial's first order and customer ask for products 8 and 10.
  const json& rows = reader.Array("products", 11);
  // Each maps a value to the first row that used it, for the messages about duplicates.
  std::map<std::string, size_t> names, objects, icons;
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::string label = Label("product", i, rows[i]);
    Entry row(reader, rows[i], label);
    ItemProduct product;
    product.name = row.String("name");
    product.idLanguage = row.Int("idLanguage", 0, kBig);
    RequireText(data, reader, label, "idLanguage", product.idLanguage);
    product.price = row.Float("price", 0, 1e9);
    product.obj = row.String("obj");
    product.icon = row.String("icon");
    product.exp = row.Float("exp", 0, 1e6);
    product.levelUnlock = row.Int("levelUnlock", 1, 1000);
    product.percent = row.Float("percent", 0, 1e6);
    // The upper limit is 30 days, or 2,592,000 seconds, before the start-up scaling.
    product.timeProduce = row.Float("timeProduce", 0, 30 * 86400);
    product.Quantity = row.Int("Quantity", 1, 1000);
    product.mesh = row.String("mesh");
    if (!KnownShape(product.mesh))
      row.Fail("mesh", "\"" + product.mesh + "\" is not a shape; use one of " + ShapeNames());
    product.mat_product = row.String("mat_product");
    if (!IsHexColour(product.mat_product)) {
      row.Fail("mat_product", "must be a colour written \"#RRGGBB\", is \"" + product.mat_product + "\"");
    }
    // Product models are templates registered under obj: two products with one obj would share a look.
    if (auto [it, fresh] = names.emplace(product.name, i); !fresh) {
      row.Fail("name", "\"" + product.name + "\" is also the name of product " + std::to_string(it->second));
    }
    if (auto [it, fresh] = objects.emplace(product.obj, i); !fresh) {
      row.Fail("obj", "\"" + product.obj + "\" is also the model of product " + std::to_string(it->second));
    }
    // One picture per product: a shared icon would make two products look alike on every card.
    if (auto [it, fresh] = icons.emplace(product.icon, i); !fresh) {
      row.Fail("icon", "\"" + product.icon + "\" is also the icon of product " + std::to_string(it->second));
    }
    // The three maps hold their own copies of the strings, so moving the product out does not
    // disturb later duplicate checks.
    data.dataProduct.listProduct.push_back(std::move(product));
  }
}

// Reads the level rows in file order, so a row's index is the level it describes. The pictures and
// text ids of a row are gathered as two lists that must end up equally long.
void LoadLevels(const std::string& folder, GameData& data) {
  FileReader reader(folder, "levels.json");
  // Row 0 stands for "below level 1"; level 1 reads row 1.
  const json& rows = reader.Array("levels", 2);
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::string label = "level row " + std::to_string(i);
    Entry row(reader, rows[i], label);
    levelUp level;
    level.expNeed = row.Float("expNeed", 1, 1e12);
    level.rewardGold = row.Int("rewardGold", 0, kBig);
    level.rewardGem = row.Int("rewardGem", 0, kBig);
    for (const json& picture : row.List("UINew")) {
      // The type is tested before the value is read: get<std::string>() on a number would throw
      // the JSON library's own exception, which Load does not catch as a DataError.
      if (!picture.is_string() || picture.get<std::string>().empty()) row.Fail("UINew", "must list sprite names");
      level.UINew.push_back(picture.get<std::string>());
    }
    for (const json& id : row.List("idName")) {
      long long text = 0;
      // The limits are applied to the wide integer, before the cast to int could cut it short.
      if (!platform::WholeNumberWithin(id, 0, kBig, text))
        row.Fail("idName", "must list text ids, has " + platform::ShownValue(id));
      level.idName.push_back(static_cast<int>(text));
      RequireText(data, reader, label, "idName", level.idName.back());
    }
    // Two pictures with only one text id would leave a picture without its text, so unequal
    // lengths are refused once both lists are read.
    if (level.idName.size() != level.UINew.size()) row.Fail("idName", "must have as many entries as UINew");
    level.targetCameraView = row.String("targetCameraView", true);
    data.dataLevelUp.push_back(std::move(level));
  }
}

// Reads two tables from one file, levels first, because the number of slot rows required depends
// on the largest board found among the levels.
void LoadOrders(const std::string& folder, GameData& data) {
  FileReader reader(folder, "orders.json");
  const json& levels = reader.Array("levels", 1);
  int largestCount = 0;
  for (size_t i = 0; i < levels.size(); ++i) {
    // Messages count order levels from 1, so the first element is "order level 1", while slots
    // further down count from 0.
    Entry row(reader, levels[i], "order level " + std::to_string(i + 1));
    DataOder order;
    const json& chances = row.List("percentProduct");
    if (chances.empty()) row.Fail("percentProduct", "needs at least one product slot");
    for (const json& chance : chances) {
      // Testing the type first matters here as well, since get<double>() on a text throws an
      // exception that is not a DataError.
      if (!chance.is_number() || chance.get<double>() < 0 || chance.get<double>() > 100) {
        row.Fail("percentProduct", "must list chances from 0 to 100");
      }
      order.percentProduct.push_back(chance.get<float>());
    }
    order.CountOder = row.Int("CountOder", 1, 50);
    // With CountOder values of 2, 5 and 3 this ends at 5, and the slots table then needs at least
    // five rows. Extra rows are accepted.
    largestCount = std::max(largestCount, order.CountOder);
    data.dataOders.push_back(std::move(order));
  }
  // Order slot i reads slot row i: every slot of the largest board needs a row.
  const json& slots = reader.Array("slots", static_cast<size_t>(largestCount));
  for (size_t i = 0; i < slots.size(); ++i) {
    Entry row(reader, slots[i], "order slot " + std::to_string(i));
    DataOder2 slot;
    slot.Mutiplier = row.Int("Mutiplier", 1, 1000);
    slot.exp = row.Float("exp", 0, 1e9);
    data.dataOders2.push_back(slot);
  }
}

void LoadMissions(const std::string& folder, GameData& data) {
  FileReader reader(folder, "missions.json");
  const json& rows = reader.Array("missions", 9);
  // The call above already refuses fewer than nine rows, so this line catches a tenth.
  if (rows.size() != 9) reader.Fail("", "missions", "must hold the nine missions of the tutorial chain");
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::string label = Label("mission", i, rows[i]);
    Entry row(reader, rows[i], label);
    Mission mission;
    mission.name = row.String("name");
    mission.idLanguage = row.Int("idLanguage", 0, kBig);
    RequireText(data, reader, label, "idLanguage", mission.idLanguage);
    mission.CountNeed = row.Int("CountNeed", 1, 100000);
    mission.icon = row.String("icon");
    mission.reward = row.Float("reward", 0, 1e9);
    // Each pair joins a JSON field to the address of the mission member it fills, so one loop
    // reads and checks all three optional texts. The addresses point into this row's mission and
    // are used before it is moved into the list.
    for (auto [field, id] : {std::pair{"idLanguageWorkFirst", &mission.idLanguageWorkFirst},
                             std::pair{"idLanguageBuyFirst", &mission.idLanguageBuyFirst},
                             std::pair{"idLanguageLevelFirst", &mission.idLanguageLevelFirst}}) {
      // A field left out keeps the member at 0, which means there is no such text.
      if (!row.Has(field)) continue;
      *id = row.Int(field, 0, kBig);
      RequireText(data, reader, label, field, *id);
    }
    data.dataMission.listMission.push_back(std::move(mission));
  }
}

void LoadCustomers(const std::string& folder, GameData& data) {
  FileReader reader(folder, "customers.json");
  const json& names = reader.Array("names", 1);
  for (size_t i = 0; i < names.size(); ++i) {
    // Names are plain strings, not objects, so there is no Entry to read fields from and the
    // reader reports the position itself.
    if (!names[i].is_string() || names[i].get<std::string>().empty()) {
      reader.Fail("name " + std::to_string(i), "", "must be a non-empty text");
    }
    data.listnameCustomer.push_back(names[i].get<std::string>());
  }
}

// Item ids need to be unique only within their room, while models must be unique across the whole
// house. Hence ids starts empty for each room and models is kept outside the loop: two rooms may
// both have an item 3, but not the same obj.
void LoadDecorations(const std::string& folder, GameData& data) {
  using namespace Tillwick::DecoHouse;
  FileReader reader(folder, "decorations.json");
  // The panel has one tab per room, five of them.
  const json& rooms = reader.Array("rooms", kDecoRooms);
  // Array sets only the lower limit, so a sixth room is refused here.
  if (rooms.size() != kDecoRooms) {
    reader.Fail("", "rooms", "must hold the five rooms of the house, has " + std::to_string(rooms.size()));
  }
  // Maps a model to the full label of its first item, room included, since an item number alone
  // would not tell which room it is in.
  std::map<std::string, std::string> models;
  for (size_t r = 0; r < rooms.size(); ++r) {
    const std::string roomLabel = Label("room", r, rooms[r]);
    Entry roomRow(reader, rooms[r], roomLabel);
    ItemRoom room;
    room.name = roomRow.String("name");
    const json& items = roomRow.List("items");
    if (items.empty()) roomRow.Fail("items", "needs at least one item");
    std::map<int, size_t> ids;
    for (size_t i = 0; i < items.size(); ++i) {
      const std::string label = roomLabel + ": " + Label("item", i, items[i]);
      Entry row(reader, items[i], label);
      ItemDeco item;
      item.name = row.String("name");
      item.id = row.Int("id", 0, kBig);
      if (auto [it, fresh] = ids.emplace(item.id, i); !fresh) {
        row.Fail("id",
                 std::to_string(item.id) + " is also the id of item " + std::to_string(it->second) + " of this room");
      }
      const std::string type = row.String("typeUnlock");
      // Only gems and videos have a buy button in the panel: a card of another kind could never be owned.
      if (type == "Gem") {
        item.typeUnlock = TypeUnlockDecoRoom::Gem;
        item.price = row.Float("price", 1, 1e9);
      } else if (type == "Ads") {
        item.typeUnlock = TypeUnlockDecoRoom::Ads;
        // A price in videos is read as a whole number from 1 to 100, which the shared float field
        // holds exactly.
        item.price = static_cast<float>(row.Int("price", 1, 100));
      } else if (type == "Free" || type == "Gold") {
        // Both words are real values of the enum, so they get a message of their own, apart from
        // the one for unknown words.
        row.Fail("typeUnlock", "\"" + type + "\" cannot be bought in the decoration panel; use Gem or Ads");
      } else {
        row.Fail("typeUnlock", "must be Gem or Ads, is \"" + type + "\"");
      }
      item.obj = row.String("obj");
      if (auto [it, fresh] = models.emplace(item.obj, label); !fresh) {
        row.Fail("obj", "\"" + item.obj + "\" is also the model of " + it->second);
      }
      item.icon = row.String("icon");
      item.levelUnlock = row.Int("levelUnlock", 1, 1000);
      item.idleGem = row.Float("idleGem", 0, 1000);
      room.listDeco.push_back(std::move(item));
    }
    data.DataDeco.listItemDeco.push_back(std::move(room));
  }
}

void LoadSettings(const std::string& folder, GameData& data) {
  FileReader reader(folder, "settings.json");
  const json& game = reader.Object("game");
  Entry row(reader, game, "game");
  // The factor scales every production time; it must stay positive.
  data.settings.default_Config_Time = row.Float("default_Config_Time", 0.001, 1000);
}

// The wheel draws on the sum of the weights and lands 20 degrees short of a sector's edge, so
// it needs a weight somewhere and sectors wider than that (at most twelve keep labels readable).
void LoadWheel(const std::string& folder, GameData& data) {
  FileReader reader(folder, "wheel.json");
  const json& rows = reader.Array("sectors", 4);
  if (rows.size() > 12) reader.Fail("", "sectors", "must hold 4 to 12 sectors, has " + std::to_string(rows.size()));
  float total = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    Entry row(reader, rows[i], "sector " + std::to_string(i));
    WheelSectorData sector;
    const std::string type = row.String("type");
    // Must come before the comparison below, which would take any misspelt word for gems.
    if (type != "Gold" && type != "Gem") row.Fail("type", "must be Gold or Gem, is \"" + type + "\"");
    sector.gold = type == "Gold";
    sector.value = row.Float("value", 1, 1e6);
    sector.probability = row.Float("probability", 0, 100);
    total += sector.probability;
    data.wheelSectors.push_back(sector);
  }
  // Single zeros are allowed: weights of 50, 30, 20 and 0 add up to 100, and the last sector adds
  // nothing to the draw. As no weight can be negative, the total is 0 only when all of them are.
  if (total <= 0) reader.Fail("", "sectors", "needs a sector with a probability above 0");
}

}  // namespace

// Runs the loaders in turn and stops at the first DataError. Texts come first because the checks
// on code ids, products, levels and missions look them up. The data is built in a local, so a
// failure halfway hands nothing partial to the caller; exceptions of other types pass through.
std::optional<GameData> GameDataLoader::Load(const std::string& folder, std::string* error) {
  GameData data;
  try {
    LoadTexts(folder, data);
    // RequireText reports through a reader, and the one inside LoadTexts is gone by now. This one
    // makes a missing code id show up as a problem of texts.json.
    const FileReader texts(folder, "texts.json");
    for (int id : kTextIdsUsedByCode) RequireText(data, texts, "text " + std::to_string(id), "eng", id);
    LoadProducts(folder, data);
    LoadLevels(folder, data);
    LoadOrders(folder, data);
    LoadMissions(folder, data);
    LoadCustomers(folder, data);
    LoadDecorations(folder, data);
    LoadSettings(folder, data);
    LoadWheel(folder, data);
    LoadAnimals(folder, data);
    LoadIcons(folder, data);
    LoadLooks(folder, data);
  } catch (const DataError& problem) {
    // The caller may pass null when the message is not wanted; the empty result alone tells of the
    // failure.
    if (error) *error = problem.message;
    return std::nullopt;
  }
  return data;
}
