// The layout rules that span entries: kinds, the single player and house, the tutorial's places.
#include "scenes/layout/LayoutRules.h"

#include <algorithm>
#include <map>
#include <vector>

#include "scenes/farm/TutorialPlaces.h"
#include "scenes/layout/ContentRefs.h"

namespace {

// Every kind a farm builder makes; anything else would be left out of the farm without a word.
const std::vector<std::string> kKinds = {"Player",   "CropField",    "FruitTree",    "AnimalPen",
                                         "Machine",  "MainHouse",    "StorageHouse", "OderHouse",
                                         "MapChest", "CustomerSpot", "CustomerSpawn"};

// Kinds the farm has exactly one of: the camera follows the one player, missions end at the house.
const std::pair<const char*, const char*> kSingles[] = {{"Player", "player"}, {"MainHouse", "main house"}};

std::string KindList() {
  std::string list;
  for (const std::string& kind : kKinds) list += (list.empty() ? "" : ", ") + kind;
  return list;
}

// An id outside the list, such as the -1 for a field that names no product, gives just "product
// -1", so messages can be built without checking first.
std::string ProductName(const GameData& data, int id) {
  const auto& products = data.dataProduct.listProduct;
  if (id < 0 || id >= static_cast<int>(products.size())) return "product " + std::to_string(id);
  return "product " + std::to_string(id) + " (\"" + products[static_cast<size_t>(id)].name + "\")";
}

// Words a problem as LayoutEntry::Problem does, but returns it instead of recording it.
std::string At(const LayoutEntry& entry, const std::string& field, const std::string& problem) {
  return entry.label() + ": field \"" + field + "\": " + problem;
}

}  // namespace

// Returns the first broken rule, or "" when the layout can be played. The order matters: kinds
// come first, then the single objects, then the tutorial's named places, and last the products,
// which look up entries by name.
std::string CheckPlayableLayout(const LayoutDocument& layout, const GameData& data) {
  // Both maps point into this vector, so it must stay alive and unchanged until the function
  // returns.
  const std::vector<LayoutEntry> entries = layout.AllEntries();
  std::map<std::string, const LayoutEntry*> byName;
  std::map<std::string, std::vector<const LayoutEntry*>> byKind;
  for (const LayoutEntry& entry : entries) {
    const std::string kind = entry.kind();
    if (std::find(kKinds.begin(), kKinds.end(), kind) == kKinds.end()) {
      return At(entry, "kind", "\"" + kind + "\" is not a kind of farm object; use one of " + KindList());
    }
    byKind[kind].push_back(&entry);
    byName.emplace(entry.name(), &entry);
  }
  for (const auto& [kind, words] : kSingles) {
    // The lookup adds an empty list for a kind that no entry has, so a missing player arrives here
    // as found.empty().
    const auto& found = byKind[kind];
    if (found.empty()) {
      return std::string("layout: no entry of kind \"") + kind + "\": the farm needs exactly one " + words;
    }
    if (found.size() > 1) {
      // The second entry in file order is blamed, and the message names the first so both can be
      // found.
      return At(*found[1], "kind",
                std::string("a second ") + kind + "; the farm has exactly one " + words + " (the first is " +
                    found[0]->label() + ")");
    }
  }
  for (const TutorialPlaces::Place& place : TutorialPlaces::kByMission) {
    const auto it = byName.find(place.object);
    if (it == byName.end()) {
      return std::string("layout: no entry named \"") + place.object +
             "\": the tutorial sends the player there (kind " + place.kind + ")";
    }
    // A name alone is not enough: an entry called "HenHouse" must also have the kind the tutorial
    // expects.
    if (it->second->kind() != place.kind) {
      return At(*it->second, "kind",
                std::string("the tutorial uses \"") + place.object + "\" as a " + place.kind + ", not a " +
                    it->second->kind());
    }
  }
  // The first missions seed and harvest the tutorial field, feed its crop to the hens and bake it.
  const LayoutEntry& field = *byName.at("WheatField");
  // An absent product gives -1, which fails the test below, so this field must name its crop.
  const int crop = ProductFieldOrNone(field, "idProduct", data);
  if (crop != TutorialPlaces::kWheat) {
    return At(field, "idProduct",
              "the tutorial field must grow " + ProductName(data, TutorialPlaces::kWheat) +
                  ", which the first missions ask for, not " + ProductName(data, crop));
  }
  const LayoutEntry& hens = *byName.at("HenHouse");
  // The hens may leave out idFood and idProduct; only a value that is present and different is
  // refused.
  if (hens.Has("idFood") && ProductFieldOrNone(hens, "idFood", data) != TutorialPlaces::kWheat) {
    return At(hens, "idFood",
              "the tutorial's hens eat what its field grows, " + ProductName(data, TutorialPlaces::kWheat));
  }
  if (hens.Has("idProduct") && ProductFieldOrNone(hens, "idProduct", data) != TutorialPlaces::kEgg) {
    return At(
        hens, "idProduct",
        "the tutorial's hens lay " + ProductName(data, TutorialPlaces::kEgg) + ", which its first customer asks for");
  }
  const LayoutEntry& bakery = *byName.at("Machine_Bakery");
  bool bakesBread = false;
  // One bread line is enough, and the others may make anything. An absent list gives no children
  // and so ends in the message below.
  for (const LayoutEntry& line : bakery.Children("lines")) {
    if (ProductFieldOrNone(line, "idProduct", data) == TutorialPlaces::kBread) {
      bakesBread = true;
    }
  }
  if (!bakesBread) {
    return At(bakery, "lines",
              "needs a line making " + ProductName(data, TutorialPlaces::kBread) + ", which the tutorial bakes");
  }
  // The readers used above may have recorded problems of their own, which come out here once the
  // rules have passed.
  return layout.FirstProblem();
}
