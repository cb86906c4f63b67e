// A bot that plays the whole game as a sensible player would, through the same joystick drags
// and taps as the tutorial bot (whose steps it plays first on a new save): it keeps fields, pens,
// trees and machines busy, delivers orders, serves customers, sells clear surplus, buys the
// locked plots it can afford, takes boosters and rewards by video now and then, and visits the
// decoration house for its idle gems and decorations. It notes what happens for a report.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "scenes/bot/PlayReport.h"
#include "scenes/bot/TutorialBot.h"

class AnimalController;
class LayoutDocument;
class FieldController;
class GameManager;
class MachineController;
class TreeController;
class UIStorageHouse;

class PlayBot : public TutorialBot {
 public:
  // `layout`: the farm's layout, whose locked plots the report lists as unlocks at their level.
  PlayBot(platform::Engine& engine, Say say, PlayReport* report = nullptr, const LayoutDocument* layout = nullptr);
  // Writes the timeline rows up to the current game minute; for the end of a run, after the last
  // frame.
  void FinishReport() {
    WriteMinute();
    if (report) report->Flush();  // what this minute's frames noted after its row
  }

  // The whole game has no end; the caller stops the run.
  bool Done() const override { return false; }
  int OrdersDelivered() const { return ordersDelivered; }
  int CustomersServed() const { return customersServed; }
  int PlotsBought() const { return plotsBought; }
  int RewardsWatched() const { return rewardsWatched; }
  int WheelSpins() const { return wheelSpins; }
  int Sales() const { return sales; }
  double GoldFromSales() const { return goldFromSales; }
  int BoostersTaken() const { return boostersTaken; }
  int DecorationsBought() const { return decorationsBought; }

 protected:
  void Report() override;
  Task Decide() override;
  bool ActOffFarm() override;
  bool Answer(BaseUI& front, platform::GameObject** button) override;

 private:
  struct Farm {
    std::vector<platform::Handle<FieldController>> fields;
    std::vector<platform::Handle<AnimalController>> pens;
    std::vector<platform::Handle<TreeController>> trees;
    std::vector<platform::Handle<MachineController>> machines;
    platform::Handle<platform::GameObject> orderHouse;
  };
  // The job chosen afresh from what the bot sees (Decide keeps it for a few frames).
  Task Choose();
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
  std::optional<Task> TakeBooster();
  // Selling from the storage (PlayBotStorage.cpp): what is kept for the orders, customers,
  // recipes and feed in sight, and the sale of the rest, half a product's stock at a time.
  int Keep(int idProduct) const;
  bool Sellable(int idProduct) const;
  std::optional<Task> SellSurplus();
  bool AnswerStorage(UIStorageHouse& storage, platform::GameObject** button);
  void EndStorageVisit();
  // The decoration house (PlayBotHouse.cpp): true while there is more to do on this visit, with
  // the card button or room tab to tap in `button` (null for a frame of scrolling or looking on).
  bool ShopInHouse(platform::GameObject** button);
  // Scrolls a list whose widget lies outside its viewport; false when it is in view.
  bool ScrollIntoView(platform::GameObject* widget, platform::GameObject* viewport, bool sideways);
  std::optional<Task> TapHud(const char* name, const std::string& what);
  Task NearestOf(std::vector<Task> tasks) const;
  void WriteMinute();

  // A locked plot of the layout: bought at its level for its price.
  struct PlotUnlock {
    std::string name;
    int level = 1;
    double price = 0;
  };

  PlayReport* report;
  std::vector<PlotUnlock> unlocks;
  Farm farm;
  platform::Handle<platform::GameObject> farmRoot;
  int plotsBought = 0;
  double plotsCheckedAt = -1e9;
  double goldSeen = 0;
  Task decided;
  int64_t decidedAtFrame = -1000;
  platform::Handle<GameManager> decidedOn;
  std::map<std::string, bool> plotOwned;  // by facility name: bought or not
  int lastLevel = -1;
  int rewardsReported = 0;
  int spinsReported = 0;
  std::map<std::string, double> hudTappedAt;
  int minutesWritten = -1;
  double houseVisitedAt = 0;
  // Taps in the decoration house: its claim button once a visit, the rooms' cards, then the way
  // back.
  int decoFrames = 0;
  bool decoClaimed = false;
  int decoTab = 0;        // the room tab looked at on this visit
  int decoTabShown = -1;  // the tab last tapped on this visit
  int decoScrolls = 0;    // drags of the card list on this tab
  int decoTaps = 0;       // buying and choosing taps on this visit
  int decoVideos = 0;     // videos watched for decorations on this visit
  int decorationsBought = 0;
  int decorationsOwned = -1;
  double decorationsCountedAt = -1e9;
  // Selling: when the next look at the storage is due, the product on the sale card, and what
  // this visit sold.
  double sellDueAt = 0;
  int sellingId = -1;
  int salesThisVisit = 0;
  int storageScrolls = 0;
  double sellCardSince = -1;
  int sales = 0;
  double goldFromSales = 0;
  int salesReported = 0;
  // Boosters: the offer's state last seen, and the offers taken by video.
  int boosterState = 0;
  int boostersTaken = 0;
};
