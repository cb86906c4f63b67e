// Conversions from world, viewport and screen points to positions on a canvas.
#pragma once

#include "platform/Math.h"

namespace platform {
class Camera;
class Canvas;
class RectTransform;
}  // namespace platform

// Positions are canvas-local, relative to the canvas centre, in canvas units: what effects and
// markers flying over the interface set as their position under the canvas.
class CanvasPositioningExtensions {
 public:
  // Over a world point as the camera (the main camera when null) sees it. With
  // useNormalizeViewPort the camera's viewport rectangle on the screen is taken into account.
  static platform::Vector3 WorldToCanvasPosition(const platform::Canvas& canvas, const platform::Vector3& worldPosition,
                                                 const platform::Camera* camera = nullptr,
                                                 bool useNormalizeViewPort = false);
  // (0.5, 0.5) is the centre (0, 0, 0).
  static platform::Vector3 ViewportToCanvasPosition(const platform::Canvas& canvas,
                                                    const platform::Vector3& viewportPosition);
  // Screen pixels from the bottom left.
  static platform::Vector3 ScreenToCanvasPosition(const platform::Canvas& canvas,
                                                  const platform::Vector3& screenPosition);
  // Where a widget's centre is on its root canvas, in the same centre-relative units.
  static platform::Vector3 WidgetToCanvasPosition(const platform::RectTransform& widget);
};
