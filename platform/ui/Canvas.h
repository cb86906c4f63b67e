// Root of a screen interface: reference resolution, scaler and drawing order.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace platform {

class RectTransform;

// Put on a root UI object (GameObject::Create(name, nullptr, true)). Its RectTransform is sized
// to the screen in canvas units: the screen size in pixels divided by scaleFactor(), so the
// reference resolution fits the screen by width, height or a mix. Canvas units and screen
// pixels share the bottom-left origin with y up.
class Canvas : public Behaviour {
 public:
  static constexpr uint32_t kComponentKind = kKindCanvas;
  Canvas() { AddKind(kKindCanvas); }
  Vector2 referenceResolution{1080, 1920};
  // 0 scales so the reference width fills the screen width (the default for portrait), 1 so
  // the reference height fills the screen height; values between blend the two (in log space,
  // as common engines do).
  float matchWidthOrHeight = 0;
  // Canvases with a higher order are drawn later and hit first; equal orders go by the order in
  // which the canvases were enabled (later in front).
  int sortingOrder = 0;

  // Screen pixels per canvas unit.
  float scaleFactor() const;
  // Canvas size in canvas units for the current screen.
  Vector2 size() const;
  // Screen size in pixels this canvas covers (the engine's input screen size).
  Vector2 screenSize() const;
  Vector2 ScreenToCanvas(const Vector2& screenPixels) const;
  Vector2 CanvasToScreen(const Vector2& canvasPoint) const;
  // Fits the RectTransform to the screen; the UI system does this every frame, and a new screen
  // size marks the layout as changed. Only a canvas on a root object does this (and is
  // hit-tested and drawn); one further down is ignored.
  void Refresh();
  // How many times the UI system has laid this canvas out.
  uint64_t LayoutRuns() const { return layoutRuns; }

  void OnEnable() override;
  void OnDisable() override;

  // Enabled canvases in the order they were enabled (of every engine alive).
  static const std::vector<Canvas*>& Enabled();
  uint64_t EnableSequence() const { return enableSequence; }

 private:
  friend class UiSystem;
  uint64_t enableSequence = 0;
  uint64_t layoutRuns = 0;
};

}  // namespace platform
