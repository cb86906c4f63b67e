// The ad unit ids a direct-network unit is configured with.
#pragma once

#include <string>

// Set by the scene builder from the service settings. The iOS id is kept with the others and
// never used: the game runs its Android units.
struct AdUnitIds {
  bool isTest = false;  // use the network's test unit instead of the production one
  std::string test;
  std::string android;
  std::string ios;

  const std::string& Chosen() const { return isTest ? test : android; }
};
