// Layout fields that name content: a product by its name ("Wheat") or by its id (0).
#pragma once

#include <string>

#include "core/DataRecords.h"
#include "scenes/layout/Layout.h"

// The product the field names. A name must be a product's "name" in products.json; an id must be
// one of the products. On a problem it is recorded on the entry and fallback is returned.
int ProductField(const LayoutEntry& entry, const std::string& field, const GameData& data, int fallback = 0);

// The same for a field that may be absent or wrong without a problem being recorded (rules that
// look at other entries' fields): -1 when it names no product.
int ProductFieldOrNone(const LayoutEntry& entry, const std::string& field, const GameData& data);
