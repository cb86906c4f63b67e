// Frames of the demo scene drawn offscreen: sky, lawn, texts, the ring's fill, floating labels.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "WindowFixture.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Look.h"
#include "platform/WorldLabel.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using platform::Color;
using platform::GameObject;

bool Greenish(const Color& c) { return c.g > c.r + 0.1f && c.g > c.b + 0.1f; }
bool SkyLike(const Color& c) { return c.b > 0.85f && c.g > 0.8f && c.r > 0.6f && c.r < 0.85f; }
bool Near(const Color& c, unsigned rgb, float tolerance) {
  const Color want = Color::FromHex(rgb);
  return std::abs(c.r - want.r) < tolerance && std::abs(c.g - want.g) < tolerance && std::abs(c.b - want.b) < tolerance;
}

class DemoRenderTest : public WindowFixture {
 protected:
  // A widget's rectangle in image coordinates (top-left origin): x0, y0, x1, y1.
  struct Box {
    int x0, y0, x1, y1;
  };
  Box ScreenBox(const std::string& name) {
    GameObject* object = GameObject::Find(name);
    EXPECT_NE(object, nullptr) << name;
    const platform::Vector2 centre = ui->ScreenCenterOf(*object->rectTransform());
    const platform::Rect canvas = object->rectTransform()->CanvasRect();
    const float scale = static_cast<float>(gameWindow.drawableWidth()) / 1080.0f;
    const float w = canvas.width * scale, h = canvas.height * scale;
    const int top = gameWindow.drawableHeight() - static_cast<int>(centre.y + h / 2);
    return {static_cast<int>(centre.x - w / 2), top, static_cast<int>(centre.x + w / 2), top + static_cast<int>(h)};
  }
  static int CountIn(const Frame& frame, const Box& box, unsigned rgb, float tolerance) {
    int count = 0;
    for (int y = std::max(0, box.y0); y < std::min(frame.height, box.y1); ++y) {
      for (int x = std::max(0, box.x0); x < std::min(frame.width, box.x1); ++x) count += Near(frame.At(x, y), rgb, tolerance);
    }
    return count;
  }
};

TEST_F(DemoRenderTest, SkyAtTheTopAndLawnBelow) {
  OpenDemo();
  const Frame frame = Run(3);
  MaybeSave("demo");
  ASSERT_EQ(frame.width, 540);
  ASSERT_EQ(frame.height, 960);
  EXPECT_TRUE(SkyLike(frame.At(10, 8))) << "top-left corner";
  EXPECT_TRUE(SkyLike(frame.At(530, 8))) << "top-right corner";
  int green = 0, samples = 0;
  for (int y = 500; y < 960; y += 23) {
    for (int x = 5; x < 540; x += 37) {
      samples += 1;
      green += Greenish(frame.At(x, y)) ? 1 : 0;
    }
  }
  EXPECT_GT(green, samples / 3) << green << " of " << samples;
  // The lit lawn keeps close to its own colour on ground the farm leaves free.
  EXPECT_TRUE(Near(frame.At(520, 930), 0x7CC45A, 0.12f));
}

TEST_F(DemoRenderTest, TextsDrawInsideTheirLabels) {
  OpenDemo();
  const Frame frame = Run(2);
  struct Case {
    const char* name;
    unsigned rgb;
    int atLeast;
  };
  // Glyph pixels of the label's own colour; the card behind is cream, so none are there without text.
  const Case cases[] = {{"DemoTitle", 0x6B4423, 400}, {"DemoWelcome", 0x5CB85C, 300}};
  for (const Case& c : cases) {
    const Box box = ScreenBox(c.name);
    EXPECT_GE(CountIn(frame, box, c.rgb, 0.06f), c.atLeast) << c.name;
    // Nothing of that colour spills far outside the label.
    const Box below{box.x0, box.y1 + 20, box.x1, box.y1 + 40};
    EXPECT_LT(CountIn(frame, below, c.rgb, 0.06f), 10) << c.name;
  }
}

TEST_F(DemoRenderTest, RingShowsItsFillClockwiseFromTheTop) {
  OpenDemo();
  const Frame frame = Run(2);
  MaybeSave("ring");
  const float fill = GameObject::Find("DemoRing")->GetComponent<platform::Image>()->fillAmount;
  const Box box = ScreenBox("DemoRing");
  const float cx = (box.x0 + box.x1) * 0.5f, cy = (box.y0 + box.y1) * 0.5f;
  const float radius = (box.x1 - box.x0) * 0.42f;  // the middle of the band
  int lit = 0;
  const int steps = 720;
  for (int i = 0; i < steps; ++i) {
    // Clockwise from the top, in image coordinates (y down).
    const float a = 2 * std::numbers::pi_v<float> * (i + 0.5f) / steps;
    const Color c = frame.At(static_cast<int>(cx + radius * std::sin(a)), static_cast<int>(cy - radius * std::cos(a)));
    lit += Near(c, 0x5CB85C, 0.08f);
  }
  EXPECT_NEAR(static_cast<float>(lit) / steps, fill, 0.02f);
  // Just clockwise of twelve o'clock is filled, just counter-clockwise is the track.
  EXPECT_TRUE(Near(frame.At(static_cast<int>(cx + 10), static_cast<int>(cy - radius)), 0x5CB85C, 0.08f));
  EXPECT_FALSE(Near(frame.At(static_cast<int>(cx - 10), static_cast<int>(cy - radius)), 0x5CB85C, 0.08f));
}

TEST_F(DemoRenderTest, LabelsStandWhereTheCameraSeesTheirObjects) {
  OpenDemo();
  const Frame frame = Run(2);
  const platform::WorldLabel* price = GameObject::Find("PriceSign")->GetComponent<platform::WorldLabel>();
  const platform::Vector3 at = platform::Camera::main()->WorldToScreenPoint(price->WorldPoint());
  const int x = static_cast<int>(at.x), y = frame.height - static_cast<int>(at.y);
  // The bubble's brown (blended at 85 % over whatever is behind) surrounds the point.
  int bubble = 0;
  for (int dx = -40; dx <= 40; dx += 4) bubble += Near(frame.At(x + dx, y - 12), 0x6B4423, 0.2f);
  EXPECT_GT(bubble, 5);
}

TEST_F(DemoRenderTest, ScrollingListIsCutToItsMask) {
  OpenDemo();
  const Frame frame = Run(2);
  const Box list = ScreenBox("DemoList");
  // The first row is scrolled half out of the top: its cream shows inside the mask only.
  const Box insideTop{list.x0 + 20, list.y0 + 2, list.x1 - 20, list.y0 + 12};
  const Box aboveTop{list.x0 + 20, list.y0 - 14, list.x1 - 20, list.y0 - 2};
  EXPECT_GT(CountIn(frame, insideTop, 0xFFF6E3, 0.05f), 1000);
  EXPECT_EQ(CountIn(frame, aboveTop, 0xFFF6E3, 0.05f), 0);
}

TEST_F(DemoRenderTest, HiddenAndFlattenedObjectsAreNotDrawn) {
  OpenDemo();
  Run(1);
  const int all = gameWindow.renderer().stats().world.objects;
  GameObject* crate = GameObject::Find("Crate");
  crate->SetActive(false);
  Run(1);
  EXPECT_EQ(gameWindow.renderer().stats().world.objects, all - 1);
  crate->SetActive(true);
  crate->transform().localScale = platform::Vector3(0.8f, 0, 0.8f);
  Run(1);
  EXPECT_EQ(gameWindow.renderer().stats().world.objects, all - 1);
  // Parents hide their children too.
  GameObject::Find("Farmer")->SetActive(false);
  Run(1);
  EXPECT_EQ(gameWindow.renderer().stats().world.objects, all - 4);
}

TEST_F(DemoRenderTest, ClickingTheButtonChangesItsLabel) {
  OpenDemo();
  Run(2);
  GameObject* button = GameObject::Find("DemoButton");
  const platform::Vector2 centre = ui->ScreenCenterOf(*button->rectTransform());
  SDL_Event event{};
  event.type = SDL_MOUSEBUTTONDOWN;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.x = static_cast<int>(centre.x);
  event.button.y = gameWindow.drawableHeight() - static_cast<int>(centre.y);
  gameWindow.HandleEvent(engine, event);
  Run(1);
  event.type = SDL_MOUSEBUTTONUP;
  gameWindow.HandleEvent(engine, event);
  Run(1);
  EXPECT_EQ(GameObject::Find("DemoButtonLabel")->GetComponent<platform::Text>()->text, "Harvested x1");
}

}  // namespace
