// The small 3D models of products that lie in pens and wait on machines.
#pragma once

#include "core/DataRecords.h"
#include "platform/Look.h"
#include "platform/Template.h"

// Each product names its model template (`obj`). The template is registered the first time a
// product asks for it, built from the product's mesh and colour, so the object pool always
// finds the same template for the same product.
class ProductModel {
 public:
  static const platform::Template& TemplateOf(const ItemProduct& product);
  // The product's shape (`mesh`, a shape name) and colour (`mat_product`, "#RRGGBB"), or the
  // fallback when the table's text is not one.
  static platform::ShapeKind ShapeOf(const ItemProduct& product, platform::ShapeKind fallback);
  static platform::Color ColourOf(const ItemProduct& product, platform::Color fallback);
};
