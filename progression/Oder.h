// An order: its product lines and what it pays. Orders live in memory only.
#pragma once

#include <string>
#include <vector>

#include "progression/ItemOderNeed.h"

struct Oder {
  // "oder " and the slot number; kept when the order is regenerated. Not shown.
  std::string nameOder;
  // In the order they were drawn.
  std::vector<ItemOderNeed> ProductNeed;
  // Always a whole number.
  float exp = 0;
  float gold = 0;
};
