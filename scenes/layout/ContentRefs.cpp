// Product references in layout entries, by name or by id.
#include "scenes/layout/ContentRefs.h"

namespace {

// Gives the names as one comma-separated list, for the message about an unknown name.
std::string ProductNames(const GameData& data) {
  std::string names;
  for (const ItemProduct& product : data.dataProduct.listProduct) {
    names += (names.empty() ? "" : ", ") + product.name;
  }
  return names;
}

}  // namespace

int ProductField(const LayoutEntry& entry, const std::string& field, const GameData& data, int fallback) {
  const int products = static_cast<int>(data.dataProduct.listProduct.size());
  if (entry.IsText(field)) {
    const std::string name = entry.String(field);
    const int id = data.FindProduct(name);
    if (id < 0) {
      entry.Problem(field, "\"" + name + "\" is not a product; use one of " + ProductNames(data));
      return fallback;
    }
    return id;
  }
  // A missing field also comes here, and Int records it. With no products the upper bound stays at
  // 0 instead of dropping to -1.
  return entry.Int(field, 0, std::max(0, products - 1), fallback);
}

int ProductFieldOrNone(const LayoutEntry& entry, const std::string& field, const GameData& data) {
  if (!entry.Has(field)) return -1;
  if (entry.IsText(field)) return data.FindProduct(entry.String(field));
  // The bounds are far wider than the id list, so an id such as 500 among 20 products becomes -1
  // below instead of a recorded problem.
  const int id = entry.Int(field, -1000000000, 1000000000, -1);
  return id >= 0 && id < static_cast<int>(data.dataProduct.listProduct.size()) ? id : -1;
}
