// The small 3D models of products that lie in pens and wait on machines.
#pragma once

#include "core/DataRecords.h"
#include "platform/Template.h"

// Each product names its model template (`obj`). The template is registered the first time a
// product asks for it, built from the product's mesh and colour, so the object pool always
// finds the same template for the same product.
class ProductModel {
 public:
  static const platform::Template& TemplateOf(const ItemProduct& product);
};
