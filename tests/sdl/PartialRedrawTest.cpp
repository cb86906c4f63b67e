// Frames drawn as the window loop draws them: only the part of the screen that changed, or
// nothing when nothing did, and objects outside the view left out; the picture stays the same
// as a frame drawn whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "WindowFixture.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Look.h"
#include "platform/Transform.h"
#include "platform/sdl/ChangedArea.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using platform::GameObject;
using platform::Vector3;

class PartialRedrawTest : public WindowFixture {
 protected:
  Frame Draw(bool tick) {
    gameWindow.PumpEvents(engine);
    if (tick) engine.Tick(1.0 / 60.0);
    drawn = gameWindow.Render(engine, true);
    Frame frame;
    EXPECT_TRUE(gameWindow.ReadPixels(frame.rgb, frame.width, frame.height));
    return frame;
  }
  // The current state drawn whole, with no tick between: the game's own motion stands still.
  Frame DrawWhole() {
    gameWindow.Render(engine);
    Frame frame;
    EXPECT_TRUE(gameWindow.ReadPixels(frame.rgb, frame.width, frame.height));
    gameWindow.Present();
    return frame;
  }
  bool drawn = false;
};

// Parts drawn straight over the back buffer, which the offscreen window keeps across a present,
// and parts drawn over the kept picture copied back.
class PartialRedrawPathTest : public PartialRedrawTest, public testing::WithParamInterface<bool> {};

TEST_P(PartialRedrawPathTest, EveryFrameLooksAsWhenDrawnWhole) {
  OpenDemo();
  const bool overBackBuffer = GetParam();
  gameWindow.renderer().useBackBufferAge = overBackBuffer;
  Draw(true);
  GameObject* crate = GameObject::Find("Crate");
  platform::Text* label = GameObject::Find("DemoButtonLabel")->GetComponent<platform::Text>();
  const int whole = gameWindow.drawableWidth() * gameWindow.drawableHeight();
  int partial = 0, apart = 0;
  for (int i = 0; i < 12; ++i) {
    // A crate that slides and changes colour, a label that changes text, and the demo's own motion.
    crate->transform().localPosition += Vector3(0.05f, 0, 0.02f);
    if (i == 4) crate->GetComponent<platform::Look>()->color = platform::Color::FromHex(0x3366CC);
    if (i == 7) label->text = "Harvested x" + std::to_string(i);
    const Frame changed = Draw(true);
    ASSERT_TRUE(drawn) << "frame " << i;
    const int redrawn = gameWindow.renderer().stats().redrawnPixels;
    if (redrawn > 0 && redrawn < whole) {
      partial += 1;
      if (gameWindow.renderer().stats().parts > 1) apart += 1;
      // Over the back buffer nothing is copied; over the kept picture all of it comes back.
      if (overBackBuffer) {
        EXPECT_EQ(gameWindow.renderer().stats().copiedPixels, 0) << "frame " << i;
      } else {
        EXPECT_GT(gameWindow.renderer().stats().copiedPixels, whole) << "frame " << i;
      }
    }
    gameWindow.renderer().Invalidate();
    const Frame full = Draw(false);
    EXPECT_EQ(gameWindow.renderer().stats().redrawnPixels, whole);
    EXPECT_TRUE(changed.rgb == full.rgb) << "frame " << i << " differs from the same frame drawn whole";
    gameWindow.Present();
  }
  EXPECT_GT(partial, 6) << "most frames change only part of the screen";
  EXPECT_GT(apart, 6) << "the crate, the ring and the label change apart, each in a part of its own";
}

INSTANTIATE_TEST_SUITE_P(Paths, PartialRedrawPathTest, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
  return info.param ? "OverTheBackBuffer" : "OverTheKeptPicture";
});

// Changes far apart are drawn as parts of their own; near ones are drawn together, as are all
// of them when more come than parts are kept.
TEST(ChangedAreaTest, ChangesFarApartStayApartAndNearOnesJoin) {
  using platform::ChangedArea;
  struct Case {
    const char* name;
    std::vector<ChangedArea::Box> added;
    int parts;  // 0: no more than are kept
  };
  const Case cases[] = {
      {"far apart", {{0, 0, 20, 20}, {300, 400, 320, 430}}, 2},
      {"overlapping", {{0, 0, 100, 100}, {50, 50, 150, 150}}, 1},
      {"a small gap is cheaper drawn than a pass", {{0, 0, 100, 100}, {110, 0, 200, 100}}, 1},
      {"a third joins the two it bridges", {{0, 0, 100, 100}, {300, 0, 400, 100}, {90, 0, 310, 100}}, 1},
      {"more than are kept", {}, 0},
  };
  for (const Case& c : cases) {
    std::vector<ChangedArea::Box> added = c.added;
    if (added.empty()) {
      for (int i = 0; i < ChangedArea::kMaxBoxes + 3; ++i) {
        const float x = static_cast<float>(i % 4) * 200, y = static_cast<float>(i / 4) * 300;
        added.push_back({x, y, x + 10, y + 10});
      }
    }
    ChangedArea area;
    for (const ChangedArea::Box& box : added) area.Add(box.x0, box.y0, box.x1, box.y1);
    if (c.parts > 0) {
      EXPECT_EQ(area.boxCount, c.parts) << c.name;
    } else {
      EXPECT_GT(area.boxCount, 1) << c.name;
      EXPECT_LE(area.boxCount, ChangedArea::kMaxBoxes) << c.name;
    }
    // Every box added lies inside a part, and the whole area is their union.
    for (const ChangedArea::Box& box : added) {
      bool inside = false;
      for (int i = 0; i < area.boxCount; ++i) {
        const ChangedArea::Box& part = area.boxes[i];
        inside = inside || (part.x0 <= box.x0 && part.y0 <= box.y0 && part.x1 >= box.x1 && part.y1 >= box.y1);
      }
      EXPECT_TRUE(inside) << c.name;
    }
    ChangedArea::Box all = added[0];
    for (const ChangedArea::Box& box : added) all = all.With(box);
    EXPECT_EQ(area.x0, all.x0) << c.name;
    EXPECT_EQ(area.y1, all.y1) << c.name;
    float parts = 0;
    for (int i = 0; i < area.boxCount; ++i) parts += area.boxes[i].area();
    EXPECT_LE(parts, all.area()) << c.name;
  }
}

// A frame drawn over a back buffer some presents old draws again what those presents changed.
TEST(PresentedChangesTest, AnOlderBackBufferWidensThePartByWhatChangedSince) {
  using platform::PixelBox;
  struct Case {
    const char* name;
    int age;
    bool known;
    PixelBox widened;
  };
  const PixelBox part{100, 100, 10, 10};
  // Three presents, newest last: a box at the left, nothing drawn, a box at the top.
  const Case cases[] = {
      {"undefined contents", 0, false, part},
      {"the last present", 1, true, part},
      {"the one before: the top box since", 2, true, PixelBox{100, 100, 10, 400}},
      {"three old: nothing more drawn for the middle present", 3, true, PixelBox{100, 100, 10, 400}},
      {"four old: and the left box", 4, true, PixelBox{0, 100, 110, 400}},
      {"older than anything kept", 5, false, part},
  };
  platform::PresentedChanges presented;
  presented.Drawn(PixelBox{0, 200, 20, 20});
  presented.Presented();
  presented.Presented();
  presented.Drawn(PixelBox{100, 480, 5, 20});
  presented.Presented();
  // The part and what is added to it, as one box around all.
  const auto widen = [&presented, &part](int age, PixelBox* around) {
    platform::ChangedArea area;
    area.Add(static_cast<float>(part.x), static_cast<float>(part.y), static_cast<float>(part.x + part.width),
             static_cast<float>(part.y + part.height));
    const bool known = presented.Widen(age, area);
    *around = PixelBox{static_cast<int>(area.x0), static_cast<int>(area.y0), static_cast<int>(area.x1 - area.x0),
                       static_cast<int>(area.y1 - area.y0)};
    return known;
  };
  for (const Case& c : cases) {
    PixelBox box;
    EXPECT_EQ(widen(c.age, &box), c.known) << c.name;
    if (c.known) {
      EXPECT_EQ(box, c.widened) << c.name;
    }
  }
  // Since the last frame was drawn nothing was presented: the back buffer holds that frame.
  presented.Drawn(PixelBox{0, 0, 1, 1});
  PixelBox box;
  EXPECT_TRUE(widen(0, &box));
  EXPECT_EQ(box, part);
}

TEST_F(PartialRedrawTest, AKeptFrameLooksAsAFrameDrawnStraightIntoTheWindow) {
  OpenDemo();
  Draw(true);
  gameWindow.Present();
  const Frame kept = Draw(true);
  ASSERT_TRUE(drawn);
  const Frame straight = DrawWhole();
  EXPECT_TRUE(kept.rgb == straight.rgb);
}

TEST_F(PartialRedrawTest, AFrameWithNothingChangedIsNotDrawn) {
  OpenDemo();
  const Frame first = Draw(true);
  EXPECT_TRUE(drawn);
  gameWindow.Present();
  const Frame again = Draw(false);
  EXPECT_FALSE(drawn);
  EXPECT_TRUE(gameWindow.renderer().stats().skipped);
  EXPECT_EQ(gameWindow.renderer().stats().redrawnPixels, 0);
  // The window lost its contents: the next frame is drawn whole even though nothing moved.
  gameWindow.renderer().Invalidate();
  const Frame shown = Draw(false);
  EXPECT_TRUE(drawn);
  EXPECT_TRUE(shown.rgb == first.rgb);
}

// A loading screen's opaque backdrop hides the world and the interface under it: they are not
// drawn, their motion draws nothing, and the frame after the backdrop goes shows them again.
TEST_F(PartialRedrawTest, AnOpaqueCoverOfTheWholeScreenHidesWhatLiesUnderIt) {
  OpenDemo();
  Draw(true);
  gameWindow.Present();
  GameObject* cover = GameObject::Create("Cover", GameObject::Find("DemoCanvas"), true);
  platform::RectTransform* rect = cover->rectTransform();
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({1, 1});
  rect->SetSizeDelta({0, 0});
  auto* image = cover->AddComponent<platform::Image>();
  image->color = platform::Color::FromHex(0x7DC35E);
  const Frame covered = Draw(true);
  ASSERT_TRUE(drawn);
  EXPECT_TRUE(gameWindow.renderer().stats().worldCovered);
  EXPECT_TRUE(gameWindow.renderer().labelKeepOut().empty()) << "nothing under the cover is laid out";
  const platform::Color corner = covered.At(0, 0);
  EXPECT_NEAR(corner.g, 0xC3 / 255.0f, 0.5f / 255.0f);
  for (int y = 0; y < covered.height; y += 7) {
    for (int x = 0; x < covered.width; x += 7) {
      const platform::Color c = covered.At(x, y);
      ASSERT_TRUE(c.r == corner.r && c.g == corner.g && c.b == corner.b) << "at " << x << ", " << y;
    }
  }
  gameWindow.Present();
  // The demo goes on moving under the cover, where nobody can see it.
  GameObject::Find("Crate")->transform().localPosition += Vector3(0.5f, 0, 0);
  for (int i = 0; i < 3; ++i) {
    const Frame still = Draw(true);
    EXPECT_FALSE(drawn) << "frame " << i;
    EXPECT_TRUE(still.rgb == covered.rgb);
  }
  // Not quite opaque: no longer a cover, and what moved under it shows through.
  image->color.a = 0.98f;
  Draw(true);
  EXPECT_TRUE(drawn);
  EXPECT_FALSE(gameWindow.renderer().stats().worldCovered);
  gameWindow.Present();
  image->color.a = 1;
  Draw(true);
  gameWindow.Present();
  cover->SetActive(false);
  const Frame shown = Draw(true);
  ASSERT_TRUE(drawn);
  EXPECT_EQ(gameWindow.renderer().stats().redrawnPixels, gameWindow.drawableWidth() * gameWindow.drawableHeight());
  gameWindow.Present();
  EXPECT_TRUE(shown.rgb == DrawWhole().rgb);
}

// A change of the world wholly under an opaque card of the interface (a popup) cannot be seen:
// it draws nothing, and once the card lets it through, the frame looks as when drawn whole.
TEST_F(PartialRedrawTest, WorldChangesUnderAnOpaqueCardAreNotDrawn) {
  OpenDemo();
  Draw(true);
  gameWindow.Present();
  GameObject* crate = GameObject::Find("Crate");
  const Vector3 onScreen = platform::Camera::main()->WorldToScreenPoint(crate->transform().position());
  GameObject* canvas = GameObject::Find("DemoCanvas");
  const float scale = canvas->GetComponent<platform::Canvas>()->scaleFactor();
  GameObject* card = GameObject::Create("Card", canvas, true);
  platform::RectTransform* rect = card->rectTransform();
  rect->SetAnchors({0, 0});
  rect->SetAnchoredPosition(platform::Vector2(onScreen) / scale);
  rect->SetSizeDelta(platform::Vector2(320, 320) / scale);
  auto* image = card->AddComponent<platform::Image>();
  image->color = platform::Color::FromHex(0xFFF4DC);
  image->cornerRadius = 30;
  Draw(false);
  ASSERT_TRUE(drawn);
  gameWindow.Present();
  for (int i = 0; i < 3; ++i) {
    crate->transform().localPosition += Vector3(0.03f, 0, 0);
    Draw(false);
    EXPECT_FALSE(drawn) << "frame " << i << ": the crate moved under the card";
    gameWindow.Present();
  }
  // Not quite opaque: its place is drawn again, with the crate where it went under the card.
  image->color.a = 0.98f;
  const Frame through = Draw(false);
  ASSERT_TRUE(drawn);
  EXPECT_LT(gameWindow.renderer().stats().redrawnPixels, gameWindow.drawableWidth() * gameWindow.drawableHeight());
  gameWindow.Present();
  EXPECT_TRUE(through.rgb == DrawWhole().rgb);
}

// An object moving out past the edge of the view and back (wheat swaying at the screen's edge)
// redraws its own box, not the whole screen, and the frames look as when drawn whole.
TEST_F(PartialRedrawTest, AnObjectCrossingTheEdgeOfTheViewRedrawsOnlyItsPart) {
  OpenDemo();
  Draw(true);
  gameWindow.Present();
  GameObject* crate = GameObject::Find("Crate");
  const int whole = gameWindow.drawableWidth() * gameWindow.drawableHeight();
  int crossings = 0;
  int culledBefore = gameWindow.renderer().stats().world.culled;
  for (int i = 0; i < 40; ++i) {
    crate->transform().localPosition += Vector3(i < 20 ? -0.4f : 0.4f, 0, 0);
    const Frame parts = Draw(true);
    ASSERT_TRUE(drawn) << "frame " << i;
    const int culled = gameWindow.renderer().stats().world.culled;
    if (culled != culledBefore) {
      crossings += 1;
      EXPECT_LT(gameWindow.renderer().stats().redrawnPixels, whole) << "frame " << i;
    }
    culledBefore = culled;
    gameWindow.renderer().Invalidate();
    const Frame full = Draw(false);
    EXPECT_TRUE(parts.rgb == full.rgb) << "frame " << i << " differs from the same frame drawn whole";
    gameWindow.Present();
  }
  EXPECT_GE(crossings, 2) << "the crate and its shadow leave the view and come back";
}

// Changes that cross each other are drawn as two parts that share pixels: those are drawn part
// after part, so a translucent bar over the crossing is blended once, as in the whole frame.
TEST_F(PartialRedrawTest, PartsThatOverlapLookAsWhenDrawnWhole) {
  OpenDemo();
  Draw(true);
  gameWindow.Present();
  GameObject* canvas = GameObject::Find("DemoCanvas");
  const float scale = canvas->GetComponent<platform::Canvas>()->scaleFactor();
  const float side = static_cast<float>(std::min(gameWindow.drawableWidth(), gameWindow.drawableHeight())) * 0.6f;
  std::vector<platform::Image*> bars;
  for (const platform::Vector2 size : {platform::Vector2(side, 16), platform::Vector2(16, side)}) {
    GameObject* bar = GameObject::Create("Bar", canvas, true);
    platform::RectTransform* rect = bar->rectTransform();
    rect->SetAnchors({0.5f, 0.5f});
    rect->SetSizeDelta(size / scale);
    bars.push_back(bar->AddComponent<platform::Image>());
  }
  Draw(false);
  gameWindow.Present();
  for (int i = 0; i < 3; ++i) {
    for (platform::Image* bar : bars) bar->color = platform::Color(0.2f + 0.2f * i, 0.4f, 0.9f, 0.5f);
    const Frame parts = Draw(false);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(gameWindow.renderer().stats().parts, 2) << "frame " << i << ": the bars change apart";
    gameWindow.renderer().Invalidate();
    const Frame full = Draw(false);
    EXPECT_TRUE(parts.rgb == full.rgb) << "frame " << i << " differs from the same frame drawn whole";
    gameWindow.Present();
  }
}

TEST_F(PartialRedrawTest, ObjectsOutsideTheViewAreNotSent) {
  OpenDemo();
  Run(1);
  const platform::WorldRenderer::Stats all = gameWindow.renderer().stats().world;
  EXPECT_EQ(all.culled, 0);
  GameObject* crate = GameObject::Find("Crate");
  crate->SetActive(false);
  const Frame without = DrawWhole();
  crate->SetActive(true);
  // Far behind the camera, and far off to the side.
  for (const Vector3& away : {Vector3(0, 0.4f, -400), Vector3(300, 0.4f, 4.4f)}) {
    crate->transform().localPosition = away;
    const Frame culled = DrawWhole();
    const platform::WorldRenderer::Stats& stats = gameWindow.renderer().stats().world;
    EXPECT_EQ(stats.objects, all.objects - 1);
    EXPECT_EQ(stats.culled, 2) << "the crate and its shadow";
    EXPECT_LT(stats.triangles, all.triangles);
    EXPECT_TRUE(culled.rgb == without.rgb);
  }
}

}  // namespace
