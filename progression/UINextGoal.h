// The next-goal card shown once the tutorial is over: an order to deliver, or the next locked
// facility with its level and price; tapping it points the arrows there.
#pragma once

#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

struct GoalPlace;

// What the card proposes.
struct NextGoalChoice {
  enum class Kind { None, Order, Plot };
  Kind kind = Kind::None;
  int plot = -1;  // index into the goal places for Kind::Plot
};

// Lives in the farm's HUD buttons group (hidden while a panel is open and in the decoration
// house); its own card shows only after the tutorial, while there is a goal to show.
class UINextGoal : public platform::Behaviour {
 public:
  static UINextGoal* instance;

  platform::Handle<platform::GameObject> card;
  platform::Image* icon = nullptr;
  platform::Text* txtGoal = nullptr;
  // Turns about the card's right edge towards the goal while it is pointed at and far away.
  platform::Handle<platform::RectTransform> arrowRectTrans;
  // Seconds between two looks at the wallet, the level and the plots.
  float refreshEvery = 0.5f;

  // An order that can be delivered comes first; then a plot the player may buy now (the cheapest
  // still to pay), else the plot of the lowest level (then the cheapest).
  static NextGoalChoice Choose(const std::vector<GoalPlace>& places, bool orderReady, int level);

  // Creation: becomes the card others reach.
  void Awake() override;
  void OnDestroy() override;
  // Every frame while the farm's buttons show: the choice now and then, the arrows always.
  void Update() override;

  // The card's tap: point the arrows at the goal until it changes.
  void OnTap();
  // Re-reads the goal and the card's text at once.
  void Refresh();
  // Whether the world arrow over the goal is this card's (the tracker leaves it alone then).
  bool PointsWorldArrow() const { return pointing && nearGoal; }
  const NextGoalChoice& Current() const { return choice; }
  bool IsPointing() const { return pointing; }

 private:
  NextGoalChoice choice;
  std::string shownText;
  // The card's text as the last refresh composed it (kept for its room).
  std::string composedText;
  float untilRefresh = 0;
  bool pointing = false;
  bool nearGoal = false;
  platform::Transform* GoalTransform() const;
  void UpdateArrows();
};
