// The colour a product's effects take: its "#RRGGBB" material colour.
#pragma once

#include <cstdlib>
#include <string>

#include "platform/Math.h"

// fallback when the text is not of the form "#RRGGBB".
inline platform::Color ColourOf(const std::string& hex, platform::Color fallback) {
  if (hex.size() != 7 || hex[0] != '#') return fallback;
  char* end = nullptr;
  const unsigned long rgb = std::strtoul(hex.c_str() + 1, &end, 16);
  return end == hex.c_str() + 7 ? platform::Color::FromHex(static_cast<unsigned>(rgb)) : fallback;
}
