// Root of a screen interface: scaling between screen pixels and canvas units.
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"

namespace platform {
namespace {

// Converts between screen pixels and canvas units and keeps the list of enabled canvases. The
// scale is computed from the current screen size at each call, and the canvas size and both
// conversions go through it, so they agree with each other. Enabling appends a canvas and
// disabling takes it out, which keeps the list in enabling order.
std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> canvases;
  return canvases;
}

uint64_t nextSequence = 1;

}  // namespace

Vector2 Canvas::screenSize() const {
  const Vector2 screen = Engine::HasCurrent() ? Engine::Current().input.screenSize : referenceResolution;
  // At least one pixel each way, so scaleFactor() never takes the logarithm of zero.
  return glm::max(screen, Vector2(1, 1));
}

float Canvas::scaleFactor() const {
  const Vector2 screen = screenSize();
  const Vector2 reference = glm::max(referenceResolution, Vector2(1, 1));
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  const float logWidth = std::log2(screen.x / reference.x);
  const float logHeight = std::log2(screen.y / reference.y);
  // For a 1080 x 1920 reference on a 2160 x 1920 screen the logarithms are 1 and 0: match 0 gives
  // 2, match 1 gives 1 and match 0.5 gives about 1.41.
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

Vector2 Canvas::size() const { return screenSize() / scaleFactor(); }

Vector2 Canvas::ScreenToCanvas(const Vector2& screenPixels) const { return screenPixels / scaleFactor(); }

Vector2 Canvas::CanvasToScreen(const Vector2& canvasPoint) const { return canvasPoint * scaleFactor(); }

void Canvas::Refresh() {
  RectTransform* rect = gameObject()->rectTransform();
  if (!rect || gameObject()->parent()) return;
  // Through the setters, so only a new screen size (or scaler setting) marks the layout.
  rect->SetAnchors(Vector2(0, 0));
  rect->SetPivot(Vector2(0, 0));
  rect->SetAnchoredPosition(Vector2(0, 0));
  rect->SetSizeDelta(size());
  // Canvas units are defined by the scaler alone.
  rect->localScale = Vector3(1, 1, 1);
  rect->localRotation = Quaternion(1, 0, 0, 0);
}

void Canvas::OnEnable() {
  enableSequence = nextSequence++;
  Registry().push_back(this);
  // Marked here because Refresh leaves the layout unmarked when the screen size has not changed.
  if (RectTransform* rect = gameObject()->rectTransform()) rect->MarkLayoutDirty();
  Refresh();
}

void Canvas::OnDisable() {
  auto& canvases = Registry();
  canvases.erase(std::remove(canvases.begin(), canvases.end(), this), canvases.end());
}

const std::vector<Canvas*>& Canvas::Enabled() { return Registry(); }

}  // namespace platform
