// The states of a customer's visit, from drawing its order to walking home.
#pragma once

#include <cstdint>

enum class StatusCustomer : int32_t {
  DistributionOder = 0,  // drawing its order
  Move = 1,              // walking to its waiting spot
  WaitOder = 2,          // at the spot: bubble shown, patience running
  Pay = 3,               // paying; passes at once to GoHome
  GoHome = 4,            // walking back to its spawn point
};
