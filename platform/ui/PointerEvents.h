// Pointer event record and the handler interfaces UI behaviours implement.
#pragma once

#include "platform/Math.h"

namespace platform {

class GameObject;

// One pointer event. Screen positions are pixels with the origin at the bottom-left of the
// window and y up (the backend converts from the window's top-left origin); canvas values are in
// the units of the canvas the receiving handler belongs to.
struct PointerEventData {
  int pointerId = 0;  // the primary pointer (left mouse button or first touch)
  Vector2 position{0, 0};
  Vector2 canvasPosition{0, 0};
  // Movement since the previous event of this press (zero for down and up; the first drag
  // carries everything since the press).
  Vector2 delta{0, 0};
  Vector2 canvasDelta{0, 0};
  Vector2 pressPosition{0, 0};
  // The raycast target the press began on.
  GameObject* pressObject = nullptr;
  // True once the pointer has moved past the UI system's drag threshold.
  bool dragging = false;
};

// Implemented by behaviours on a hit object or one of its parents; the UI system sends each
// event to the nearest such behaviour above the frontmost raycast target.

// The pointer went down over it.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& event) = 0;
};

// The press that went down over it was released (wherever the pointer is now), or was taken
// over by a drag handler further up.
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& event) = 0;
};

// The pointer moved while held, after it passed the drag threshold; once per frame of movement.
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& event) = 0;
};

// Down and up both over it (and no drag handler elsewhere took the press over).
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& event) = 0;
};

}  // namespace platform
