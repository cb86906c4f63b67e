// Window and context creation, event translation, presenting and screenshots.
#include "platform/sdl/GameWindow.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/sdl/PngWriter.h"
#include "platform/sdl/WindowIcon.h"

namespace platform {
namespace {

// Runs an SDL window with an OpenGL 3.3 core context and turns SDL events into engine input. Open
// has to succeed before frames can be drawn: it makes the window, the context and the renderer in
// that order, and the destructor takes them down in reverse. A frame passes through PumpEvents,
// which refreshes the sizes and feeds each queued event to HandleEvent, then Render, then Present.
// Drawing, pointer conversion and screenshots share the sizes kept by UpdateSize, while the focus
// and minimised flags together decide when the engine hears of a pause.
bool KeyOf(SDL_Keycode code, Key* key) {
  switch (code) {
    case SDLK_w: *key = Key::W; return true;
    case SDLK_a: *key = Key::A; return true;
    case SDLK_s: *key = Key::S; return true;
    case SDLK_d: *key = Key::D; return true;
    case SDLK_UP: *key = Key::Up; return true;
    case SDLK_DOWN: *key = Key::Down; return true;
    case SDLK_LEFT: *key = Key::Left; return true;
    case SDLK_RIGHT: *key = Key::Right; return true;
    case SDLK_SPACE: *key = Key::Space; return true;
    case SDLK_ESCAPE: *key = Key::Escape; return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: *key = Key::Enter; return true;
    case SDLK_F11: *key = Key::F11; return true;
    case SDLK_TAB: *key = Key::Tab; return true;
    default: return false;
  }
}

}  // namespace

// The context, the window and the video subsystem are released only if they were made, so this
// also cleans up after an Open that stopped halfway.
GameWindow::~GameWindow() {
  audioOutput.Close();
  // The renderer's GL objects go while the context is still there.
  frameRenderer.reset();
  if (context) SDL_GL_DeleteContext(context);
  if (sdlWindow) SDL_DestroyWindow(sdlWindow);
  if (videoOpen) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool GameWindow::Open(const WindowOptions& options, std::string* error) {
  // Adds SDL's own reason and returns false, so a failed SDL call can end Open in one statement.
  // Failures that SDL knows nothing about write their message themselves.
  const auto fail = [error](const std::string& what) {
    if (error) *error = what + ": " + SDL_GetError();
    return false;
  };
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("SDL video");
  videoOpen = true;
  // SDL reads these attributes while creating the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  // With high DPI allowed, the drawable can have more pixels than the window has points, which is
  // why both sizes are tracked.
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  sdlWindow = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(64, options.width), std::max(64, options.height), flags);
  if (!sdlWindow) return fail("window");
  isFullscreen = options.fullscreen;
  SDL_SetWindowMinimumSize(sdlWindow, 160, 240);
  // Without an icon the window still opens. SDL keeps its own copy, so the surface can be freed at
  // once.
  if (SDL_Surface* icon = MakeWindowIcon(64)) {
    SDL_SetWindowIcon(sdlWindow, icon);
    SDL_FreeSurface(icon);
  }
  context = SDL_GL_CreateContext(sdlWindow);
  if (!context) return fail("OpenGL 3.3 core context");
  // The version comes as ten times the major plus the minor number, so 3.3 reads as 33 and 3.2 as
  // 32, which is refused. The query needs the context made current just above.
  if (epoxy_gl_version() < 33) {
    if (error) *error = "OpenGL 3.3 is needed, the driver gives " + std::to_string(epoxy_gl_version());
    return false;
  }
  // Fails under Xvfb and on some drivers; the loop paces frames by itself then.
  swapInterval = SDL_GL_SetSwapInterval(1) == 0;
  Log::Info(std::string("window: ") + SDL_GetCurrentVideoDriver() + ", " +
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", GL " +
            reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  frameRenderer = std::make_unique<FrameRenderer>();
  if (!frameRenderer->Init(error)) return false;
  // No engine is at hand yet: its input learns the screen size from the first PumpEvents.
  UpdateSize(nullptr);
  return true;
}

void GameWindow::UpdateSize(Engine* engine) {
  SDL_GL_GetDrawableSize(sdlWindow, &pixelWidth, &pixelHeight);
  SDL_GetWindowSize(sdlWindow, &pointWidth, &pointHeight);
  // A size of zero becomes 1, so the renderer and the screenshot buffer get at least one pixel.
  pixelWidth = std::max(1, pixelWidth);
  pixelHeight = std::max(1, pixelHeight);
  Screen::SetSize(pixelWidth, pixelHeight);
  if (engine) engine->input.screenSize = Vector2(pixelWidth, pixelHeight);
}

// The scale comes from the two sizes and y is flipped. In a window of 800 x 600 points with 1600 x
// 1200 pixels, the point (100, 50) becomes (200, 1100). A point size of zero falls back to a scale
// of 1 instead of dividing by it.
Vector2 GameWindow::ToPointer(float windowX, float windowY) const {
  const float sx = pointWidth > 0 ? static_cast<float>(pixelWidth) / static_cast<float>(pointWidth) : 1.0f;
  const float sy = pointHeight > 0 ? static_cast<float>(pixelHeight) / static_cast<float>(pointHeight) : 1.0f;
  return Vector2(windowX * sx, static_cast<float>(pixelHeight) - windowY * sy);
}

void GameWindow::SetFullscreen(bool on) {
  // The flag follows only a switch that SDL accepted, so the next F11 toggles from the real state.
  if (SDL_SetWindowFullscreen(sdlWindow, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) isFullscreen = on;
}

// Pausing depends on both flags, so it is compared before and after, and the engine is told only
// when the outcome changed. A window that gains focus while still minimised sends a focus notice
// but stays paused; SetMinimised reports the resume later.
void GameWindow::SetFocused(Engine& engine, bool value) {
  if (focused == value) return;
  const bool wasPaused = paused();
  focused = value;
  engine.NotifyFocus(value);
  if (paused() != wasPaused) engine.NotifyPause(paused());
}

// Clearing the focus here makes a later focus-lost event return early in SetFocused, so the engine
// gets no second notice. Restoring does not give the focus back: the pause lasts until a
// focus-gained event.
void GameWindow::SetMinimised(Engine& engine, bool value) {
  if (minimised == value) return;
  const bool wasPaused = paused();
  minimised = value;
  if (value && focused) {
    // A minimised window has no focus, even when the window manager forgets to say so.
    focused = false;
    engine.NotifyFocus(false);
  }
  if (paused() != wasPaused) engine.NotifyPause(paused());
}

void GameWindow::PumpEvents(Engine& engine) {
  // Done before the queue is drained, so pointer positions are converted with the current sizes
  // even when no size event came.
  UpdateSize(&engine);
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(engine, event);
}

void GameWindow::HandleEvent(Engine& engine, const SDL_Event& event) {
  InputState& input = engine.input;
  switch (event.type) {
    case SDL_QUIT: closing = true; break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: SetFocused(engine, false); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: SetFocused(engine, true); break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: SetMinimised(engine, true); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
          SetMinimised(engine, false);
          // Otherwise an unchanged frame could be skipped and the restored window left without its
          // picture.
          if (frameRenderer) frameRenderer->Invalidate();
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: UpdateSize(&engine); break;
        // The window system may have lost what the window showed: draw the next frame whole.
        case SDL_WINDOWEVENT_EXPOSED:
          if (frameRenderer) frameRenderer->Invalidate();
          break;
        case SDL_WINDOWEVENT_CLOSE: closing = true; break;
        default: break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches arrive as finger events too; their mouse copies would press twice.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      input.SetPointer(event.type == SDL_MOUSEBUTTONDOWN,
                       ToPointer(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      break;
    case SDL_MOUSEMOTION:
      // While a finger holds the pointer, a real mouse must not drag it elsewhere.
      if (event.motion.which == SDL_TOUCH_MOUSEID || fingerDown) break;
      input.SetPointerPosition(ToPointer(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // The first finger down is the pointer until it lifts; other fingers are ignored.
      if (event.type == SDL_FINGERDOWN && !fingerDown) {
        fingerDown = true;
        primaryFinger = event.tfinger.fingerId;
      } else if (!fingerDown || event.tfinger.fingerId != primaryFinger) {
        break;
      }
      // Finger positions run from 0 to 1 with the origin at the top left, so they scale by pixels
      // directly and do not go through ToPointer. At y = 0.25 in a drawable 800 pixels high, the
      // pointer is 600 above the bottom.
      const Vector2 position(event.tfinger.x * static_cast<float>(pixelWidth),
                             (1.0f - event.tfinger.y) * static_cast<float>(pixelHeight));
      if (event.type == SDL_FINGERMOTION) {
        input.SetPointerPosition(position);
      } else {
        input.SetPointer(event.type == SDL_FINGERDOWN, position);
        if (event.type == SDL_FINGERUP) fingerDown = false;
      }
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      Key key;
      if (!KeyOf(event.key.keysym.sym, &key)) break;
      const bool down = event.type == SDL_KEYDOWN;
      input.SetKey(key, down);
      // A held key sends repeated key-downs; without the repeat test, holding F11 would keep
      // flipping the mode. SetKey above does receive the repeats.
      if (key == Key::F11 && down && !event.key.repeat) SetFullscreen(!isFullscreen);
      break;
    }
    default: break;
  }
}

bool GameWindow::Render(Engine& engine, bool skipUnchanged) {
  return frameRenderer->Render(engine, pixelWidth, pixelHeight, skipUnchanged);
}

void GameWindow::Present() {
  SDL_GL_SwapWindow(sdlWindow);
  frameRenderer->Presented();
}

bool GameWindow::ReadPixels(std::vector<uint8_t>& rgb, int& width, int& height) const {
  width = pixelWidth;
  height = pixelHeight;
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  // Swapping leaves the back buffer's contents undefined, so the frame has to be read before it is
  // presented.
  glReadBuffer(GL_BACK);
  // Rows are packed without padding, as the row offsets below assume.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  if (glGetError() != GL_NO_ERROR) return false;
  rgb.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
  // GL rows start at the bottom; images start at the top.
  for (int y = 0; y < height; ++y) {
    // With three rows, output row 0 is taken from GL row 2, and output row 2 from GL row 0.
    const uint8_t* in = rgba.data() + static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) * 4;
    uint8_t* out = rgb.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 3;
    for (int x = 0; x < width; ++x) {
      out[x * 3] = in[x * 4];
      out[x * 3 + 1] = in[x * 4 + 1];
      out[x * 3 + 2] = in[x * 4 + 2];
    }
  }
  return true;
}

bool GameWindow::SaveScreenshot(const std::string& path, std::string* error) const {
  std::vector<uint8_t> rgb;
  int width = 0, height = 0;
  if (!ReadPixels(rgb, width, height)) {
    if (error) *error = "cannot read the frame back";
    return false;
  }
  return WritePng(path, rgb.data(), width, height, 3, error);
}

}  // namespace platform
