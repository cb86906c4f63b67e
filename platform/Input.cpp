// Frame edges of pointer and keys.
#include "platform/Input.h"

#include "platform/Engine.h"

namespace platform {

void InputState::SetPointer(bool pressed, const Vector2& position) {
  pointerPosition = position;
  // Remember a press or release even if the opposite arrives before the frame starts, so that
  // a quick tap inside one frame still gives one down and one up.
  if (pressed && !pointerWanted) pressSeen = true;
  if (!pressed && pointerWanted) releaseSeen = true;
  pointerWanted = pressed;
}

void InputState::SetKey(Key key, bool pressed) { keysWanted[static_cast<size_t>(key)] = pressed; }

void InputState::BeginFrame() {
  pointerBefore = pointerNow;
  keysBefore = keysNow;
  keysNow = keysWanted;
  if (pressSeen && releaseSeen && !pointerWanted && !pointerNow) {
    // A tap that began and ended since the last frame: report it as down now, up next frame.
    pointerNow = true;
    pressSeen = false;
    return;
  }
  pointerNow = pointerWanted;
  pressSeen = releaseSeen = false;
}

bool Input::PointerDown() { return Engine::Current().input.PointerDown(); }
bool Input::PointerHeld() { return Engine::Current().input.PointerHeld(); }
bool Input::PointerUp() { return Engine::Current().input.PointerUp(); }
Vector2 Input::PointerPosition() { return Engine::Current().input.PointerPosition(); }
bool Input::GetKey(Key key) { return Engine::Current().input.GetKey(key); }
bool Input::GetKeyDown(Key key) { return Engine::Current().input.GetKeyDown(key); }
bool Input::GetKeyUp(Key key) { return Engine::Current().input.GetKeyUp(key); }
Vector2 Input::ScreenSize() { return Engine::Current().input.screenSize; }

}  // namespace platform
