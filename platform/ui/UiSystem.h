// The UI system: layout, hit testing, pointer event dispatch and the list of things to draw.
#pragma once

#include <utility>
#include <vector>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiGeometry.h"

namespace platform {

class Canvas;
class Component;
class ContentSizeFitter;
class LayoutGroup;
class Graphic;
class Image;
class ScrollRect;
class Text;

// One raycast target under a screen point.
struct RaycastHit {
  Graphic* graphic = nullptr;
  GameObject* gameObject = nullptr;
  Canvas* canvas = nullptr;
  Vector2 canvasPosition{0, 0};
  // False under a canvas group that is not interactable: the hit still blocks what is behind
  // it, but no handler reacts.
  bool interactable = true;
};

// One graphic to draw, as the window renderer consumes it. All geometry is in canvas units
// (origin bottom-left, y up); multiply by pixelsPerUnit for screen pixels (or use the Screen*
// helpers). To draw an item:
//   1. if clipped, scissor to clip;
//   2. take rect (already letterboxed for Image::preserveAspect), mirror it horizontally when
//      mirrored is set, then rotate it by `rotation` degrees counter-clockwise about its centre;
//   3. draw the image (image != null: sprite, type, FillShape(), cornerRadius * scale) or the
//      text (text != null: string, fontSize * scale.y, bold, outline, outlineWidth * scale.y,
//      alignment, wrap; cache glyphs by text->revision()) with `color`, which already holds the
//      graphic's colour times the button tint, and alpha times the canvas groups' alpha.
// Read nothing else from the Image or Text for colour, alpha or position.
struct UiDrawItem {
  const Graphic* graphic = nullptr;
  const Image* image = nullptr;  // exactly one of image and text is set
  const Text* text = nullptr;
  const Canvas* canvas = nullptr;
  int sortingOrder = 0;  // of the canvas
  Rect rect;             // before rotation
  float rotation = 0;    // degrees, counter-clockwise, about rect.center()
  bool mirrored = false;
  // Canvas units per local unit along the object's X and Y (popup scale tweens).
  Vector2 scale{1, 1};
  Color color;
  bool clipped = false;
  Rect clip;  // valid when clipped; may be smaller than rect
  float pixelsPerUnit = 1;

  Rect ScreenRect() const { return Scaled(rect); }
  Rect ScreenClip() const { return Scaled(clip); }

 private:
  Rect Scaled(const Rect& r) const {
    return Rect{r.x * pixelsPerUnit, r.y * pixelsPerUnit, r.width * pixelsPerUnit, r.height * pixelsPerUnit};
  }
};

// Added by the app or a test with engine.AddSystem(std::make_unique<UiSystem>()). Each frame:
// at its start (after the input edges) it lays the canvases out, hit-tests the pointer and sends
// the pointer events; after LateUpdate it lays out again so drawing sees this frame's changes.
//
// Hit testing runs front to back: canvases by sortingOrder (higher first), and inside a canvas
// in reverse drawing order (later siblings and children in front of earlier ones). A graphic
// counts when it is active and enabled, has raycastTarget set, covers a non-empty rect (scale 0
// hides it and its subtree), lies inside the masks above it and every canvas group above it
// blocks raycasts. Events go to the nearest handler on the frontmost hit object or its parents.
class UiSystem : public EngineSystem {
 public:
  // The engine whose scenes and input it reads; null: the current engine.
  explicit UiSystem(Engine* engine = nullptr);
  // The system of the current engine, or null.
  static UiSystem* Current();

  // Pointer travel in screen pixels after which a press becomes a drag.
  float dragThreshold = 10;

  void OnFrameStart() override;
  void OnLateFrame() override;

  // The pointer is over a raycast target this frame (hovering or pressed).
  bool IsPointerOverUI() const { return pointerOverUI; }
  // The current press (or the last one, once released) began over a raycast target: game code
  // checks it so a tap on a button is not also a tap on the world.
  bool PointerPressStartedOnUI() const { return pressStartedOnUI; }
  bool IsPressing() const { return pressing; }
  bool IsDragging() const { return dragging; }

  // Raycast targets under a screen point, frontmost first, with the current layout.
  std::vector<RaycastHit> RaycastAll(const Vector2& screenPosition);
  // Every visible graphic, back to front (see UiDrawItem).
  std::vector<UiDrawItem> CollectDrawList();
  // The same into a list the caller keeps (cleared first), allocating nothing once it is big enough.
  void CollectDrawList(std::vector<UiDrawItem>& items);
  // Screen position (pixels, bottom-left origin) of a widget's centre, for bots and tests.
  Vector2 ScreenCenterOf(const RectTransform& target);
  // Fits canvases to the screen, then, on each canvas whose layout changed since it was last laid
  // out (RectTransform::IsLayoutDirty on its root), applies the content size fitters (deepest
  // first), the layout groups (top down) and clamps the scroll rects, visiting those components
  // alone and allocating nothing once warm. A pass that still moved something leaves its canvas
  // marked, so the next call lays it out again until nothing moves. Runs once a frame by itself,
  // and again before drawing.
  void RefreshLayout();
  // This engine's root canvases, back to front.
  std::vector<Canvas*> Canvases() const;

 private:
  // A graphic with the state its ancestors give it, in drawing order.
  struct Node {
    Graphic* graphic = nullptr;
    UiPlacement placement;
    Color tint{1, 1, 1, 1};
    float alpha = 1;
    bool blocks = true;
    bool interactable = true;
    bool clipped = false;
    Rect clip;
  };
  struct Inherited {
    float alpha = 1;
    bool blocks = true;
    bool interactable = true;
    bool clipped = false;
    Rect clip;
    // Drawing only: a subtree faded out to nothing is left out (hit testing still sees it).
    bool skipInvisible = false;
  };
  struct Tint {
    const Graphic* graphic;
    Color factor;
  };

  Engine& Owner() const;
  // Canvases() into a list of the system's own, refilled on each call.
  const std::vector<Canvas*>& LiveCanvases() const;
  // Depth of the component's object below a root with one of the canvases being laid out; -1
  // when it is under none of them.
  int DepthUnderLaidOutCanvas(const Component& component) const;
  void CollectNodes(GameObject& object, const UiPlacement* parent, Inherited state, std::vector<Tint>& tints,
                    std::vector<Node>& out) const;
  std::vector<RaycastHit> Raycast(const Vector2& screenPosition) const;
  PointerEventData MakeEvent(const Vector2& position, const Vector2& delta, const Component* receiver) const;
  void BeginPress(const std::vector<RaycastHit>& hits, const Vector2& position);
  void ContinuePress(const Vector2& position);
  void EndPress(const std::vector<RaycastHit>& hits, const Vector2& position);

  Engine* engine = nullptr;
  mutable std::vector<Canvas*> liveCanvases;
  std::vector<Canvas*> laidOut;
  std::vector<std::pair<int, ContentSizeFitter*>> fitOrder;
  std::vector<std::pair<int, LayoutGroup*>> groupOrder;
  std::vector<ScrollRect*> scrollOrder;
  std::vector<Node> drawNodes;
  std::vector<Tint> drawTints;
  size_t lastDrawCount = 0;
  bool pointerOverUI = false;
  bool pressStartedOnUI = false;
  bool pressing = false;
  bool dragging = false;
  bool clickEligible = false;
  Vector2 pressPosition{0, 0};
  Vector2 lastPosition{0, 0};
  Handle<GameObject> pressObject;
  Handle<Component> downHandler, upHandler, clickHandler, dragHandler;
};

}  // namespace platform
