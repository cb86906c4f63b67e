// One product line of an order: which product and how many of it.
#pragma once

struct ItemOderNeed {
  // Index of the product in the product catalogue.
  int idProduct = 0;
  // Set to 0 when the line is created; the board does not use it.
  int countCurrent = 0;
  // At least 1 for generated lines.
  int countNeed = 0;
};
