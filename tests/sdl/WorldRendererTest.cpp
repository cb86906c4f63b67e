// The world drawn by a renderer that keeps what each look put into the frame before looks as the
// same world drawn by a renderer that starts afresh, whatever changed in between.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "WindowFixture.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Look.h"
#include "platform/Transform.h"
#include "platform/sdl/WorldRenderer.h"

namespace {

using platform::GameObject;
using platform::Look;
using platform::ShapeKind;
using platform::Vector3;

class WorldRendererTest : public WindowFixture {
 protected:
  Frame DrawWith(platform::WorldRenderer& renderer) {
    // The scissor test is shared GL state, and one left on by an earlier draw would cut off part
    // of the picture.
    glDisable(GL_SCISSOR_TEST);
    renderer.Draw(platform::Camera::main(), gameWindow.drawableWidth(), gameWindow.drawableHeight());
    Frame frame;
    EXPECT_TRUE(gameWindow.ReadPixels(frame.rgb, frame.width, frame.height));
    return frame;
  }
  // The reference picture: a renderer made for this one frame has nothing kept from earlier ones.
  Frame DrawAfresh() {
    platform::WorldRenderer fresh;
    std::string error;
    EXPECT_TRUE(fresh.Init(&error)) << error;
    return DrawWith(fresh);
  }
};

TEST_F(WorldRendererTest, KeptLooksFollowEveryChangeOfALookAndTheView) {
  OpenDemo();
  // From here on the engine no longer ticks, so the scene differs between frames only by what the
  // changes below do.
  Run(2);
  platform::WorldRenderer kept;
  std::string error;
  ASSERT_TRUE(kept.Init(&error)) << error;
  // Fills the kept renderer with the crate's first look, so that even the first change meets
  // something already kept.
  DrawWith(kept);
  GameObject* crate = GameObject::Find("Crate");
  Look* look = crate->GetComponent<Look>();
  platform::Transform& camera = platform::Camera::main()->transform();
  // Each change leaves the crate's world matrix as it was, but for the last three.
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"colour", [&] { look->color = platform::Color::FromHex(0x3366CC); }},
      {"opacity", [&] { look->opacity = 0.5f; }},
      {"opaque again", [&] { look->opacity = 1; }},
      {"shape", [&] { look->shape = ShapeKind::Cylinder; }},
      {"segments", [&] { look->segments = 5; }},
      {"rounded corners",
       [&] {
         look->shape = ShapeKind::RoundedBox;
         look->cornerRadius = 0.3f;
       }},
      {"no shadow", [&] { look->castShadow = false; }},
      {"shadow again", [&] { look->castShadow = true; }},
      {"changed out of view, then in view again",
       [&] {
         // The crate changes while the camera is 80 units aside and a frame is drawn there. The
         // camera then returns to the same spot, where the old opacity of 1 must not reappear.
         camera.localPosition += Vector3(80, 0, 0);
         look->opacity = 0.9f;
         DrawWith(kept);
         camera.localPosition -= Vector3(80, 0, 0);
       }},
      {"faded out while the view moves",
       [&] {
         look->opacity = 0;
         // Unlike the shift above, this one stays, so later changes are seen from here.
         camera.localPosition += Vector3(0.5f, 0, 0);
         DrawWith(kept);
         // A second frame with neither the view nor the look changed, before the crate shows
         // again.
         DrawWith(kept);
         look->opacity = 0.9f;
       }},
      {"squashed flat", [&] { crate->transform().localScale.y = 0; }},
      {"grown back and moved",
       [&] {
         crate->transform().localScale.y = 0.8f;
         crate->transform().localPosition += Vector3(0.3f, 0, 0);
       }},
  };
  // Changes pile up and are not undone, so their order matters: the crate keeps its rounded shape
  // through all that follow it.
  for (const auto& [name, change] : changes) {
    change();
    // Both renderers draw the same unticked scene, and the frames must match byte for byte, with
    // no tolerance.
    const Frame warm = DrawWith(kept);
    EXPECT_TRUE(warm.rgb == DrawAfresh().rgb) << name;
  }
}

}  // namespace
