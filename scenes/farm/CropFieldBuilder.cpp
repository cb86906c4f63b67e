// Crop fields from the layout: soil plots with sprout and ripe looks, the field's zone, its ground
// ring, sign and growth ring, and the lock in front of fields that must be bought.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/PlayerPrefSave.h"
#include "farm/CropSway.h"
#include "farm/FieldController.h"
#include "farm/ItemOnField.h"
#include "farm/ProductModel.h"
#include "farm/TreeGrowUp.h"
#include "platform/Look.h"
#include "platform/WorldLabel.h"
#include "platform/physics/BoxCollider.h"
#include "scenes/farm/FarmBuild.h"
#include "scenes/farm/FarmShapes.h"
#include "scenes/layout/ContentRefs.h"

using platform::Color;
using platform::GameObject;
using platform::Look;
using platform::ShapeKind;
using platform::Vector3;

namespace {

// Builds each "CropField" entry of the layout as a field object with its plots as children. The
// plot positions are measured first, because the bed, ring, sign, timer and zone all take their
// place and size from those bounds. BuildPlot then makes each plot and returns its ItemOnField,
// which joins the FieldController's list. Plots and field are remembered in the context by name.
// Only when everything is in place is the lock built, and the field switched off if it is not yet
// bought.
constexpr float kPlotSize = 1.7f;
constexpr unsigned kSoil = 0x8B5A2B;
constexpr unsigned kBed = 0x6E4520;
constexpr unsigned kSprout = 0x6CC04A;
constexpr unsigned kStalk = 0x9BBF3A;
constexpr unsigned kWood = 0xC68642;

using FarmShapes::Part;

// The plants' heads and the sign both take their shape and colour from these two helpers, so the
// sign matches the crop.
ShapeKind CropShape(const ItemProduct& product) { return ProductModel::ShapeOf(product, ShapeKind::Cylinder); }
Color CropColor(const ItemProduct& product) { return ProductModel::ColourOf(product, Color::FromHex(0xE8C547)); }

// Sprouts and grown plants share these spots, so a crop stands where its sprout stood. They lie
// well inside the soil, which reaches 0.85 from the plot's centre.
const Vector3 kSpots[4] = {{-0.4f, 0, -0.4f}, {0.4f, 0, -0.4f}, {-0.4f, 0, 0.4f}, {0.4f, 0, 0.4f}};

// The field's isTut is only the default; a plot entry may set its own.
ItemOnField* BuildPlot(const LayoutEntry& entry, GameObject* field, const ItemProduct& product, bool fieldIsTut) {
  GameObject* plot = GameObject::Create(entry.name(), field);
  plot->transform().localPosition = entry.Position();
  Part("Soil", plot, ShapeKind::RoundedBox, kSoil, {0, 0.11f, 0}, {kPlotSize, 0.22f, kPlotSize}, false)
      ->GetComponent<Look>()
      ->cornerRadius = 0.15f;

  // Look 0: young green sprouts. Look 1: the grown crop in the product's colour.
  GameObject* sprout = GameObject::Create("Sprout", plot);
  // 0.22 is the top of the soil block, so both looks measure their heights from the surface.
  sprout->transform().localPosition = {0, 0.22f, 0};
  for (const Vector3& spot : kSpots) {
    Part("Leaf", sprout, ShapeKind::Cone, kSprout, spot + Vector3(0, 0.16f, 0), {0.22f, 0.32f, 0.22f}, true);
  }
  GameObject* crop = GameObject::Create("Crop", plot);
  crop->transform().localPosition = {0, 0.22f, 0};
  const ShapeKind head = CropShape(product);
  const Color ripe = CropColor(product);
  std::vector<platform::Handle<platform::Transform>> plants;
  for (const Vector3& spot : kSpots) {
    // Each plant stands on its root, so it sways from the ground up.
    GameObject* plant = GameObject::Create("Plant", crop);
    plant->transform().localPosition = spot;
    Part("Stalk", plant, ShapeKind::Cylinder, kStalk, {0, 0.3f, 0}, {0.07f, 0.6f, 0.07f}, true);
    // Centred just above the stalk's end at 0.6, so the head covers the tip without a gap.
    Part("Head", plant, head, ripe, {0, 0.68f, 0}, {0.3f, 0.42f, 0.3f}, true);
    plants.emplace_back(&plant->transform());
  }
  // With both looks off, a new plot shows bare soil.
  sprout->SetActive(false);
  crop->SetActive(false);

  auto* zone = plot->AddComponent<platform::BoxCollider>();
  zone->isTrigger = true;
  zone->size = {kPlotSize, 2, kPlotSize};
  zone->center = {0, 1, 0};

  auto* item = plot->AddComponent<ItemOnField>();
  // The order matters: the position in this list is the look's number, sprout first and crop
  // second.
  item->objStatus = {platform::Handle<GameObject>(sprout), platform::Handle<GameObject>(crop)};
  item->isTut = entry.Bool("isTut", fieldIsTut);
  auto* sway = plot->AddComponent<CropSway>();
  sway->plot = item;
  sway->sprout = platform::Handle<platform::Transform>(&sprout->transform());
  // The list is handed over here, so plants must not be used after this line.
  sway->plants = std::move(plants);
  return item;
}

void BuildCropField(FarmBuildContext& context, const LayoutEntry& entry) {
  const auto& products = context.data.dataProduct.listProduct;
  const int idProduct = ProductField(entry, "idProduct", context.data);
  const std::vector<LayoutEntry> plots = entry.Children("plots");
  // A field without plots is reported but still built; its bounds stay at zero, which leaves a bed
  // for one plot around the origin.
  if (plots.empty()) entry.Problem("plots", "a crop field needs at least one plot");
  // Without products there is nothing for idProduct to point at, so this must stand before the
  // lookup below. The entry's fields above have been read by then.
  if (products.empty()) return;
  const ItemProduct& product = products[static_cast<size_t>(idProduct)];
  const bool isTut = entry.Bool("isTut", false);

  GameObject* field = GameObject::Create(entry.name(), context.root);
  field->transform().localPosition = entry.Position();

  // The zone and the looks cover the plots with a margin.
  float minX = 0, maxX = 0, minZ = 0, maxZ = 0;
  bool first = true;
  for (const LayoutEntry& plot : plots) {
    const Vector3 at = plot.Position();
    // The first plot sets the bounds outright. Starting from zero would stretch them to the
    // field's origin: plots at x 2 and 4 must give 2 to 4, not 0 to 4.
    minX = first ? at.x : std::min(minX, at.x);
    maxX = first ? at.x : std::max(maxX, at.x);
    minZ = first ? at.z : std::min(minZ, at.z);
    maxZ = first ? at.z : std::max(maxZ, at.z);
    first = false;
  }
  const Vector3 middle((minX + maxX) * 0.5f, 0, (minZ + maxZ) * 0.5f);
  // Positions are plot centres, so half a plot is added at either end. Plots at x 2 and 4 give a
  // width of 3.7 around a middle of 3.
  const float width = maxX - minX + kPlotSize;
  const float depth = maxZ - minZ + kPlotSize;

  Part("Bed", field, ShapeKind::Box, kBed, middle + Vector3(0, 0.03f, 0), {width + 0.4f, 0.06f, depth + 0.4f}, false);
  // Lies lower than the bed's top and reaches 1.1 past the plots on each side, so it shows as a
  // border around the bed.
  GameObject* ring = Part("GroundRing", field, ShapeKind::Ring, 0xFFF6E3, middle + Vector3(0, 0.02f, 0),
                          {width + 2.2f, 1, depth + 2.2f}, false);
  ring->GetComponent<Look>()->innerRadius = 0.45f;
  ring->GetComponent<Look>()->opacity = 0.55f;

  // A little sign at the corner with the crop on it.
  const Vector3 corner(minX - kPlotSize * 0.5f - 0.6f, 0, maxZ + kPlotSize * 0.5f + 0.2f);
  Part("SignPost", field, ShapeKind::Cylinder, kWood, corner + Vector3(0, 0.6f, 0), {0.12f, 1.2f, 0.12f}, true);
  Part("SignBoard", field, ShapeKind::RoundedBox, kWood, corner + Vector3(0, 1.15f, 0), {0.8f, 0.5f, 0.08f}, true);
  // Moved 0.07 towards -z, the camera's side, so the crop rests on the front of the board instead
  // of inside it.
  Part("SignCrop", field, CropShape(product), CropColor(product), corner + Vector3(0, 1.15f, -0.07f),
       {0.3f, 0.3f, 0.06f}, false);

  GameObject* timer = GameObject::Create("Timer", field);
  // Over the middle of the plots, which need not be the field's origin.
  timer->transform().localPosition = middle;
  auto* label = timer->AddComponent<platform::WorldLabel>();
  label->offset = {0, 2.2f, 0};
  label->ringFill = 0;
  label->fontSize = 30;
  timer->SetActive(false);

  auto* zone = field->AddComponent<platform::BoxCollider>();
  zone->isTrigger = true;
  // Reaches 0.6 past the soil on each side and so encloses the plots' own trigger zones.
  zone->size = {width + 1.2f, 3, depth + 1.2f};
  zone->center = middle + Vector3(0, 1.5f, 0);

  auto* controller = field->AddComponent<FieldController>();
  controller->idProduct = idProduct;
  controller->isTut = isTut;
  controller->objTimer = platform::Handle<GameObject>(timer);
  controller->imgTime = platform::Handle<platform::WorldLabel>(label);
  for (const LayoutEntry& plot : plots) {
    ItemOnField* item = BuildPlot(plot, field, product, isTut);
    // The list keeps the order of the plots in the layout.
    controller->ListItemOnField.emplace_back(item);
    context.Remember(plot.name(), item->gameObject());
  }
  // A bought field pops in.
  field->AddComponent<TreeGrowUp>(true);
  context.Remember(entry.name(), field);

  // A locked field waits, without loading or counting down, until its plot is bought.
  if (GameObject* lock = BuildUnlockPlot(context, entry, field, 0)) {
    // The lock's name is the key for the saved purchase, so a renamed lock would be looked up as
    // another item. Switching off comes last, once the whole field is built.
    if (!PlayerPrefSave::CheckUnlockItem(lock->name)) field->SetActive(false);
  }
}

}  // namespace

void BuildCropFields(FarmBuildContext& context) {
  // Entries do not depend on each other: one that returns early does not stop the next.
  for (const LayoutEntry& entry : context.layout.Entries("CropField")) BuildCropField(context, entry);
}
