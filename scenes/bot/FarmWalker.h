// Walks the farmer where a bot wants to go, with joystick drags only: plans a route around the
// solid things on the farm and the places to keep off, follows it, and plans again when the
// farmer is held up.
#pragma once

#include <functional>
#include <vector>

#include "platform/Engine.h"
#include "scenes/bot/FarmRoutes.h"
#include "scenes/bot/PlayerHands.h"

class FarmWalker {
 public:
  // The areas to keep off, asked for only when a route is planned.
  using KeepOffAreas = std::function<std::vector<GroundArea>()>;

  FarmWalker(platform::Engine& engine, PlayerHands& hands) : engine(engine), hands(hands) {}

  // Steers this frame toward the goal; true, with the finger lifted, once the farmer stands in
  // the goal at least `margin` in from its edge (or in its middle where it is narrower).
  bool WalkInto(const GroundArea& goal, float margin, const KeepOffAreas& keepOff);
  // Steers out of the area to open ground beside it; true once outside.
  bool WalkOutOf(const GroundArea& area, const KeepOffAreas& keepOff);
  // Lifts the finger and forgets the route.
  void Stop();

  platform::Vector2 Farmer() const;
  // The solid obstacles the farmer bumps into, taken from the farm as it stands now.
  const FarmRoutes& Routes();

 private:
  void RefreshSolids();
  bool SameGoal(const GroundArea& goal) const;

  platform::Engine& engine;
  PlayerHands& hands;
  FarmRoutes routes;
  size_t solidCount = static_cast<size_t>(-1);
  bool hasGoal = false;
  GroundArea goal;
  std::vector<platform::Vector2> waypoints;
  size_t next = 0;
  double plannedAt = -1e9;
  // Progress watch: where the farmer stood when last checked, and when.
  platform::Vector2 watchedAt{0, 0};
  double watchedTime = 0;
  int holdUps = 0;
};
