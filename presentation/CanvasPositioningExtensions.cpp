// World, viewport and screen points turned into canvas positions.
#include "presentation/CanvasPositioningExtensions.h"

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiGeometry.h"

using platform::Vector3;

// Turns points into positions measured from a canvas's centre. World and screen points are first
// reduced to viewport fractions and then share ViewportToCanvasPosition, which does the shift and
// scaling; a widget goes by its layout placement instead. When no camera is found, a world point
// yields the centre.
Vector3 CanvasPositioningExtensions::WorldToCanvasPosition(const platform::Canvas& canvas, const Vector3& worldPosition,
                                                           const platform::Camera* camera, bool useNormalizeViewPort) {
  if (!camera) camera = platform::Camera::main();
  if (!camera) return Vector3(0);
  Vector3 viewport = camera->WorldToViewportPoint(worldPosition);
  if (useNormalizeViewPort) {
    // Turns a fraction of the camera's rectangle into a fraction of the screen: 0.5 in a rectangle
    // with x 0.5 and width 0.5 becomes 0.75.
    const platform::Rect& rect = camera->viewport;
    viewport.x = viewport.x * rect.width + rect.x;
    viewport.y = viewport.y * rect.height + rect.y;
  }
  return ViewportToCanvasPosition(canvas, viewport);
}

// On a canvas of 800 by 600, (0.75, 0.5) becomes (200, 0, 0). Nothing is clamped, so fractions
// outside 0 to 1 give points beyond the canvas edge. The incoming z is dropped.
Vector3 CanvasPositioningExtensions::ViewportToCanvasPosition(const platform::Canvas& canvas,
                                                              const Vector3& viewportPosition) {
  const platform::Vector2 size = canvas.size();
  return Vector3((viewportPosition.x - 0.5f) * size.x, (viewportPosition.y - 0.5f) * size.y, 0);
}

Vector3 CanvasPositioningExtensions::ScreenToCanvasPosition(const platform::Canvas& canvas,
                                                            const Vector3& screenPosition) {
  // Used as a divisor, so neither side of the screen size may be zero.
  const platform::Vector2 screen = canvas.screenSize();
  return ViewportToCanvasPosition(canvas, Vector3(screenPosition.x / screen.x, screenPosition.y / screen.y, 0));
}

Vector3 CanvasPositioningExtensions::WidgetToCanvasPosition(const platform::RectTransform& widget) {
  const platform::Vector2 centre = platform::PlacementOf(widget).Center();
  // The climb ends at the topmost parent, so a canvas nested on the way is passed over.
  const platform::GameObject* root = widget.gameObject();
  while (root && root->parent()) root = root->parent();
  const auto* canvas = root ? root->GetComponent<platform::Canvas>() : nullptr;
  // Without a canvas on the root the size is zero, and the centre is returned unshifted.
  const platform::Vector2 size = canvas ? canvas->size() : platform::Vector2(0);
  return Vector3(centre - size * 0.5f, 0);
}
