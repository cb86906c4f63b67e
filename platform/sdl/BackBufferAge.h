// What the window's back buffer still holds when a frame starts, asked of the window system.
#pragma once

namespace platform {

// Needs the window's OpenGL context current when detecting and asking.
class BackBufferAge {
 public:
  // Finds out once how the current context's window system tells what its back buffer holds.
  void Detect();
  // True when Query can answer at all.
  bool known() const { return source != Source::Unknown; }
  // How many presents ago the back buffer's contents were drawn: 1 when it holds the frame
  // presented last, 2 the one before, and so on; 0 when its contents are undefined or unknown.
  int Query() const;

 private:
  enum class Source {
    Unknown,
    Unswapped,     // an offscreen pbuffer: a swap leaves its only buffer as it is
    EglAge,        // EGL_EXT_buffer_age
    EglPreserved,  // a window surface whose swap keeps the back buffer
    GlxAge,        // GLX_EXT_buffer_age
  };
  Source source = Source::Unknown;
};

}  // namespace platform
