// A bot that plays a new game's tutorial the way a player does: it looks at the farm and the
// screen, drags the joystick and taps the widgets that are shown. It changes no game state
// itself, so it can take over from any saved step and shows what a player can reach.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "farm/MessageUIAction.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "scenes/bot/FarmWalker.h"
#include "scenes/bot/PlayerHands.h"

class BaseFarm;
class BaseUI;
class FortuneWheelManager;
class GameManager;
class UIAction;
class UnlockItem;

class TutorialBot {
 public:
  using Say = std::function<void(const std::string&)>;

  TutorialBot(platform::Engine& engine, Say say);
  virtual ~TutorialBot() = default;

  // Looks and moves the hands for the coming frame; call once before every engine tick.
  void Act();
  // In the decoration house with every step of the tutorial done.
  virtual bool Done() const;
  // Game seconds since the last completed step, level, or change of gold or stock.
  double SecondsWithoutProgress() const;
  // What the bot is about, for a report when it makes no progress.
  const std::string& Doing() const { return doing; }

 protected:
  enum class Kind { Wait, Field, Pen, Machine, Plot, Door, Customer, Widget };  // Widget: tap `place`
  // What the bot wants to do next, chosen afresh every frame from what it sees.
  struct Task {
    Kind kind = Kind::Wait;
    std::string what;
    platform::GameObject* place = nullptr;
    AllActionPlayer action = AllActionPlayer::None;  // Field and Pen: the button to tap
    bool collect = false;                            // Machine: collect rather than start
    int line = 0;                                    // Machine: the production line
    UnlockItem* plot = nullptr;
  };

  // Called once a frame before choosing (prints steps and levels, watches for progress).
  virtual void Report();
  // What to do this frame; the farm is loaded and nothing covers it.
  virtual Task Decide();
  // Moves on from a state that is not the farm; false to wait there.
  virtual bool ActOffFarm() { return false; }
  // Answers a panel the tutorial bot would only close: true with the widget to tap in `button`,
  // or with null to wait a frame; false to leave the panel to the tutorial bot.
  virtual bool Answer(BaseUI& /*front*/, platform::GameObject** /*button*/) { return false; }
  // A full-screen ad is up: the player watches it.
  bool AdShowing() const;
  // A video for a reward or a booster is worth its time: none was watched for a while.
  bool VideoDue() const { return engine.time.time - videoAt >= kVideoGap; }
  static constexpr double kVideoGap = 180;  // game seconds between videos taken for rewards
  // Drags the finger from one screen point to another over the coming frames, then lifts it.
  void Drag(const platform::Vector2& from, const platform::Vector2& to);
  void NoteProgress() { progressAt = engine.time.time; }
  Task TendWheat(const std::string& why);
  Task SideJob(const std::string& why);
  Task Make(int idProduct);
  Task Eggs();
  Task Bread();
  std::optional<Task> Purchase(platform::GameObject* facility);
  // Answers the panel in front (true while one is shown); `ignore` is passed by as if hidden.
  bool HandlePopups(const Task& task, const BaseUI* ignore = nullptr);
  void Pursue(const Task& task);
  void WorkField(const Task& task);
  // Walks into a facility's trigger zone and taps the action button it offers.
  // `trigger`: the whole zone, when `zone` is the part of it aimed for.
  void UseZone(const Task& task, const GroundArea& zone, float margin, const GroundArea* trigger = nullptr);

  // Presses on the widget (lifting a finger held elsewhere first); true once the press is down.
  bool Tap(platform::GameObject* widget);
  platform::GameObject* ActionButton(AllActionPlayer kind) const;
  platform::GameObject* MissionPlace(int mission) const;
  UnlockItem* PlotOf(platform::GameObject* facility) const;
  std::vector<GroundArea> KeepOff(const Task& task) const;
  static bool ZoneOf(platform::GameObject* object, GroundArea* zone);
  GroundArea ClearOfNeighbours(platform::GameObject* place, GroundArea zone) const;

  // What the bot looks at, gathered once per load of the farm and of the screen.
  struct Sight {
    platform::Handle<GameManager> farm;
    std::vector<platform::Handle<UnlockItem>> plots;
    // Doors and machine zones, which open panels when walked into.
    std::vector<platform::Handle<platform::GameObject>> panelZones;
    // Fields, pens, trees and machines, whose zones offer their buttons.
    std::vector<platform::Handle<BaseFarm>> facilities;
    platform::Handle<platform::GameObject> canvas;
    std::vector<platform::Handle<BaseUI>> panels;
    platform::Handle<UIAction> actions;
    platform::Handle<BaseUI> loading;
    platform::Handle<FortuneWheelManager> wheel;
  };
  void Look();

  platform::Engine& engine;
  Say say;
  Sight sight;
  PlayerHands hands;
  FarmWalker walker;
  std::string doing;

  // Taps: pressed on one frame, lifted on the next, then a short pause for the screen.
  bool releaseNext = false;
  // A drag in progress: the screen points the finger still has to pass, first one next.
  std::vector<platform::Vector2> dragPoints;
  int pauseFrames = 0;
  // The panel in front and since when, so a tap waits until its pop-in has settled.
  BaseUI* panelInFront = nullptr;
  double panelSince = 0;
  // The reward popup whose video was asked for, and since when it was in front.
  const BaseUI* rewardTappedOn = nullptr;
  double rewardTappedSince = -1;
  double rewardTappedAt = 0;
  double videoAt = -1e9;  // game time of the last video asked for
  // Field work: the action that was tapped, and the plot being walked to.
  std::string armedFor;
  double armedAt = 0;
  platform::GameObject* plotTarget = nullptr;
  double plotSince = 0;
  std::vector<platform::GameObject*> plotsSkipped;
  // A zone entered without the expected button or panel: step out and in again.
  std::string zoneTask;
  double zoneSince = 0;
  bool leaving = false;
  GroundArea leaveZone;

  // Orders delivered and customers served with a tap on their panel.
  int ordersDelivered = 0;
  int customersServed = 0;
  int rewardsWatched = 0;  // reward popups taken by video
  int wheelSpins = 0;      // free turns of the fortune wheel

  // What was last reported, and when anything last moved on.
  int reportedMission = -1;
  int reportedLevel = -1;
  double progressKey = 0;
  double progressAt = 0;
  bool announcedEnd = false;
};
