// Damaged copies of the shipped content, made here from data/: the real program must refuse each
// with exit status 2 and a message naming file, entry and field, both under --check-data and on a
// normal start, and must never abort, hang or touch the save.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <regex>
#include <vector>

#include "app/ProgramRun.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Spoils a fresh copy of the content in one way per case, then runs the real program on it twice,
// once with --check-data and once as a normal start. The helpers below return functions that do
// the damage later, when the test hands them the folder of the copy. Both runs must fail with the
// same message, holding each expected string, and leave no save. Two further tests cover content
// that is accepted and damage that comes after a remembered check.
struct DamagedCase {
  const char* name;
  std::function<void(const fs::path& folder)> damage;
  std::vector<std::string> expected;  // file, entry, field and reason, each in the message
};

// Throws when the file is missing or is not valid JSON, so it suits only files that are still
// whole.
json Read(const fs::path& path) {
  std::ifstream in(path);
  return json::parse(in);
}

// Changes one file of the copy through its parsed JSON.
std::function<void(const fs::path&)> Edit(const std::string& file, std::function<void(json&)> change) {
  // Captures by value, because the returned function runs long after the arguments of Edit are
  // gone.
  return [file, change](const fs::path& folder) {
    json root = Read(folder / file);
    change(root);
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // program starts. Writing the JSON out again keeps the order of arrays, which the indices in
    // the expected messages rely on.
    std::ofstream(folder / file) << root.dump(1);
  };
}

// Writes `value` as the text of the first `"key": ...` of the file: for numbers JSON cannot hold.
std::function<void(const fs::path&)> RawValue(const std::string& file, const std::string& key,
                                              const std::string& value) {
  // Works on the text because a parsed document has no way to carry 1e400. With key price and
  // value 1e400, a first "price": 12 becomes "price": 1e400 and later prices stay. A key followed
  // by something other than a number is passed over. If nothing matches, the file is written back
  // as it was, and the case fails because the program accepts it.
  return [file, key, value](const fs::path& folder) {
    const std::string text = programrun::Slurp(folder / file);
    const std::regex first("\"" + key + "\"\\s*:\\s*[-0-9.eE+]+");
    std::ofstream(folder / file) << std::regex_replace(text, first, "\"" + key + "\": " + value,
                                                       std::regex_constants::format_first_only);
  };
}

// The path must be free before a folder can take its name. The inner folder makes it one that is
// not empty.
std::function<void(const fs::path&)> Folder(const std::string& file) {
  return [file](const fs::path& folder) {
    fs::remove(folder / file);
    fs::create_directories(folder / file / "inside");
  };
}

// Opening a pipe for reading normally waits for a writer, and here none ever comes, so a program
// that opened it without looking at the file type first would hang. The ASSERT leaves only this
// inner function; the test itself goes on.
std::function<void(const fs::path&)> Fifo(const std::string& file) {
  return [file](const fs::path& folder) {
    fs::remove(folder / file);
    ASSERT_EQ(::mkfifo((folder / file).c_str(), 0600), 0);
  };
}

// Replaces the whole content, so the text may be broken JSON that Edit could not write.
std::function<void(const fs::path&)> Text(const std::string& file, const std::string& text) {
  return [file, text](const fs::path& folder) { std::ofstream(folder / file) << text; };
}

// Returns a reference into the document, so a caller's assignment changes the entry in place. The
// first entry with the name wins. Each entry must be an object, since value() throws on anything
// else.
json& Named(json& entries, const std::string& name) {
  for (json& entry : entries) {
    if (entry.value("name", "") == name) return entry;
  }
  // Throwing makes a renamed entry in the content show up as a test failure that names it, instead
  // of as damage that was never done.
  throw std::runtime_error("no entry " + name);
}

// This is 2^64-1, the largest unsigned 64-bit number. Forced into a signed 64-bit type it would
// turn into -1, so the messages must show it in full.
const std::string kHuge = "18446744073709551615";

std::vector<DamagedCase> Cases() {
  return {
      // Numbers too large for any type, in every kind of file.
      {"price 1e400",
       RawValue("products.json", "price", "1e400"),
       {"products.json", "products[0]", "\"price\"", "1e400 is too large"}},
      {"expNeed 1e400",
       RawValue("levels.json", "expNeed", "1e400"),
       {"levels.json", "levels[", "\"expNeed\"", "too large"}},
      {"CountOder 1e400", RawValue("orders.json", "CountOder", "1e400"), {"orders.json", "levels[0]", "\"CountOder\""}},
      {"frequency 1e400", RawValue("sounds.json", "frequency", "1e400"), {"sounds.json", "sounds[", "\"frequency\""}},
      {"settings 1e400",
       RawValue("settings.json", "default_Config_Time", "1e400"),
       {"settings.json", "game", "\"default_Config_Time\"", "too large"}},
      {"decoration price 1e400",
       RawValue("decorations.json", "price", "-1e400"),
       {"decorations.json", "rooms[0].items[0]", "\"price\""}},
      {"pen size 1e400", RawValue("layout/pens.json", "size", "1e400"), {"layout/pens.json", "entries[0]", "\"size\""}},
      {"fee 1e400", RawValue("settings.json", "price", "1e400"), {"settings.json", "\"price\"", "too large"}},
      // Whole numbers past 64 bits are too large, not -1.
      {"levelUnlock 2^64-1",
       RawValue("products.json", "levelUnlock", kHuge),
       {"products.json", "product 0 (\"Wheat\")", "\"levelUnlock\"", "is " + kHuge}},
      {"idName 2^64-1",
       Edit("levels.json",
            [](json& j) {
              // RawValue cannot reach this number, because it stands inside an array and not
              // straight after its key.
              for (json& row : j["levels"]) {
                // Rows with an empty list are skipped: index 0 there would add an element instead
                // of replacing one.
                if (!row["idName"].empty()) {
                  // The unsigned type keeps the number whole, so it is written with the same
                  // digits as kHuge.
                  row["idName"][0] = json::number_unsigned_t(18446744073709551615ull);
                  break;
                }
              }
            }),
       {"levels.json", "level row", "\"idName\"", kHuge}},
      {"sound id 2^64-1", RawValue("sounds.json", "id", kHuge), {"sounds.json", "entry 0", "\"id\"", kHuge}},
      {"animals 2^64-1",
       RawValue("layout/pens.json", "animals", kHuge),
       {"layout/pens.json", "HenHouse", "\"animals\"", kHuge}},
      // Files that are not plain files, or are not there.
      {"texts.json a folder", Folder("texts.json"), {"texts.json", "folder"}},
      {"settings.json a folder", Folder("settings.json"), {"settings.json", "folder"}},
      {"sounds.json a folder", Folder("sounds.json"), {"sounds.json", "folder"}},
      {"layout file a folder", Folder("layout/pens.json"), {"layout/pens.json", "folder"}},
      {"orders.json a FIFO", Fifo("orders.json"), {"orders.json", "pipe"}},
      {"sounds.json a FIFO", Fifo("sounds.json"), {"sounds.json", "pipe"}},
      {"layout file a FIFO", Fifo("layout/fields.json"), {"layout/fields.json", "pipe"}},
      {"no customers.json",
       [](const fs::path& f) { fs::remove(f / "customers.json"); },
       {"customers.json", "no such file"}},
      {"no layout folder", [](const fs::path& f) { fs::remove_all(f / "layout"); }, {"layout", "no layout files"}},
      {"broken texts", Text("texts.json", "{\"texts\": [{\"id\": 0,"), {"texts.json", "not valid JSON", "line"}},
      {"broken layout",
       Text("layout/trees.json", "{\"entries\": [}"),
       {"layout/trees.json", "not valid JSON", "line 1"}},
      {"layout entry not an object",
       Edit("layout/trees.json", [](json& j) { j["entries"].insert(j["entries"].begin(), 5); }),
       {"layout/trees.json", "entry 0", "must be an object"}},
      // What a playable farm needs.
      {"no player.json",
       [](const fs::path& f) { fs::remove(f / "layout/player.json"); },
       {"layout", "\"Player\"", "exactly one player"}},
      {"no MainHouse", Edit("layout/buildings.json", [](json& j) { j["entries"].erase(0); }), {"layout", "MainHouse"}},
      {"two MainHouses",
       Edit("layout/buildings.json",
            [](json& j) {
              // This is a copy, so the first main house stays as it was. The second gets its own
              // name and position, which leaves its kind as the thing to refuse.
              json second = Named(j["entries"], "MainHouse");
              second["name"] = "MainHouse2";
              second["position"] = json::array({30, 30});
              j["entries"].push_back(second);
            }),
       {"layout/buildings.json", "MainHouse2", "\"kind\"", "exactly one main house"}},
      {"kind Spaceship",
       Edit("layout/buildings.json", [](json& j) { Named(j["entries"], "MapChest")["kind"] = "Spaceship"; }),
       {"layout/buildings.json", "MapChest", "\"kind\"", "Spaceship"}},
      {"tutorial pen renamed",
       Edit("layout/pens.json", [](json& j) { Named(j["entries"], "HenHouse")["name"] = "Coop"; }),
       {"layout", "HenHouse", "tutorial"}},
      {"tutorial field grows corn",
       Edit("layout/fields.json", [](json& j) { Named(j["entries"], "WheatField")["idProduct"] = 1; }),
       {"layout/fields.json", "WheatField", "\"idProduct\"", "tutorial"}},
      {"hens lay bread",
       Edit("layout/pens.json", [](json& j) { Named(j["entries"], "HenHouse")["idProduct"] = 10; }),
       {"layout/pens.json", "HenHouse", "\"idProduct\""}},
      {"unknown mesh",
       Edit("products.json", [](json& j) { j["products"][2]["mesh"] = "Teapot"; }),
       {"products.json", "product 2", "\"mesh\"", "Teapot"}},
      {"unknown colour",
       Edit("products.json", [](json& j) { j["products"][4]["mat_product"] = "mauve"; }),
       {"products.json", "product 4", "\"mat_product\"", "#RRGGBB"}},
      {"two products, one model",
       Edit("products.json", [](json& j) { j["products"][5]["obj"] = j["products"][3]["obj"]; }),
       {"products.json", "product 5", "\"obj\""}},
      {"no sounds",
       Edit("sounds.json", [](json& j) { j["sounds"] = json::array(); }),
       {"sounds.json", "\"sounds\"", "id 0"}},
      {"coin sound gone",
       Edit("sounds.json",
            [](json& j) {
              // Taken by reference, since erasing from a copy would leave the document unchanged.
              auto& list = j["sounds"];
              // The size is read again on each turn, so the loop stays in range after an entry is
              // erased.
              for (size_t i = 0; i < list.size(); ++i) {
                if (list[i]["id"] == 21) list.erase(i);
              }
            }),
       {"sounds.json", "\"sounds\"", "id 21"}},
      {"duplicate decoration ids",
       Edit("decorations.json", [](json& j) { j["rooms"][0]["items"][1]["id"] = 0; }),
       {"decorations.json", "room 0", "item 1", "\"id\""}},
      {"order chance 150",
       Edit("orders.json", [](json& j) { j["levels"][3]["percentProduct"][0] = 150; }),
       {"orders.json", "order level 4", "\"percentProduct\""}},
      {"no services section",
       Edit("settings.json", [](json& j) { j.erase("services"); }),
       {"settings.json", "\"services\""}},
      // Layout values the builders read, checked on every start.
      {"field of product 999",
       Edit("layout/fields.json", [](json& j) { Named(j["entries"], "CornField")["idProduct"] = 999; }),
       {"layout/fields.json", "CornField", "\"idProduct\""}},
      {"player speed -6",
       Edit("layout/player.json", [](json& j) { j["entries"][0]["speed"] = -6; }),
       {"layout/player.json", "Player", "\"speed\""}},
      {"10^9 animals",
       Edit("layout/pens.json", [](json& j) { Named(j["entries"], "CowPen")["animals"] = 1000000000; }),
       {"layout/pens.json", "CowPen", "\"animals\""}},
      {"machine without lines",
       Edit("layout/machines.json", [](json& j) { Named(j["entries"], "Machine_Popcorn")["lines"] = json::array(); }),
       {"layout/machines.json", "Machine_Popcorn", "\"lines\""}},
      {"machine name text 99999",
       Edit("layout/machines.json", [](json& j) { Named(j["entries"], "Machine_Juicer")["nameText"] = 99999; }),
       {"layout/machines.json", "Machine_Juicer", "\"nameText\""}},
      {"bakery without bread",
       Edit("layout/machines.json", [](json& j) { Named(j["entries"], "Machine_Bakery")["lines"].erase(0); }),
       {"layout/machines.json", "Machine_Bakery", "\"lines\"", "tutorial"}},
  };
}

class DamagedContentTest : public testing::Test {
 protected:
  // Only works out the paths. A test must call FreshCopy before it uses either of them.
  DamagedContentTest()
      : scratch(fs::temp_directory_path() / ("plumbrook-damaged-" + std::to_string(::getpid()))),
        folder(scratch / "data") {}
  ~DamagedContentTest() override { fs::remove_all(scratch); }

  // Empties the whole scratch folder, not just the data, so a save from the case before cannot be
  // taken for one of this case. The recursive option is needed for the layout folder inside;
  // without it only the files at the top would be copied.
  void FreshCopy() {
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    fs::copy(PLUMBROOK_DATA_DIR, folder, fs::copy_options::recursive);
  }

  // Must be declared before folder: members are initialized in the order of their declaration, and
  // folder is built from this path.
  fs::path scratch;
  fs::path folder;
};

// The counterpart of the damaged cases: since a plain copy is accepted, a refusal there comes from
// the damage and not from the copying or the --data option.
TEST_F(DamagedContentTest, ShippedContentPassesBothWays) {
  FreshCopy();
  const programrun::Result check = programrun::Run("--check-data --data " + folder.string());
  EXPECT_EQ(check.status, 0) << check.err;
  const programrun::Result boot =
      programrun::Run("--headless --seconds 1 --data " + folder.string() + " --save " + (scratch / "save.db").string());
  EXPECT_EQ(boot.status, 0) << boot.err;
  // Shows that a normal start does create the save it is given, which gives the checks for a
  // missing save their meaning.
  EXPECT_TRUE(fs::exists(scratch / "save.db"));
}

TEST_F(DamagedContentTest, EveryCaseExitsTwoNamingFileEntryAndField) {
  for (const DamagedCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    // Has to come before the damage, which would otherwise add to that of the case before.
    FreshCopy();
    c.damage(folder);
    const std::string save = (scratch / "save" / "save.db").string();
    const programrun::Result check = programrun::Run("--check-data --data " + folder.string());
    const programrun::Result boot =
        programrun::Run("--headless --seconds 1 --data " + folder.string() + " --save " + save);
    // Both runs are held to the same demands. The checks are EXPECTs, so one pass reports each
    // missing string of each case.
    for (const programrun::Result* run : {&check, &boot}) {
      EXPECT_EQ(run->status, 2) << run->err;
      EXPECT_EQ(run->err.rfind("plumbrook: bad content in ", 0), 0u) << run->err;
      for (const std::string& part : c.expected)
        EXPECT_NE(run->err.find(part), std::string::npos) << part << " in: " << run->err;
    }
    // A normal start refuses with the very message --check-data gives, before the save exists.
    EXPECT_EQ(boot.err, check.err);
    EXPECT_FALSE(fs::exists(save));
  }
}

}  // namespace

// A start remembers content that passed the trial build, keyed by the files' bytes: damage made
// afterwards, even one only the trial build finds, is still refused on the next start.
TEST_F(DamagedContentTest, ARememberedCheckNeverHidesLaterDamage) {
  FreshCopy();
  // A cache of its own starts out empty, so the count below sees stamps from this test alone and
  // the user's own cache is left as it is.
  const fs::path cache = scratch / "cache";
  const std::string env = "XDG_CACHE_HOME=" + cache.string();
  // Ends in a space so that each start can add its own save path. Three different saves are used
  // because the last check needs one that no earlier start has made.
  const std::string start = "--headless --seconds 1 --data " + folder.string() + " --save ";
  EXPECT_EQ(programrun::Run(start + (scratch / "a.db").string(), env).status, 0);
  // Counts by the start of the file name, adding 1 for each match. The folder must exist, or the
  // iterator throws, so this is called only after a first start has made it.
  auto stamps = [&] {
    int count = 0;
    for (const auto& file : fs::directory_iterator(cache / "plumbrook"))
      count += file.path().filename().string().rfind("content-checked-", 0) == 0;
    return count;
  };
  EXPECT_EQ(stamps(), 1) << "the passed check is remembered";
  EXPECT_EQ(programrun::Run(start + (scratch / "b.db").string(), env).status, 0) << "and a start with it works";

  // Edit returns a function, which is called at once on the copy. This is the damage of the "field
  // of product 999" case, now done after the good content was remembered.
  Edit("layout/fields.json", [](json& j) { Named(j["entries"], "CornField")["idProduct"] = 999; })(folder);
  const std::string save = (scratch / "c.db").string();
  // Uses the same cache as before, so the stamp of the good content is within reach when the
  // damaged content is read.
  const programrun::Result boot = programrun::Run(start + save, env);
  EXPECT_EQ(boot.status, 2) << boot.err;
  for (const char* part : {"layout/fields.json", "CornField", "\"idProduct\""})
    EXPECT_NE(boot.err.find(part), std::string::npos) << part << " in: " << boot.err;
  EXPECT_FALSE(fs::exists(save));
  // The key follows the files' bytes, so remembering the damaged content would have added a second
  // stamp. The count of 1 is the stamp from the first start.
  EXPECT_EQ(stamps(), 1) << "a failed check leaves no stamp";
}
