// A bot that plays the whole game as a sensible player would, through the same joystick drags
// and taps as the tutorial bot (whose steps it plays first on a new save): it keeps fields, pens,
// trees and machines busy, delivers orders, serves customers, buys the locked plots it can
// afford and visits the decoration house for its idle gems. It notes what happens for a report.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "scenes/bot/PlayReport.h"
#include "scenes/bot/TutorialBot.h"

class AnimalController;
class FieldController;
class MachineController;
class TreeController;

class PlayBot : public TutorialBot {
 public:
  PlayBot(platform::Engine& engine, Say say, PlayReport* report = nullptr);

  // The whole game has no end; the caller stops the run.
  bool Done() const override { return false; }
  int OrdersDelivered() const { return ordersDelivered; }
  int CustomersServed() const { return customersServed; }
  int PlotsBought() const { return plotsBought; }
  int RewardsWatched() const { return rewardsWatched; }
  int WheelSpins() const { return wheelSpins; }

 protected:
  void Report() override;
  Task Decide() override;
  bool ActOffFarm() override;

 private:
  struct Farm {
    std::vector<platform::Handle<FieldController>> fields;
    std::vector<platform::Handle<AnimalController>> pens;
    std::vector<platform::Handle<TreeController>> trees;
    std::vector<platform::Handle<MachineController>> machines;
    platform::Handle<platform::GameObject> orderHouse;
  };
  void LookAtFarm();
  bool Owned(platform::GameObject* facility) const;
  // How many units of the product the orders and waiting customers still want beyond the stock.
  int Wanted(int idProduct) const;
  std::optional<Task> Collect();
  std::optional<Task> Deliver();
  std::optional<Task> Serve();
  std::optional<Task> Feed();
  std::optional<Task> Produce();
  std::optional<Task> Seed();
  std::optional<Task> BuyPlot();
  std::optional<Task> VisitHouse();
  std::optional<Task> Spin();
  std::optional<Task> TapHud(const char* name, const std::string& what);
  Task NearestOf(std::vector<Task> tasks) const;
  void WriteMinute();

  PlayReport* report;
  Farm farm;
  platform::GameObject* farmRoot = nullptr;
  int plotsBought = 0;
  std::map<std::string, bool> plotOwned;  // by facility name: bought or not
  int lastLevel = -1;
  int rewardsReported = 0;
  int spinsReported = 0;
  std::map<std::string, double> hudTappedAt;
  int minutesWritten = -1;
  double houseVisitedAt = 0;
  // Taps in the decoration house: its claim button once a visit, then the way back.
  int decoFrames = 0;
  bool decoClaimed = false;
};
