// The pictures of a content folder, as the window draws them: the icons table, and for a
// product whose icon the table lacks, a picture drawn from the product's own shape and colour.
#pragma once

#include <string>

#include "core/DataRecords.h"
#include "platform/ui/SpritePictures.h"

namespace ContentPictures {

// The picture of a product that names no icon of the table: its model's shape in its colour,
// with the first letter of its name.
platform::SpritePicture FromProduct(const ItemProduct& product);

// Every icon of the table under its name, then each product's fallback under the icon it names.
void AddAll(const GameData& data, platform::SpritePictures& pictures);

}  // namespace ContentPictures
