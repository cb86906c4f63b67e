// SDL events turned into engine input and application notices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WindowFixture.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"

namespace {

using platform::Key;
using platform::Vector2;

// Writes down the application notices it receives.
class NoticeRecorder : public platform::Behaviour {
 public:
  // Points at the fixture's list and is not owned here. It must be set before the first notice
  // arrives, as the handlers write through it unchecked.
  std::vector<std::string>* log = nullptr;
  void OnApplicationPause(bool paused) override { log->push_back(paused ? "pause" : "resume"); }
  void OnApplicationFocus(bool focused) override { log->push_back(focused ? "focus" : "blur"); }
  void OnApplicationQuit() override { log->push_back("quit"); }
};

class WindowEventsTest : public WindowFixture {
 protected:
  // The recorder joins after the window has opened and its first events are pumped, so notices
  // from the opening itself are not in the list.
  void SetUp() override {
    OpenDemo();
    platform::GameObject::Create("Recorder")->AddComponent<NoticeRecorder>()->log = &notices;
  }
  // Hands the event straight to the window, past SDL's queue, so it is handled before the next
  // line of the test.
  void Send(const SDL_Event& event) { gameWindow.HandleEvent(engine, event); }
  void SendWindow(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(id);
    Send(event);
  }
  void Tick() { engine.Tick(1.0 / 60.0); }

  std::vector<std::string> notices;
};

TEST_F(WindowEventsTest, MouseGivesThePointerInPixelsFromTheBottomLeft) {
  SDL_Event event{};
  event.type = SDL_MOUSEBUTTONDOWN;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.x = 30;
  event.button.y = 100;
  Send(event);
  Tick();
  EXPECT_TRUE(engine.input.PointerDown());
  // SDL counts y from the top and the input from the bottom: 960 - 100 = 860.
  EXPECT_EQ(engine.input.PointerPosition(), Vector2(30, 860));
  event.type = SDL_MOUSEMOTION;
  event.motion.x = 50;
  event.motion.y = 900;
  Send(event);
  // The button is still the left one from the press, since the motion above wrote only x and y.
  event.type = SDL_MOUSEBUTTONUP;
  event.button.x = 50;
  event.button.y = 900;
  Send(event);
  Tick();
  EXPECT_TRUE(engine.input.PointerUp());
  EXPECT_EQ(engine.input.PointerPosition(), Vector2(50, 60));
  EXPECT_EQ(engine.input.screenSize, Vector2(540, 960));
}

// Fingers come as fractions of the window from the top left: 0.25 * 540 = 135 across and (1 -
// 0.75) * 960 = 240 up.
TEST_F(WindowEventsTest, FirstFingerIsThePointerAndMouseCopiesOfTouchesAreIgnored) {
  SDL_Event event{};
  event.type = SDL_FINGERDOWN;
  event.tfinger.fingerId = 7;
  event.tfinger.x = 0.25f;
  event.tfinger.y = 0.75f;
  Send(event);
  SDL_Event copy{};
  copy.type = SDL_MOUSEBUTTONUP;
  // SDL marks mouse events it makes out of touches with this id. Were this release taken for a
  // real one, the pointer would no longer be held below.
  copy.button.which = SDL_TOUCH_MOUSEID;
  copy.button.button = SDL_BUTTON_LEFT;
  Send(copy);
  SDL_Event second = event;
  second.type = SDL_FINGERUP;
  second.tfinger.fingerId = 8;  // another finger lifting changes nothing
  Send(second);
  Tick();
  EXPECT_TRUE(engine.input.PointerHeld());
  EXPECT_EQ(engine.input.PointerPosition(), Vector2(135, 240));
  // This event still carries finger 7, the one that went down first, so now the pointer does lift.
  event.type = SDL_FINGERUP;
  Send(event);
  Tick();
  EXPECT_TRUE(engine.input.PointerUp());
}

TEST_F(WindowEventsTest, KeysReachTheInput) {
  const struct {
    SDL_Keycode code;
    Key key;
  } cases[] = {{SDLK_w, Key::W},       {SDLK_a, Key::A},         {SDLK_s, Key::S},         {SDLK_d, Key::D},
               {SDLK_UP, Key::Up},     {SDLK_DOWN, Key::Down},   {SDLK_LEFT, Key::Left},   {SDLK_RIGHT, Key::Right},
               {SDLK_SPACE, Key::Space}, {SDLK_ESCAPE, Key::Escape}, {SDLK_RETURN, Key::Enter}, {SDLK_KP_ENTER, Key::Enter}};
  // Press and release each get a tick of their own, as the down and up states are read per tick.
  // The release also matters for Enter, which is listed twice: the keypad key needs a fresh press
  // to count as down.
  for (const auto& c : cases) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = c.code;
    Send(event);
    Tick();
    EXPECT_TRUE(engine.input.GetKeyDown(c.key)) << SDL_GetKeyName(c.code);
    event.type = SDL_KEYUP;
    Send(event);
    Tick();
    EXPECT_TRUE(engine.input.GetKeyUp(c.key)) << SDL_GetKeyName(c.code);
  }
}

TEST_F(WindowEventsTest, FocusAndMinimiseSendPauseNotices) {
  SendWindow(SDL_WINDOWEVENT_FOCUS_LOST);
  EXPECT_TRUE(gameWindow.paused());
  SendWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_FALSE(gameWindow.paused());
  SendWindow(SDL_WINDOWEVENT_MINIMIZED);
  SendWindow(SDL_WINDOWEVENT_FOCUS_LOST);  // the window manager's late word: no second notice
  SendWindow(SDL_WINDOWEVENT_RESTORED);
  // Restoring undoes only the minimising. The pause lasts until the focus is back as well.
  EXPECT_TRUE(gameWindow.paused()) << "restored but still without focus";
  SendWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_FALSE(gameWindow.paused());
  // The first four come from losing and regaining focus, the last four from the whole minimise and
  // restore round. Order counts: blur comes before pause, and focus before resume.
  const std::vector<std::string> expected{"blur", "pause", "focus", "resume", "blur", "pause", "focus", "resume"};
  EXPECT_EQ(notices, expected);
}

TEST_F(WindowEventsTest, ClosingEndsTheRunWithTheQuitNotice) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // Queued before the call because RunWindow does not return until the run ends, so nothing after
  // it could send the quit.
  SDL_PushEvent(&quit);
  platform::WindowOptions options;
  // RunWindow opens its own window; this one stays open beside it.
  EXPECT_EQ(platform::RunWindow(engine, options), 0);
  // The whole list is compared, so a pause or blur notice on the way out would fail too.
  EXPECT_EQ(notices, std::vector<std::string>{"quit"});
}

}  // namespace
