// Partial fills drawn by the interface renderer match the shape the Image widget describes.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include "WindowFixture.h"
#include "platform/ui/Image.h"

namespace {

using platform::Image;
using platform::UiFill;
using platform::Vector2;

// Inside the triangle fan (p[0], p[i], p[i+1]) that Image::FillShape returns.
bool InFan(const std::vector<Vector2>& fan, const Vector2& point) {
  // Twice the signed area of triangle a, b, p: the sign tells on which side of the line from a to
  // b the point lies, and zero means on the line.
  const auto side = [](Vector2 a, Vector2 b, Vector2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
  // A fan of fewer than three points has no triangle, so the loop is skipped and nothing counts as
  // filled.
  for (size_t i = 1; i + 1 < fan.size(); ++i) {
    const float d1 = side(fan[0], fan[i], point), d2 = side(fan[i], fan[i + 1], point), d3 = side(fan[i + 1], fan[0], point);
    const bool negative = d1 < 0 || d2 < 0 || d3 < 0, positive = d1 > 0 || d2 > 0 || d3 > 0;
    // Only mixed signs put the point outside. Accepting all of one sign, whichever it is, makes
    // the test work for triangles wound either way, and a point on an edge counts as inside.
    if (!(negative && positive)) return true;
  }
  return false;
}

class UiFillTest : public WindowFixture {};

TEST_F(UiFillTest, FillsMatchTheWidgetGeometry) {
  OpenDemo(300, 300);
  const struct {
    // The widget and the renderer have separate enums, so each case names the same fill twice,
    // once for each side.
    Image::FillMethod method;
    UiFill fill;
    int origin;
    bool clockwise;
    float amount;
  } cases[] = {
      {Image::FillMethod::Horizontal, UiFill::Horizontal, 0, true, 0.31f},
      {Image::FillMethod::Horizontal, UiFill::Horizontal, 1, true, 0.31f},
      {Image::FillMethod::Vertical, UiFill::Vertical, 0, true, 0.73f},
      {Image::FillMethod::Vertical, UiFill::Vertical, 1, true, 0.73f},
      {Image::FillMethod::Radial90, UiFill::Radial90, 0, true, 0.4f},
      {Image::FillMethod::Radial90, UiFill::Radial90, 2, false, 0.7f},
      {Image::FillMethod::Radial180, UiFill::Radial180, 0, true, 0.35f},
      {Image::FillMethod::Radial180, UiFill::Radial180, 3, false, 0.8f},
      {Image::FillMethod::Radial360, UiFill::Radial360, 2, true, 0.3f},
      {Image::FillMethod::Radial360, UiFill::Radial360, 1, false, 0.85f},
      {Image::FillMethod::Radial360, UiFill::Radial360, 0, true, 0.55f},
  };
  const platform::Rect square{50, 50, 200, 200};
  for (const auto& c : cases) {
    Image reference;
    reference.type = Image::Type::Filled;
    reference.fillMethod = c.method;
    reference.fillOrigin = c.origin;
    reference.fillClockwise = c.clockwise;
    reference.fillAmount = c.amount;
    const std::vector<Vector2> fan = reference.FillShape();

    // Black behind a white quad, with the demo scene left undrawn, so a bright pixel can only come
    // from the fill.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    platform::UiRenderer& ui = gameWindow.renderer().ui();
    ui.Begin(300, 300);
    platform::UiShapeQuad quad;
    quad.rect = square;
    quad.color = platform::Color(1, 1, 1, 1);
    quad.fill = c.fill;
    quad.fillAmount = c.amount;
    quad.fillOrigin = c.origin;
    quad.fillClockwise = c.clockwise;
    ui.AddShape(quad);
    ui.End();
    Frame frame;
    ASSERT_TRUE(gameWindow.ReadPixels(frame.rgb, frame.width, frame.height));

    int mismatches = 0, probes = 0;
    for (int j = 0; j < 25; ++j) {
      for (int i = 0; i < 25; ++i) {
        // Centre of a cell in a 25 by 25 grid over the square, as a fraction like the fan's
        // points. Cell 0 gives 0.02, which is pixel 50 + 0.02 * 200 = 54.
        const Vector2 fraction((i + 0.5f) / 25, (j + 0.5f) / 25);
        const int x = static_cast<int>(square.x + fraction.x * square.width);
        const int yUp = static_cast<int>(square.y + fraction.y * square.height);
        // Fractions count upwards but the rows read back start at the top, so yUp 54 in a frame
        // 300 high is row 245.
        const bool lit = frame.At(x, frame.height - 1 - yUp).r > 0.5f;
        probes += 1;
        // Adds one when the drawn pixel and the fan disagree, in either direction.
        mismatches += lit != InFan(fan, fraction);
      }
    }
    // Probes that straddle the fill's edge may go either way.
    EXPECT_LE(mismatches, 12) << "method " << static_cast<int>(c.method) << " origin " << c.origin
                              << (c.clockwise ? " clockwise" : " counter-clockwise") << " of " << probes;
  }
}

}  // namespace
