// Fits the interface canvas to tall and wide phone screens.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Object.h"
#include "platform/ui/Canvas.h"

// On screens at least as tall as 16:9 the reference height grows with the screen, so the
// layout keeps its width and gains room at the top and bottom; on squarer screens (tablets)
// the canvas matches the height instead, so nothing is cut off at the top or bottom.
class CanvasReferenceScaler : public platform::Behaviour {
 public:
  // The canvas scaler of the same object (reference resolution and match factor).
  platform::Handle<platform::Canvas> cs;

  // Runs once when the canvas is created: takes the canvas of the same object.
  void Awake() override;
  // Runs before the first frame: adapts the scaler to the screen's aspect ratio.
  void Start() override;
};
