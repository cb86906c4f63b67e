// The action kinds of the action panel and the payload facilities post to show a button.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

enum class AllActionPlayer : int32_t {
  None = 0,
  Seed = 1,
  Water = 2,
  Harvest = 3,
  HarvestAds = 4,
  AnimalEat = 5,
  AnimalHarvest = 6,
  ReduceTimeAnimalGem = 7,
  ReduceTimeAnimalAds = 8,
  HarvestTree = 9,
  ReduceTimeFruitGem = 10,
  ReduceTimeFruitAds = 11,
};

// Payload of OnShowUIAction, made fresh by the poster for every post.
struct MessageUIAction {
  bool isShow = false;
  bool isShowOne = false;
  AllActionPlayer actionPlayer = AllActionPlayer::None;
  std::function<void()> action;
  std::string icon;  // sprite id drawn on the button, for the kinds that show one
  int idProduct = 0;
  int count = 0;
};
