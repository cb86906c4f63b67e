// The SDL window with its OpenGL context, and the events it turns into engine input.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/sdl/AudioOutput.h"
#include "platform/sdl/FrameRenderer.h"
#include "platform/sdl/WindowRunner.h"

namespace platform {

class Engine;

// Owns SDL's video subsystem for its lifetime. Tests and benchmarks drive it frame by frame;
// RunWindow wraps the same calls in the real-time loop.
class GameWindow {
 public:
  GameWindow() = default;
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Creates the window (hidden ones still render) and the renderer; false with a reason.
  bool Open(const WindowOptions& options, std::string* error);

  // Drains SDL's event queue into the engine: pointer and keys, focus and pause notices,
  // size changes, F11, close.
  void PumpEvents(Engine& engine);
  // Handles one event (PumpEvents calls this; tests feed synthetic events).
  void HandleEvent(Engine& engine, const SDL_Event& event);
  // Draws the engine's current state into the back buffer and returns true. With
  // `skipUnchanged`, a frame that would look the same as the one on screen is not drawn and
  // false is returned; it must then not be presented either.
  bool Render(Engine& engine, bool skipUnchanged = false);
  void Present();
  // The back buffer as RGB rows from the top, after Render and before Present.
  bool ReadPixels(std::vector<uint8_t>& rgb, int& width, int& height) const;
  bool SaveScreenshot(const std::string& path, std::string* error) const;

  void SetFullscreen(bool on);
  bool fullscreen() const { return isFullscreen; }
  // Minimised or without focus: the loop stops ticking the game until it comes back.
  bool paused() const { return !focused || minimised; }
  bool closeRequested() const { return closing; }
  int drawableWidth() const { return pixelWidth; }
  int drawableHeight() const { return pixelHeight; }
  // Converts a point in window coordinates (points, origin top-left) to the engine's pointer
  // coordinates (drawable pixels, origin bottom-left).
  Vector2 ToPointer(float windowX, float windowY) const;
  bool vsync() const { return swapInterval; }

  SDL_Window* window() const { return sdlWindow; }
  FrameRenderer& renderer() { return *frameRenderer; }
  AudioOutput& audio() { return audioOutput; }

 private:
  void UpdateSize(Engine* engine);
  void SetFocused(Engine& engine, bool value);
  void SetMinimised(Engine& engine, bool value);

  SDL_Window* sdlWindow = nullptr;
  SDL_GLContext context = nullptr;
  std::unique_ptr<FrameRenderer> frameRenderer;
  AudioOutput audioOutput;
  int pixelWidth = 0, pixelHeight = 0;
  int pointWidth = 0, pointHeight = 0;
  bool isFullscreen = false;
  bool focused = true, minimised = false;
  bool closing = false;
  bool swapInterval = false;
  bool videoOpen = false;
  SDL_FingerID primaryFinger = 0;
  bool fingerDown = false;
};

}  // namespace platform
