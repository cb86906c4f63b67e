// Pointer and keyboard state of the current frame, fed by the backend or a script.
#pragma once

#include <bitset>
#include <cstdint>

#include "platform/Math.h"

namespace platform {

enum class Key : uint8_t {
  W, A, S, D, Up, Down, Left, Right, Space, Escape, Enter, F11, Tab, Count
};

// The backend calls the Set* operations before each frame; the engine turns them into the
// down / held / up edges of that frame.
class InputState {
 public:
  void SetPointer(bool pressed, const Vector2& position);
  void SetPointerPosition(const Vector2& position) { pointerPosition = position; }
  void SetKey(Key key, bool pressed);
  // Starts a new frame: edges are computed against the previous frame.
  void BeginFrame();

  bool PointerDown() const { return pointerNow && !pointerBefore; }
  bool PointerHeld() const { return pointerNow; }
  bool PointerUp() const { return !pointerNow && pointerBefore; }
  Vector2 PointerPosition() const { return pointerPosition; }
  bool GetKey(Key key) const { return keysNow[static_cast<size_t>(key)]; }
  bool GetKeyDown(Key key) const {
    return keysNow[static_cast<size_t>(key)] && !keysBefore[static_cast<size_t>(key)];
  }
  bool GetKeyUp(Key key) const { return !keysNow[static_cast<size_t>(key)] && keysBefore[static_cast<size_t>(key)]; }
  // Screen size in pixels, for converting pointer positions to the canvas.
  Vector2 screenSize{1080, 1920};

 private:
  bool pointerWanted = false, pointerNow = false, pointerBefore = false;
  bool pressSeen = false, releaseSeen = false;
  Vector2 pointerPosition{0, 0};
  std::bitset<static_cast<size_t>(Key::Count)> keysWanted, keysNow, keysBefore;
};

// Static view of the current engine's input, as game code reads it.
class Input {
 public:
  static bool PointerDown();
  static bool PointerHeld();
  static bool PointerUp();
  static Vector2 PointerPosition();
  static bool GetKey(Key key);
  static bool GetKeyDown(Key key);
  static bool GetKeyUp(Key key);
  static Vector2 ScreenSize();
};

}  // namespace platform
