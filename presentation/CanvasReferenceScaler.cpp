// The canvas scaler's adjustment to the screen's aspect ratio.
#include "presentation/CanvasReferenceScaler.h"

#include "platform/GameObject.h"

// Adapts the canvas's scaling once to the screen's height-to-width ratio: Awake fills cs if it was
// left unset, and Start changes either the reference height or the match factor.
void CanvasReferenceScaler::Awake() {
  if (!cs) cs = gameObject()->GetComponent<platform::Canvas>();
}

void CanvasReferenceScaler::Start() {
  platform::Canvas* canvas = cs.Get();
  if (!canvas) return;
  const platform::Vector2 screen = canvas->screenSize();
  if (screen.x <= 0) return;
  const float ratio = screen.y / screen.x;
  if (ratio >= 1.777f) {
    // A ratio of 2 with a reference width of 1000 gives a reference height of 2000.
    canvas->referenceResolution =
        platform::Vector2(canvas->referenceResolution.x, canvas->referenceResolution.x * ratio);
  } else {
    canvas->matchWidthOrHeight = 1;
  }
}
