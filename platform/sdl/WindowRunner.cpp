// The real-time loop of the window: events, a frame of the game, drawing, pacing.
#include "platform/sdl/WindowRunner.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Reachability.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/SoundBridge.h"

namespace platform {
namespace {

// How often a window in the background looks for events (and for coming back).
constexpr Uint32 kPausedWakeMilliseconds = 100;

// The software renderer takes and frees a 64 KiB vertex buffer for every draw call. With the C
// library's defaults that memory goes back to the system at the free and is faulted in again,
// page by page, at the next draw: a few thousand page faults a second on an idle farm. Keeping
// the heap's free top (and growing it in larger steps) lets every draw reuse the same pages.
void KeepHeapTop() {
#if defined(__GLIBC__)
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
  mallopt(M_TOP_PAD, 16 << 20);
#endif
}

}  // namespace

bool ParseWindowSize(const std::string& text, int* width, int* height) {
  int w = 0, h = 0;
  char separator = 0, extra = 0;
  if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &separator, &h, &extra) != 3) return false;
  if (separator != 'x' && separator != 'X') return false;
  if (w < 64 || h < 64 || w > 8192 || h > 8192) return false;
  *width = w;
  *height = h;
  return true;
}

int RunWindow(Engine& engine, const WindowOptions& options) {
  KeepHeapTop();
  GameWindow window;
  std::string error;
  bool opened = false;
  {
    // Display libraries that fail on the way (Wayland without its runtime folder) say so on standard error.
    StandardErrorToLog displayChatter;
    opened = window.Open(options, &error);
  }
  if (!opened) {
    std::cerr << "plumbrook: cannot open the window: " << error << "\n";
    Log::Error("window: " + error);
    return 1;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (!options.noDisplayAdvice.empty() && options.screenshotPath.empty() && driver &&
      std::string(driver) == "offscreen" && !(asked && *asked)) {
    std::cerr << options.noDisplayAdvice;
    return 2;
  }
  SoundBridge sound;
  sound.Refresh(engine);
  if (options.audio) window.audio().Open(sound.Mixer(), SoundBridge::kSampleRate);

  const bool screenshot = !options.screenshotPath.empty();
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  uint64_t previous = SDL_GetPerformanceCounter();
  double nextFrame = static_cast<double>(previous) / frequency;
  int status = 0;
  while (!window.closeRequested() && !engine.quitRequested) {
    window.PumpEvents(engine);
    if (window.closeRequested()) break;
    if (window.paused() && !screenshot) {
      // In the background the game stands still, as it would on a phone; the pause notice
      // told it so. Nothing is drawn; wake for events a few times a second (a plain sleep:
      // waiting for events polls every millisecond on drivers that cannot block).
      SDL_Delay(kPausedWakeMilliseconds);
      previous = SDL_GetPerformanceCounter();
      nextFrame = static_cast<double>(previous) / frequency;
      continue;
    }
    const uint64_t now = SDL_GetPerformanceCounter();
    const double realSeconds = screenshot ? 1.0 / 60.0 : static_cast<double>(now - previous) / frequency;
    previous = now;
    if (options.beforeFrame) options.beforeFrame();
    engine.Tick(realSeconds);
    // A game may plug its audio system in during a frame.
    sound.Refresh(engine);
    // A frame that would show what is already on screen is neither drawn nor presented: an idle
    // farm costs the game's tick and the frame's preparation, not the rasteriser's work.
    const bool drawn = window.Render(engine, !screenshot);
    // Offline the game clock stands still behind the cover; the screenshot then waits for real time.
    Reachability* reachability = Reachability::Current();
    const bool clockStill = engine.time.timeScale == 0 && reachability && !reachability->IsOnline();
    const bool stillAtTime = clockStill && engine.time.unscaledTime >= options.screenshotAtSeconds - 1e-9;
    if (screenshot && stillAtTime && engine.time.time < options.screenshotAtSeconds - 1e-9) {
      std::cerr << "plumbrook: game time stands still while the device is offline; the screenshot is taken after "
                << options.screenshotAtSeconds << " s of real time (" << engine.time.time << " s of game time)\n";
    }
    if (screenshot && (engine.time.time >= options.screenshotAtSeconds - 1e-9 || stillAtTime)) {
      if (!window.SaveScreenshot(options.screenshotPath, &error)) {
        std::cerr << "plumbrook: screenshot: " << error << "\n";
        status = 1;
      } else {
        Log::Info("screenshot: " + options.screenshotPath);
      }
      break;
    }
    if (drawn) window.Present();
    if (screenshot || engine.targetFrameRate <= 0) continue;

    // Frame cap: sleep until the next frame is due. No spinning: the kernel wakes a sleeper
    // within a few tens of microseconds, well inside a frame.
    const double frameSeconds = 1.0 / engine.targetFrameRate;
    nextFrame += frameSeconds;
    const double clock = static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
    if (clock > nextFrame + frameSeconds * 2) nextFrame = clock;  // fell behind: do not race to catch up
    if (clock < nextFrame) std::this_thread::sleep_for(std::chrono::duration<double>(nextFrame - clock));
  }
  const FrameRenderer& renderer = window.renderer();
  Log::Info("window: " + std::to_string(renderer.framesDrawn()) + " frames drawn (" +
            std::to_string(static_cast<int>(std::lround(renderer.redrawnShare() * 100))) +
            " % of the screen each, on average), " + std::to_string(renderer.framesSkipped()) +
            " skipped as unchanged");
  engine.NotifyQuit();
  // The device stops before the bridge it reads goes away.
  window.audio().Close();
  return status;
}

}  // namespace platform
