// Projections of the main camera between world, viewport and screen.
#include <cmath>

#include "EngineFixture.h"
#include "platform/Camera.h"
#include "platform/Screen.h"

using platform::Camera;
using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

namespace {

// Places one camera at the origin, looking along +z, on a portrait screen. The expected values
// below depend on this size, because the width of the view follows from the screen's aspect ratio.
class CameraProjectionTest : public EngineFixture {
 protected:
  CameraProjectionTest() {
    platform::Screen::SetSize(1080, 1920);
    camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
    // The vertical angle of the whole view in degrees, so half of it, 30, lies above the centre
    // line.
    camera->fieldOfView = 60;
  }

  Camera* camera = nullptr;
};

TEST_F(CameraProjectionTest, KnownPointsFromTheOriginLookingForward) {
  // 10 * tan 30° is about 5.77 m. The half width is 1080 / 1920 of that, about 3.25 m.
  const float halfHeight = 10 * std::tan(glm::radians(30.0f));  // at 10 m, fov 60
  const float halfWidth = halfHeight * 1080.0f / 1920.0f;
  struct Case {
    Vector3 world;
    Vector3 viewport;
  };
  // Viewport x and y run from 0 at the left and bottom edges to 1 at the right and top, and z is
  // the distance in front of the camera. At 20 m the half height is about 11.55 m, so a point 5.77
  // m down lies halfway to the bottom edge, at 0.25.
  const Case cases[] = {
      {{0, 0, 10}, {0.5f, 0.5f, 10}},               // straight ahead
      {{0, halfHeight, 10}, {0.5f, 1.0f, 10}},      // top edge
      {{-halfWidth, 0, 10}, {0.0f, 0.5f, 10}},      // left edge
      {{halfWidth / 2, 0, 10}, {0.75f, 0.5f, 10}},  // right half
      {{0, -halfHeight, 20}, {0.5f, 0.25f, 20}},    // twice as far: half as low on the screen
      {{0, 0, -5}, {0.5f, 0.5f, -5}},               // behind: negative distance
  };
  for (const Case& c : cases) {
    const Vector3 got = camera->WorldToViewportPoint(c.world);
    EXPECT_NEAR(got.x, c.viewport.x, 1e-4f) << c.world.x << "," << c.world.y << "," << c.world.z;
    EXPECT_NEAR(got.y, c.viewport.y, 1e-4f) << c.world.x << "," << c.world.y << "," << c.world.z;
    EXPECT_NEAR(got.z, c.viewport.z, 1e-4f) << c.world.x << "," << c.world.y << "," << c.world.z;
  }
  const Vector3 centre = camera->WorldToScreenPoint({0, 0, 10});
  EXPECT_NEAR(centre.x, 540.0f, 1e-2f);
  EXPECT_NEAR(centre.y, 960.0f, 1e-2f);
}

TEST_F(CameraProjectionTest, ViewportAndWorldRoundTripForAPlacedCamera) {
  camera->transform().SetPosition({4, 12, -9});
  camera->transform().SetEulerAngles({50, 20, 0});
  for (const Vector3 world : {Vector3(0, 0, 0), Vector3(6, 1, 3), Vector3(-3, 0, 8)}) {
    const Vector3 viewport = camera->WorldToViewportPoint(world);
    // The way back relies on z as the distance from the camera, so the chosen points must lie in
    // front of it.
    EXPECT_GT(viewport.z, 0.0f);
    const Vector3 back = camera->ViewportToWorldPoint(viewport);
    EXPECT_NEAR(glm::distance(back, world), 0.0f, 1e-3f);
    // The ray through the point's screen position passes through the point.
    const platform::Ray ray = camera->ScreenPointToRay(Vector2(camera->WorldToScreenPoint(world)));
    const Vector3 toPoint = world - ray.origin;
    // For a unit direction this is the sine of the angle between the ray and the point, so the
    // tolerance means the same for near and far points.
    EXPECT_NEAR(glm::length(glm::cross(ray.direction, toPoint)) / glm::length(toPoint), 0.0f, 1e-4f);
  }
}

}  // namespace
