// What a farm layout needs to be playable, beyond the fields each builder reads.
#pragma once

#include <string>

#include "core/DataRecords.h"
#include "scenes/layout/Layout.h"

// Known kinds only; exactly one player and one main house; the facilities the tutorial sends the
// player to, with the products it asks for. Returns the first problem (file, entry, field), or "".
std::string CheckPlayableLayout(const LayoutDocument& layout, const GameData& data);
