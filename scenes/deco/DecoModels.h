// The furniture of the decoration house: one low-poly model template per catalogue item.
#pragma once

#include <string>
#include <vector>

#include "core/DataRecords.h"

namespace DecoModels {

// Registers every model as a template under its name (once per run).
void RegisterAll();
bool Has(const std::string& name);
std::vector<std::string> Names();
// The first catalogue item whose model the house cannot build, as a message naming file, entry
// and field; empty when every item has one.
std::string CheckCatalogue(const GameData& data);

}  // namespace DecoModels
