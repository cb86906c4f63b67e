// The simulated services' link to the main loop: queued notices, real-time delays and dice.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

namespace platform {

class Engine;
class WallClock;

// Outside services answer later, never inside the call that asked them; everything they report
// goes through here and is run by the frame loop at the start of a frame. Delays run on real
// (unscaled) time, because ads and purchases go on while the game is paused.
class ServiceQueue {
 public:
  using Ticket = uint64_t;

  ServiceQueue(Engine& engine, uint64_t seed);
  ServiceQueue(const ServiceQueue&) = delete;
  ServiceQueue& operator=(const ServiceQueue&) = delete;

  // Runs at the start of the next frame.
  Ticket Post(std::function<void()> action);
  // Runs at the start of the first frame at least realSeconds from now (the next frame for 0).
  Ticket PostAfter(double realSeconds, std::function<void()> action);
  // Drops an action that has not run yet; harmless for one that has.
  void Cancel(Ticket ticket);

  // Runs every due action in due order (equal times in posting order). What they post in turn
  // waits for a later frame, so a notice handler that asks again gets its answer later too.
  void Deliver();
  size_t PendingCount() const;

  // Real seconds since the engine started.
  double Now() const;
  WallClock& wallClock() const;

  // The services' own dice, seeded from the run's generator once, so ad and store outcomes do
  // not shift the game's random sequence. Chance(0) never and Chance(1) always comes up.
  bool Chance(double probability);
  double Uniform(double low, double high);

 private:
  struct Entry {
    double due = 0;
    Ticket ticket = 0;
    std::function<void()> action;
  };
  Engine& engine;
  std::vector<Entry> waiting;
  std::vector<Entry> delivering;
  Ticket nextTicket = 1;
  std::mt19937_64 dice;
};

}  // namespace platform
