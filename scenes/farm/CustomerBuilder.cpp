// The customer spawner with its spawn points and waiting spots, and the pooled customer: a
// low-poly townsperson with a speech bubble.
#include "core/DataRecords.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Look.h"
#include "platform/Random.h"
#include "platform/Template.h"
#include "platform/WorldLabel.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "progression/CustomerController.h"
#include "progression/CustomerManager.h"
#include "scenes/farm/FarmBuild.h"
#include "scenes/farm/FarmShapes.h"

using platform::Color;
using platform::GameObject;
using platform::Handle;
using platform::Look;
using platform::ShapeKind;
using platform::Vector3;

namespace {

constexpr int kBubbleLines = 3;
constexpr unsigned kShirts[] = {0xE76F51, 0x2A9D8F, 0xE9C46A, 0x3E7CB1, 0x9B5DE5, 0xF15BB5, 0x6A994E, 0xF4A261};
constexpr unsigned kSkins[] = {0xF6D7B0, 0xE8B98A, 0xC68642, 0x8D5524, 0xFFE0BD};
constexpr unsigned kHair[] = {0x3B2A1A, 0x6B4423, 0xE3C98F, 0x1C1C1C, 0xB5651D, 0xA0A0A0};

template <size_t N>
Color Pick(const unsigned (&palette)[N]) {
  return Color::FromHex(palette[platform::Random::Range(0, static_cast<int>(N))]);
}

using FarmShapes::Part;

platform::WorldLabel* Label(GameObject* object, Color bubble, float fontSize) {
  auto* label = object->AddComponent<platform::WorldLabel>();
  label->offset = {0, 0, 0};
  label->fontSize = fontSize;
  label->bubbleColor = bubble;
  return label;
}

// The bubble over the head: one line per product (its picture and stock/need), and the mark
// that says the storage holds the whole order (the same pictures with the amounts and a tick).
void BuildBubble(GameObject* customer, CustomerController* controller) {
  GameObject* list = GameObject::Create("ListMaterial", customer);
  list->transform().localPosition = {0, 2.6f, 0};
  GameObject* complete = GameObject::Create("NotiComplete", customer);
  complete->transform().localPosition = {0, 2.6f, 0};
  for (int i = 0; i < kBubbleLines; ++i) {
    for (GameObject* bubble : {list, complete}) {
      GameObject* line = GameObject::Create("Line", bubble);
      line->transform().localPosition = {0, i * 0.8f, 0};
      // Child 0 holds the product's place; the label of child 1 draws its picture and the count.
      GameObject::Create("Icon", line);
      GameObject* text = GameObject::Create("Text", line);
      const bool done = bubble == complete;
      platform::WorldLabel* label =
          Label(text, done ? Color::FromHex(0x5CB85C, 0.95f) : Color::FromHex(0xFFF6E3, 0.95f), 40);
      label->iconSize = 56;
      label->outline = done;
      if (done) label->color = Color(1, 1, 1, 1);
    }
  }
  list->SetActive(false);
  complete->SetActive(false);

  controller->objListMaterial = Handle<GameObject>(list);
  controller->objNotiComplete = Handle<GameObject>(complete);
}

// Set while the spawner's customers are built ahead: they stay undressed until they first come.
bool buildingAhead = false;

// Draws the customer's skin, shirt and hair, in that order, and paints the parts with them.
void DressCustomer(GameObject* customer) {
  const Color skin = Pick(kSkins);
  const Color shirt = Pick(kShirts);
  const Color hair = Pick(kHair);
  for (GameObject* part : customer->Children()) {
    Look* look = part->GetComponent<Look>();
    if (!look) continue;
    if (part->name == "Arm" || part->name == "Head" || part->name == "Nose") look->color = skin;
    if (part->name == "Body") look->color = shirt;
    if (part->name == "Hair") look->color = hair;
  }
}

GameObject* BuildCustomer(GameObject* parent) {
  GameObject* customer = GameObject::Create("Customer", parent);
  // Woken by the pool once every part and setting is in place.
  customer->SetActive(false);

  const Color unpainted = Color::FromHex(0xFFFFFF);
  const Color trousers = Color::FromHex(0x4A4E69);
  for (int side : {-1, 1}) {
    Part("Leg", customer, ShapeKind::Cylinder, trousers, {side * 0.15f, 0.25f, 0}, {0.22f, 0.5f, 0.22f}, false);
    Part("Arm", customer, ShapeKind::Capsule, unpainted, {side * 0.43f, 1.02f, 0}, {0.17f, 0.28f, 0.17f}, false);
  }
  GameObject* body = Part("Body", customer, ShapeKind::Capsule, unpainted, {0, 0.95f, 0}, {0.7f, 0.5f, 0.5f}, true);
  GameObject* head = Part("Head", customer, ShapeKind::Sphere, unpainted, {0, 1.72f, 0}, Vector3(0.5f), false);
  Part("Hair", customer, ShapeKind::Sphere, unpainted, {0, 1.86f, -0.03f}, {0.54f, 0.3f, 0.54f}, false);
  Part("Nose", customer, ShapeKind::Sphere, unpainted, {0, 1.7f, 0.25f}, Vector3(0.1f), false);
  if (!buildingAhead) DressCustomer(customer);

  auto* agent = customer->AddComponent<platform::NavMeshAgent>();
  agent->speed = 2.5f;
  agent->angularSpeed = 360;
  agent->radius = 0.4f;
  agent->height = 1.9f;
  customer->AddComponent<platform::Animator>();
  // The zone the farmer walks into to talk to the customer.
  auto* zone = customer->AddComponent<platform::CapsuleCollider>();
  zone->isTrigger = true;
  zone->radius = 1.3f;
  zone->height = 2.6f;
  zone->center = {0, 1.3f, 0};

  auto* controller = customer->AddComponent<CustomerController>();
  for (unsigned shirt : kShirts) controller->Mat_Random.push_back(Color::FromHex(shirt));
  controller->meshChar = {Handle<Look>(head->GetComponent<Look>()), Handle<Look>(body->GetComponent<Look>())};
  BuildBubble(customer, controller);
  return customer;
}

// Registered once for the whole run, so that the pool keeps reusing the same copies.
const platform::Template& CustomerTemplate() {
  if (const platform::Template* known = platform::Templates::Find("Customer")) return *known;
  return platform::Templates::Register("Customer", BuildCustomer);
}

}  // namespace

void BuildCustomers(FarmBuildContext& context) {
  GameObject* root = GameObject::Create("CustomerManager", context.root);
  root->SetActive(false);
  auto* manager = root->AddComponent<CustomerManager>();
  manager->prefCustomer = &CustomerTemplate();
  for (const char* name : {"CustomerSpawn", "CustomerSpawn2", "CustomerSpawn3"}) {
    if (GameObject* spawn = context.Lookup(name)) manager->posSpawn.emplace_back(&spawn->transform());
  }
  for (const char* name : {"CustomerSpot1", "CustomerSpot2", "CustomerSpot3"}) {
    if (GameObject* spot = context.Lookup(name))
      manager->ListPosWait.push_back({Handle<platform::Transform>(&spot->transform()), {}});
  }
  // As many customers as can ever wait at once, built now rather than while the farm runs.
  buildingAhead = true;
  for (int i = 0; i < manager->MaxCustomer; ++i) {
    if (GameObject* customer = GameObject::Instantiate(CustomerTemplate()))
      manager->customersAhead.push_back({Handle<GameObject>(customer), false});
  }
  buildingAhead = false;
  manager->dressCustomer = DressCustomer;
  context.Remember("CustomerManager", root);
  root->SetActive(true);
}
