// The facilities the tutorial's missions send the player to, by mission id.
#pragma once

namespace TutorialPlaces {

struct Place {
  const char* object;  // the layout entry's name
  const char* kind;    // the kind that entry must have
  // The tracker raises the arrow 5 to 15 units over its anchor; the anchor sits that much lower
  // than the point just over the roof where the arrow should float, so the camera keeps it in view.
  float anchorHeight;
};

// Seed, harvest, feed, collect eggs, bake, collect bread, deliver, serve, visit.
constexpr Place kByMission[] = {
    {"WheatField", "CropField", -3.0f}, {"WheatField", "CropField", -3.0f},       {"HenHouse", "AnimalPen", -3.5f},
    {"HenHouse", "AnimalPen", -3.5f},   {"Machine_Bakery", "Machine", -9.5f},     {"Machine_Bakery", "Machine", -9.5f},
    {"OderHouse", "OderHouse", -8.5f},  {"CustomerSpot1", "CustomerSpot", -7.0f}, {"MainHouse", "MainHouse", -7.0f},
};

// What the tutorial's facilities must make: the field grows wheat, which the hens eat and the
// bakery bakes; the first customer asks for eggs, the first bake is bread.
constexpr int kWheat = 0;
constexpr int kEgg = 8;
constexpr int kBread = 10;

}  // namespace TutorialPlaces
