// Machines from the layout: a workshop box with its roof and top piece, the product lines, a
// counter where finished units wait, a production ring and the glowing circle that opens the panel.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "farm/MachineController.h"
#include "farm/MachineWorking.h"
#include "platform/Animator.h"
#include "platform/Look.h"
#include "platform/WorldLabel.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "presentation/anim/CircleArea.h"
#include "scenes/farm/FarmBuild.h"
#include "scenes/farm/FarmShapes.h"
#include "scenes/layout/ContentRefs.h"

using platform::Color;
using platform::GameObject;
using platform::ShapeKind;
using platform::Vector3;

namespace {

// As many rows as the machine panel has, and ingredient slots per row.
constexpr int kMaxLines = 5;
constexpr int kMaxMaterials = 4;

using FarmShapes::Part;

// Reads one colour of a look entry. A field that is not given quietly takes the fallback, while
// one of the wrong form takes it too but is also reported against the entry. "#D9534F" passes with
// its 7 characters, and the digits after the '#' are read as base 16, giving 0xD9534F.
Color Hex(const LayoutEntry& look, const std::string& field, unsigned fallback) {
  if (!look.Has(field)) return Color::FromHex(fallback);
  const std::string text = look.String(field);
  if (text.size() != 7 || text[0] != '#') {
    look.Problem(field, "must be a colour \"#RRGGBB\"");
    return Color::FromHex(fallback);
  }
  return Color::FromHex(static_cast<unsigned>(std::strtoul(text.c_str() + 1, nullptr, 16)));
}

// Turns the entry's "lines" into the controller's records, in layout order. That order matters:
// BuildMachines makes one counter place per line and pairs them by index. The two count checks
// only report; neither trims the list.
std::vector<ListProduce> ReadLines(const LayoutEntry& entry, const GameData& data) {
  std::vector<ListProduce> lines;
  const std::vector<LayoutEntry> rows = entry.Children("lines");
  if (rows.empty() || static_cast<int>(rows.size()) > kMaxLines) {
    entry.Problem("lines", "must list 1 to " + std::to_string(kMaxLines) + " product lines");
  }
  for (const LayoutEntry& row : rows) {
    ListProduce line;
    line.idProduct = ProductField(row, "idProduct", data);
    const std::vector<LayoutEntry> materials = row.Children("materials");
    if (materials.empty() || static_cast<int>(materials.size()) > kMaxMaterials) {
      row.Problem("materials", "must list 1 to " + std::to_string(kMaxMaterials) + " ingredients");
    }
    for (const LayoutEntry& material : materials) {
      ItemMaterial ingredient;
      ingredient.id = ProductField(material, "id", data);
      ingredient.totalNeed = material.Int("totalNeed", 1, 99, 1);
      line.itemMaterials.push_back(ingredient);
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

// Joins the top names for the error text, with a comma before each name but the first. An empty
// table gives an empty string.
std::string TopNames(const GameData& data) {
  std::string names;
  for (const MachineTop& top : data.machineTops) names += (names.empty() ? "" : ", ") + top.name;
  return names;
}

}  // namespace

// Each machine is built in one pass: its entry is read first, then the visible parts, trigger and
// timer are made, and the controller comes last because it takes handles to all of these. Parts
// are placed relative to the machine, while obstacles have its position added, so moving a part
// that blocks the way means changing both.
void BuildMachines(FarmBuildContext& context) {
  for (const LayoutEntry& entry : context.layout.Entries("Machine")) {
    const std::string name = entry.String("name");
    const Vector3 position = entry.Position();
    // The machine panel shows this text as the machine's name.
    const int texts = static_cast<int>(context.data.language.data.size());
    // With an empty language table the upper bound would be -1, so it is held at 0. With 40 texts
    // the range is 0 to 39.
    const int nameText = entry.Int("nameText", 0, std::max(0, texts - 1), 0);
    const int expProduct = ProductField(entry, "idProduct", context.data);
    std::vector<ListProduce> lines = ReadLines(entry, context.data);
    const LayoutEntry look = entry.Child("look");
    const Color body = entry.Has("look") ? Hex(look, "body", 0xF2D8A7) : Color::FromHex(0xF2D8A7);
    const Color roof = entry.Has("look") ? Hex(look, "roof", 0xD9534F) : Color::FromHex(0xD9534F);
    // The roof piece, from looks.json; without one a machine has the first of them.
    const std::string topName = entry.Has("look") && look.Has("top") ? look.String("top") : "";
    // The result is null in two cases: no name was given and the table is empty, or the name is
    // unknown. Only the second is reported below.
    const MachineTop* found = topName.empty()
                                  ? (context.data.machineTops.empty() ? nullptr : &context.data.machineTops.front())
                                  : context.data.FindMachineTop(topName);
    if (!found && !topName.empty()) {
      look.Problem("top", "\"" + topName + "\" is not a machine top; use one of " + TopNames(context.data));
    }
    // Static, because the reference below may be bound to it and must not outlive what it refers
    // to.
    static const MachineTop kNoTop;
    const MachineTop& top = found ? *found : kNoTop;

    GameObject* machine = GameObject::Create(name, context.root);
    machine->transform().localPosition = position;

    // The workshop faces the camera (-z): door, windows and the counter are on that side.
    const Vector3 bodySize{4, 2.6f, 3.2f};
    // Parts are placed by their centre, so half the height (1.3) makes the body stand from 0 to
    // 2.6.
    GameObject* house = Part("Body", machine, ShapeKind::Box, body, {0, bodySize.y * 0.5f, 0}, bodySize, true);
    house->AddComponent<platform::BoxCollider>();
    context.obstacles.push_back({position + Vector3(0, bodySize.y * 0.5f, 0), bodySize, 0});
    // The roof throws no shadow: the body's is enough.
    GameObject* roofPart =
        Part("Roof", machine, ShapeKind::Cone, roof, {0, bodySize.y + 0.7f, 0}, {6.0f, 1.4f, 5.0f}, false, {0, 45, 0});
    roofPart->GetComponent<platform::Look>()->segments = 4;
    // The front wall is at z = -3.2 / 2 = -1.6. Door, windows and sign are centred slightly beyond
    // it so that their faces stand out from the wall; a deeper body needs these numbers moved as
    // well.
    Part("Door", machine, ShapeKind::Box, 0x8B5A2B, {0, 0.8f, -1.61f}, {1.0f, 1.6f, 0.05f}, true);
    for (float x : {-1.35f, 1.35f}) {
      Part("Window", machine, ShapeKind::Box, 0xBFE6FF, {x, 1.55f, -1.61f}, {0.7f, 0.6f, 0.05f}, true);
    }
    Part("Sign", machine, ShapeKind::RoundedBox, roof, {0, 2.25f, -1.64f}, {1.6f, 0.4f, 0.06f}, true);
    // Must come before the searches for "Wheel" and "Tank" below, which can find those pieces only
    // once the top's parts exist.
    FarmShapes::Parts(machine, top.parts, roof);

    auto* animator = machine->AddComponent<platform::Animator>();
    GameObject* smoke = GameObject::Create("Working", machine);
    const Vector3 smokeBase(top.smoke[0], top.smoke[1], top.smoke[2]);
    // Puffs rise from the top while the machine works, drift and fade.
    GameObject* puffs = GameObject::Create("Smoke", smoke);
    puffs->transform().localPosition = smokeBase;
    auto* particles = puffs->AddComponent<platform::ParticleSystem>();
    particles->rateOverTime = top.smokeRate;
    particles->startLifetime = platform::ParticleValue(1.8f, 2.4f);
    particles->startSpeed = platform::ParticleValue(0.9f, 1.3f);
    particles->startSize = platform::ParticleValue(0.55f, 0.9f);
    particles->startColor = Color(1, 1, 1, 0.85f);
    // A negative factor turns gravity into a slight lift.
    particles->gravityModifier = -0.02f;
    particles->simulationSpace = platform::ParticleSpace::World;
    particles->shape.kind = platform::ParticleShape::Cone;
    particles->shape.angle = 14;
    particles->shape.radius = 0.15f;
    // Puffs live at most 2.4 seconds, so a smokeRate up to about 6.6 a second fits under this cap.
    particles->maxParticles = 16;
    particles->sprite = "smoke";
    auto* working = smoke->AddComponent<MachineWorking>();
    // Both moving pieces are optional: a top without a part of that name leaves the handle unset.
    if (GameObject* wheel = machine->FindChild("Wheel")) {
      working->wheel = platform::Handle<platform::Transform>(&wheel->transform());
    }
    if (GameObject* tank = machine->FindChild("Tank")) {
      working->bounce = platform::Handle<platform::Transform>(&tank->transform());
    }
    // The puffs and MachineWorking both hang on this object, so the controller can switch them
    // together through objFx. It starts switched off.
    smoke->SetActive(false);

    // Finished units wait on a counter in front, one place per line.
    const int count = static_cast<int>(lines.size());
    // Each line takes 1.1, plus 0.3 for the edges: three lines give 3.6. Counting at least one
    // keeps a machine without lines from getting a mere sliver.
    const float counterWidth = 1.1f * static_cast<float>(std::max(count, 1)) + 0.3f;
    Part("Counter", machine, ShapeKind::Box, 0xC68642, {0, 0.3f, -2.3f}, {counterWidth, 0.6f, 0.9f}, false);
    context.obstacles.push_back({position + Vector3(0, 0.3f, -2.3f), {counterWidth, 0.6f, 0.9f}, 0});
    std::vector<platform::Handle<platform::Transform>> places;
    for (int i = 0; i < count; ++i) {
      GameObject* place = GameObject::Create("Place " + std::to_string(i), machine);
      // Centres the row on the counter: three places stand at x = -1.1, 0 and 1.1. The height 0.6
      // is the counter's top.
      place->transform().localPosition = {1.1f * (static_cast<float>(i) - 0.5f * static_cast<float>(count - 1)), 0.6f,
                                          -2.3f};
      places.emplace_back(&place->transform());
    }

    GameObject* glow = Part("Zone", machine, ShapeKind::Ring, 0xFFF3A6, {0, 0.03f, -3.7f}, {2.4f, 1, 2.4f}, false);
    auto* glowLook = glow->GetComponent<platform::Look>();
    glowLook->innerRadius = 0.38f;
    glowLook->opacity = 0.8f;

    // The trigger spans z from -5.2 to 2.8, which takes in the whole ring on the ground (-4.9 to
    // -2.5). It sits on the machine itself, beside CircleArea and MachineController.
    auto* zone = machine->AddComponent<platform::BoxCollider>();
    zone->isTrigger = true;
    zone->size = {6.5f, 3, 8};
    zone->center = {0, 1.5f, -1.2f};
    // The ring lights up while the farmer stands at the machine.
    GameObject* light = Part("Glow", glow, ShapeKind::Ring, 0xFFFFFF, {0, 0.01f, 0}, {1, 1, 1}, false);
    // As a child of the ring it inherits the 2.4 scale, so a scale of 1 covers it exactly. It lies
    // 0.01 higher so the two flat faces don't coincide, and starts fully transparent.
    auto* lightLook = light->GetComponent<platform::Look>();
    lightLook->innerRadius = 0.38f;
    lightLook->opacity = 0;
    machine->AddComponent<CircleArea>()->objCircle = platform::Handle<platform::Look>(lightLook);

    GameObject* timer = GameObject::Create("Timer", machine);
    auto* ring = timer->AddComponent<platform::WorldLabel>();
    ring->offset = {0, 5.2f, 0};
    ring->ringFill = 0;
    ring->fontSize = 30;
    timer->SetActive(false);

    auto* controller = machine->AddComponent<MachineController>();
    controller->IdNameMachine = nameText;
    controller->idProduct = expProduct;
    // The lines are moved away here, so whatever depends on them, such as count, has to be worked
    // out earlier.
    controller->listProduce = std::move(lines);
    controller->anim = platform::Handle<platform::Animator>(animator);
    controller->objFx = platform::Handle<GameObject>(smoke);
    controller->objTimer = platform::Handle<GameObject>(timer);
    controller->imgTime = platform::Handle<platform::WorldLabel>(ring);
    controller->listPosProduct = std::move(places);
    controller->collider = platform::Handle<platform::Collider>(zone);

    // CheckPlacements and the mission targets find the machine by this name. A second object
    // remembered under the same name would replace it.
    context.Remember(name, machine);
    BuildUnlockPlot(context, entry, machine, 1);
  }
}
