// The showcase scene of the window backend, built from Looks, labels and UI widgets.
#include "app/DemoScene.h"

#include <cmath>
#include <memory>
#include <string>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Look.h"
#include "platform/Time.h"
#include "platform/WorldLabel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace {

using platform::Color;
using platform::GameObject;
using platform::Look;
using platform::ShapeKind;
using platform::Vector2;
using platform::Vector3;

GameObject* Shape(const std::string& name, ShapeKind kind, unsigned rgb, const Vector3& position, const Vector3& scale,
                  GameObject* parent = nullptr, bool shadow = true) {
  GameObject* object = GameObject::Create(name, parent);
  object->transform().localPosition = position;
  object->transform().localScale = scale;
  object->AddComponent<Look>(kind, Color::FromHex(rgb), shadow);
  return object;
}

// Turns its object slowly and bobs it, so a running demo shows motion.
class DemoSpin : public platform::Behaviour {
 public:
  float degreesPerSecond = 40;
  float bob = 0;
  void Update() override {
    transform().Rotate(Vector3(0, degreesPerSecond * platform::Time::deltaTime(), 0));
    if (bob > 0) {
      base = started ? base : transform().localPosition.y;
      started = true;
      transform().localPosition.y = base + bob * std::sin(platform::Time::time() * 2.0f);
    }
  }

 private:
  float base = 0;
  bool started = false;
};

// Fills the ring and the bar over time, and the field timer over the plots.
class DemoProgress : public platform::Behaviour {
 public:
  platform::Image* ring = nullptr;
  platform::Text* ringText = nullptr;
  platform::Image* bar = nullptr;
  platform::WorldLabel* timer = nullptr;
  void Update() override {
    const float t = platform::Time::time();
    // Starts at three quarters so a still picture shows a clearly partial ring.
    const float fill = std::fmod(0.75f + t * 0.05f, 1.0f);
    if (ring) ring->fillAmount = fill;
    if (ringText) ringText->text = std::to_string(static_cast<int>(std::lround(fill * 100))) + "%";
    if (bar) bar->fillAmount = std::fmod(0.6f + t * 0.03f, 1.0f);
    if (timer) {
      const int left = 30 - static_cast<int>(t) % 30;
      timer->ringFill = 1.0f - static_cast<float>(left) / 30.0f;
      timer->text = "0:" + std::string(left < 10 ? "0" : "") + std::to_string(left);
    }
  }
};

DemoProgress* BuildWorld(const DemoSceneOptions& options) {
  GameObject* camera = GameObject::Create("DemoCamera");
  camera->tag = "MainCamera";
  camera->transform().localPosition = Vector3(0, 15.5f, -11.5f);
  camera->transform().LookAt(Vector3(0, 0, 2.5f));
  camera->AddComponent<platform::Camera>()->fieldOfView = 60;

  // Lawn, patches of darker grass and sandy paths, all flat and shadowless.
  Shape("Ground", ShapeKind::Plane, 0x7CC45A, Vector3(0, 0, 5), Vector3(44, 1, 40), nullptr, false);
  const Vector3 patches[] = {{-4.5f, 0.005f, 8}, {5, 0.005f, 1}, {-5.5f, 0.005f, -2}, {3.5f, 0.005f, 11}};
  for (const Vector3& p : patches) {
    Shape("Grass", ShapeKind::Ring, 0x6DB24C, p, Vector3(3.2f, 1, 2.4f), nullptr, false);
  }
  Shape("PathMain", ShapeKind::Plane, 0xE6CF98, Vector3(0, 0.01f, 4), Vector3(1.6f, 1, 22), nullptr, false);
  Shape("PathCross", ShapeKind::Plane, 0xE6CF98, Vector3(0, 0.01f, 6.5f), Vector3(14, 1, 1.4f), nullptr, false);

  // Two plots: soil boxes with sprouts and ripe crops.
  for (int plot = 0; plot < 2; ++plot) {
    const float x = plot == 0 ? -3.6f : 3.6f;
    Shape("Plot", ShapeKind::Box, 0x8B5A2B, Vector3(x, 0.08f, 1.5f), Vector3(3.2f, 0.16f, 2.6f), nullptr, false);
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 2; ++j) {
        const Vector3 at(x - 1 + static_cast<float>(i), 0.35f, 0.9f + static_cast<float>(j) * 1.2f);
        if (plot == 0) {
          Shape("Sprout", ShapeKind::Cone, 0x4E9A2E, at, Vector3(0.35f, 0.45f, 0.35f));
        } else {
          Shape("Crop", ShapeKind::Capsule, 0xF0B030, at + Vector3(0, 0.05f, 0), Vector3(0.34f, 0.22f, 0.34f));
        }
      }
    }
  }

  // The barn: a red box with a pyramid roof (a four-sided cone turned by 45 degrees).
  Shape("Barn", ShapeKind::Box, 0xD9534F, Vector3(-3.8f, 1.2f, 9.5f), Vector3(3.4f, 2.4f, 2.8f));
  GameObject* roof = Shape("BarnRoof", ShapeKind::Cone, 0x8B3A36, Vector3(-3.8f, 3.1f, 9.5f), Vector3(3.6f, 1.4f, 3.6f),
                           nullptr, false);
  roof->GetComponent<Look>()->segments = 4;
  roof->transform().SetLocalEulerAngles(Vector3(0, 45, 0));
  Shape("BarnDoor", ShapeKind::RoundedBox, 0xFFF6E3, Vector3(-3.8f, 0.7f, 8.08f), Vector3(1.1f, 1.4f, 0.1f), nullptr,
        false);
  // The glowing circle in front of a building that opens a panel.
  GameObject* glow =
      Shape("Glow", ShapeKind::Ring, 0xFFF3A0, Vector3(-3.8f, 0.02f, 6.9f), Vector3(1.8f, 1, 1.8f), nullptr, false);
  glow->GetComponent<Look>()->innerRadius = 0.36f;
  glow->GetComponent<Look>()->opacity = 0.85f;

  // The silo: a blue cylinder with a cone cap.
  Shape("Silo", ShapeKind::Cylinder, 0x3E7CB1, Vector3(3.8f, 1.5f, 9.8f), Vector3(1.8f, 3, 1.8f));
  Shape("SiloCap", ShapeKind::Cone, 0xD9D9D9, Vector3(3.8f, 3.5f, 9.8f), Vector3(2.0f, 1.0f, 2.0f), nullptr, false);
  // A hay bale machine, a crate, a well ring.
  Shape("Bale", ShapeKind::RoundedBox, 0xE8C547, Vector3(1.9f, 0.45f, 8.6f), Vector3(1.2f, 0.9f, 0.9f));
  Shape("Crate", ShapeKind::Box, 0xC68642, Vector3(-1.7f, 0.4f, 4.4f), Vector3(0.8f, 0.8f, 0.8f));
  GameObject* tyre = Shape("Tyre", ShapeKind::Torus, 0x555555, Vector3(1.9f, 0.8f, 4.2f), Vector3(1.2f, 1.2f, 1.2f));
  tyre->transform().SetLocalEulerAngles(Vector3(70, 0, 0));

  // Trees: trunk and crown with fruit.
  const Vector3 trees[] = {{-6.2f, 0, 4.5f}, {6.1f, 0, 4.2f}, {-6.6f, 0, 13}, {6.4f, 0, 13.5f}, {0, 0, 15.5f}};
  for (const Vector3& t : trees) {
    Shape("Trunk", ShapeKind::Cylinder, 0x8B5A2B, t + Vector3(0, 0.7f, 0), Vector3(0.4f, 1.4f, 0.4f));
    Shape("Crown", ShapeKind::Sphere, 0x4E9A2E, t + Vector3(0, 2.0f, 0), Vector3(1.9f, 1.7f, 1.9f), nullptr, false);
    Shape("Fruit", ShapeKind::Sphere, 0xE53935, t + Vector3(0.6f, 1.9f, -0.65f), Vector3(0.3f), nullptr, false);
    Shape("Fruit", ShapeKind::Sphere, 0xE53935, t + Vector3(-0.5f, 2.3f, -0.7f), Vector3(0.3f), nullptr, false);
  }

  // Animals (a sphere body with a head) and the farmer (capsule and sphere).
  for (int i = 0; i < 2; ++i) {
    GameObject* sheep =
        Shape("Sheep", ShapeKind::Sphere, 0xF5F5F5, Vector3(-1.8f + i * 3.6f, 0.55f, 12), Vector3(1.0f, 0.8f, 1.2f));
    // Heads to the side, so the camera sees the sheep in profile.
    Shape("Head", ShapeKind::Sphere, 0x555555, Vector3(i == 0 ? -0.55f : 0.55f, 0.3f, -0.1f),
          Vector3(0.5f, 0.55f, 0.45f), sheep, false);
  }
  GameObject* farmer =
      Shape("Farmer", ShapeKind::Capsule, 0x3E7CB1, Vector3(0, 0.9f, 2.0f), Vector3(0.6f, 0.45f, 0.6f));
  Shape("FarmerHead", ShapeKind::Sphere, 0xFFD7B0, Vector3(0, 1.45f, 0), Vector3(0.9f, 0.9f, 0.9f), farmer, false);
  Shape("FarmerHat", ShapeKind::Cylinder, 0xE8C547, Vector3(0, 1.95f, 0), Vector3(1.3f, 0.12f, 1.3f), farmer, false);
  farmer->AddComponent<DemoSpin>()->degreesPerSecond = 25;

  // Floating labels: a field timer with a ring and a price sign.
  GameObject* timer = GameObject::Create("FieldTimer");
  timer->transform().localPosition = Vector3(3.6f, 0, 1.5f);
  auto* timerLabel = timer->AddComponent<platform::WorldLabel>();
  timerLabel->offset = Vector3(0, 1.6f, 0);
  timerLabel->text = "0:30";
  timerLabel->fontSize = 34;
  timerLabel->ringFill = 0.25f;
  GameObject* sign = GameObject::Create("PriceSign");
  sign->transform().localPosition = Vector3(3.8f, 0, 9.8f);
  auto* price = sign->AddComponent<platform::WorldLabel>();
  price->offset = Vector3(0, 1.2f, 0);  // clear of the counters above: labels fade near the interface
  price->text = "$ 250";
  price->fontSize = 40;
  price->color = Color::FromHex(0xFFE066);
  price->bubbleColor = Color::FromHex(0x6B4423, 0.85f);
  price->outline = false;

  // Extra load for the benchmark: rows of crates and balls behind the farm.
  for (int i = 0; i < options.extraCrates; ++i) {
    const float x = -7.0f + static_cast<float>(i % 15);
    const float z = 17.0f + static_cast<float>(i / 15) * 1.1f;
    if (i % 2 == 0) {
      Shape("LoadBox", ShapeKind::Box, 0xC68642, Vector3(x, 0.3f, z), Vector3(0.6f));
    } else {
      Shape("LoadBall", ShapeKind::Sphere, 0xF0AD4E, Vector3(x, 0.3f, z), Vector3(0.6f));
    }
  }

  GameObject* spinner = GameObject::Create("DemoProgress");
  auto* progress = spinner->AddComponent<DemoProgress>();
  progress->timer = timerLabel;
  return progress;
}

GameObject* UiObject(const std::string& name, GameObject* parent, const Vector2& anchor, const Vector2& position,
                     const Vector2& size) {
  GameObject* object = GameObject::Create(name, parent, true);
  platform::RectTransform* rect = object->rectTransform();
  rect->SetAnchors(anchor);
  rect->SetAnchoredPosition(position);
  rect->SetSizeDelta(size);
  return object;
}

platform::Text* AddText(GameObject* object, const std::string& text, float size, unsigned rgb, bool bold,
                        bool outline) {
  auto* label = object->AddComponent<platform::Text>();
  label->text = text;
  label->fontSize = size;
  label->color = Color::FromHex(rgb);
  label->bold = bold;
  label->outline = outline;
  return label;
}

void BuildInterface(const DemoSceneOptions& options, DemoProgress* progress) {
  GameObject* canvasObject = GameObject::Create("DemoCanvas", nullptr, true);
  canvasObject->AddComponent<platform::Canvas>();
  const Vector2 top(0.5f, 1.0f), bottom(0.5f, 0.0f);

  // Title card: English and Vietnamese.
  GameObject* card = UiObject("DemoCard", canvasObject, top, Vector2(0, -190), Vector2(940, 250));
  auto* cardImage = card->AddComponent<platform::Image>();
  cardImage->color = Color::FromHex(0xFFF6E3, 0.94f);
  cardImage->cornerRadius = 36;
  GameObject* title = UiObject("DemoTitle", card, Vector2(0.5f, 0.5f), Vector2(0, 50), Vector2(880, 90));
  AddText(title, "Plumbrook Farm", 72, 0x6B4423, true, false);
  GameObject* welcome = UiObject("DemoWelcome", card, Vector2(0.5f, 0.5f), Vector2(0, -52), Vector2(880, 80));
  AddText(welcome, "Chào mừng đến nông trại", 54, 0x5CB85C, true, false);

  // Level badge and coin counter.
  GameObject* coin = UiObject("DemoCoin", canvasObject, top, Vector2(-380, -390), Vector2(90, 90));
  coin->AddComponent<platform::Image>()->sprite = "icon_gold";
  GameObject* coins = UiObject("DemoCoins", canvasObject, top, Vector2(-230, -390), Vector2(200, 80));
  AddText(coins, "1,250", 52, 0xFFFFFF, true, true)->alignment = platform::Alignment::MiddleLeft;
  GameObject* gem = UiObject("DemoGem", canvasObject, top, Vector2(130, -390), Vector2(80, 90));
  gem->AddComponent<platform::Image>()->sprite = "icon_gem";
  GameObject* gems = UiObject("DemoGems", canvasObject, top, Vector2(270, -390), Vector2(200, 80));
  AddText(gems, "36", 52, 0xFFFFFF, true, true)->alignment = platform::Alignment::MiddleLeft;

  // Progress ring (radial fill over a track) with its percentage.
  GameObject* ringTrack = UiObject("DemoRingTrack", canvasObject, bottom, Vector2(-300, 520), Vector2(240, 240));
  auto* track = ringTrack->AddComponent<platform::Image>();
  track->sprite = "ring";
  track->color = Color(0, 0, 0, 0.3f);
  GameObject* ringObject = UiObject("DemoRing", canvasObject, bottom, Vector2(-300, 520), Vector2(240, 240));
  auto* ring = ringObject->AddComponent<platform::Image>();
  ring->sprite = "ring";
  ring->color = Color::FromHex(0x5CB85C);
  ring->type = platform::Image::Type::Filled;
  ring->fillMethod = platform::Image::FillMethod::Radial360;
  ring->fillOrigin = 2;
  ring->fillClockwise = true;
  ring->fillAmount = 0.75f;
  GameObject* ringLabel = UiObject("DemoRingText", ringObject, Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(200, 80));
  auto* ringText = AddText(ringLabel, "75%", 50, 0xFFFFFF, true, true);

  // Experience bar: a rounded track with a horizontal fill and a "12/40" text.
  GameObject* barBack = UiObject("DemoBarBack", canvasObject, bottom, Vector2(150, 580), Vector2(520, 64));
  auto* barTrack = barBack->AddComponent<platform::Image>();
  barTrack->color = Color::FromHex(0x6B4423, 0.85f);
  barTrack->cornerRadius = 32;
  GameObject* barObject = UiObject("DemoBar", barBack, Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(500, 46));
  auto* bar = barObject->AddComponent<platform::Image>();
  bar->color = Color::FromHex(0xF0AD4E);
  bar->cornerRadius = 23;
  bar->type = platform::Image::Type::Filled;
  bar->fillMethod = platform::Image::FillMethod::Horizontal;
  bar->fillAmount = 0.6f;
  GameObject* barLabel = UiObject("DemoBarText", barBack, Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(500, 60));
  AddText(barLabel, "12/40", 40, 0xFFFFFF, true, true);

  // The button: a click changes its label.
  GameObject* buttonObject = UiObject("DemoButton", canvasObject, bottom, Vector2(150, 440), Vector2(420, 130));
  auto* buttonImage = buttonObject->AddComponent<platform::Image>();
  buttonImage->color = Color::FromHex(0x5CB85C);
  buttonImage->cornerRadius = 40;
  auto* button = buttonObject->AddComponent<platform::Button>();
  GameObject* buttonLabel =
      UiObject("DemoButtonLabel", buttonObject, Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(380, 100));
  auto* buttonText = AddText(buttonLabel, "Harvest", 56, 0xFFFFFF, true, true);
  auto clicks = std::make_shared<int>(0);
  button->onClick.AddListener([buttonText, clicks] {
    *clicks += 1;
    buttonText->text = "Harvested x" + std::to_string(*clicks);
  });

  // A scrolling list of orders, scrolled so its top row is cut by the mask.
  GameObject* list = UiObject("DemoList", canvasObject, bottom, Vector2(0, 170), Vector2(960, 230));
  auto* listBack = list->AddComponent<platform::Image>();
  listBack->color = Color::FromHex(0x6B4423, 0.55f);
  listBack->cornerRadius = 24;
  list->AddComponent<platform::RectMask2D>();
  GameObject* content = GameObject::Create("DemoListContent", list, true);
  platform::RectTransform* contentRect = content->rectTransform();
  contentRect->SetAnchorMin(Vector2(0, 1));
  contentRect->SetAnchorMax(Vector2(1, 1));
  contentRect->SetPivot(Vector2(0.5f, 1));
  contentRect->SetSizeDelta(Vector2(0, 5 * 110 + 10));
  contentRect->SetAnchoredPosition(Vector2(0, 60));
  auto* scroll = list->AddComponent<platform::ScrollRect>();
  scroll->content = contentRect;
  const char* orders[] = {"Wheat x3", "Corn x2", "Carrot x5", "Bread x1", "Milk x4"};
  // The showcase has no content folder: its rows borrow the backend's own pictures.
  const char* pictures[] = {"star", "heart", "check", "gold", "gem"};
  for (int i = 0; i < 5; ++i) {
    GameObject* row =
        UiObject("DemoListRow", content, Vector2(0.5f, 1), Vector2(0, -60 - i * 110.0f), Vector2(920, 100));
    auto* rowImage = row->AddComponent<platform::Image>();
    rowImage->color = Color::FromHex(0xFFF6E3);
    rowImage->cornerRadius = 20;
    GameObject* icon = UiObject("Icon", row, Vector2(0, 0.5f), Vector2(60, 0), Vector2(80, 80));
    icon->AddComponent<platform::Image>()->sprite = pictures[i];
    GameObject* rowText = UiObject("Text", row, Vector2(0.5f, 0.5f), Vector2(40, 0), Vector2(760, 80));
    AddText(rowText, orders[i], 44, 0x6B4423, true, false)->alignment = platform::Alignment::MiddleLeft;
  }

  // Extra rows for the benchmark: a card and a text each, in a grid of five columns over the
  // screen (a list of 200 rows would scroll, but all of these are on screen at once).
  for (int i = 0; i < options.extraWidgets; ++i) {
    const float x = -432.0f + static_cast<float>(i % 5) * 216.0f;
    const float y = -100.0f - static_cast<float>((i / 5) % 40) * 44.0f;
    GameObject* row = UiObject("LoadRow", canvasObject, top, Vector2(x, y), Vector2(206, 38));
    auto* rowImage = row->AddComponent<platform::Image>();
    rowImage->color = Color::FromHex(0xFFF6E3, 0.8f);
    rowImage->cornerRadius = 10;
    GameObject* rowText = UiObject("LoadText", row, Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(196, 34));
    AddText(rowText, "Row " + std::to_string(i), 26, 0x6B4423, false, false);
  }

  progress->ring = ring;
  progress->ringText = ringText;
  progress->bar = bar;
}

}  // namespace

void BuildDemoScene(platform::Scene& scene) { BuildDemoScene(scene, DemoSceneOptions{}); }

void BuildDemoScene(platform::Scene& scene, const DemoSceneOptions& options) {
  (void)scene;  // objects made while the scene builds go into it
  BuildInterface(options, BuildWorld(options));
}
