// The windowed run of the game: options and the loop that app/main.cpp hands the engine to.
#pragma once

#include <functional>
#include <string>

namespace platform {

class Engine;

struct WindowOptions {
  int width = 540;  // window size in screen points (`--window WxH`); pixels may be more on high-DPI
  int height = 960;
  bool fullscreen = false;  // start full screen (F11 toggles at any time)
  // `--screenshot FILE --at SECONDS`: run on fixed 1/60 s steps as fast as possible until that
  // much game time has passed, save the frame as a PNG and return. Fixed steps make the same
  // command give the same picture.
  std::string screenshotPath;
  double screenshotAtSeconds = 0;
  bool audio = true;  // open the sound device (falls back to a silent dummy device by itself)
  std::string title = "Plumbrook Farm";
  // Printed (and the run refused with status 2) when SDL finds no display and would draw off
  // screen, unseen, though nobody asked for that; empty: run anyway.
  std::string noDisplayAdvice;
  // Called after the window's events and before every tick: a script may set the input there.
  std::function<void()> beforeFrame;
};

// Parses "540x960" (also "540X960"); false for anything else or sizes outside 64..8192.
bool ParseWindowSize(const std::string& text, int* width, int* height);

// Opens the window and runs the engine until the window is closed or the game asks to quit,
// then sends the quit notice. Returns the process exit status: 0 on a normal end, 1 when no
// window or OpenGL 3.3 context could be made or the screenshot could not be written. Scenes
// should be registered and loaded before; the engine is not shut down here.
int RunWindow(Engine& engine, const WindowOptions& options);

}  // namespace platform
