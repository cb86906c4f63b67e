// Size of the drawing surface in pixels, set by the backend.
#pragma once

namespace platform {

class Screen {
 public:
  static int width();
  static int height();
  static void SetSize(int width, int height);
};

}  // namespace platform
