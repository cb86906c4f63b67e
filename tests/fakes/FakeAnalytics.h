// The analytics contract as a recorder: every call becomes one line in `calls`.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "core/GameServices.h"

// Lines read like the call: "produce 1", "AdsReward spin", "Open_MiniMap".
class FakeAnalytics : public AnalyticsService {
 public:
  // Kept in call order. Tests compare the text, so changing the wording of a line below breaks the
  // tests that look for it.
  std::vector<std::string> calls;

  // Compares whole lines: "Unlock_Decor 0 2" is counted only with its numbers, and "Unlock_Decor"
  // alone does not find it.
  int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
  // The calls that start with this word ("produce" for "produce 1").
  std::vector<std::string> Of(const std::string& word) const {
    std::vector<std::string> found;
    for (const std::string& call : calls) {
      // Searching backwards from position 0 can only match at the start of the line. The added
      // space keeps the word whole: "produce" finds "produce 1", but "Spin_by" does not find
      // "Spin_by_Free". A line without arguments matches by equality.
      if (call == word || call.rfind(word + " ", 0) == 0) found.push_back(call);
    }
    return found;
  }

  void LogEventAdsInter(const std::string& place) override { Note("AdsInter " + place); }
  void LogEventAdsReward(const std::string& place) override { Note("AdsReward " + place); }
  void LogEventAdsOpen() override { Note("AdsOpen"); }
  void LogEventUnlockFacilty(const std::string& facilty, int money) override {
    Note("UnlockFacilty " + facilty + " " + std::to_string(money));
  }
  void LogEventOpen_SpinLucky() override { Note("Open_SpinLucky"); }
  void LogEventSpin_by_Free() override { Note("Spin_by_Free"); }
  void LogEventSpin_by_Ads() override { Note("Spin_by_Ads"); }
  void LogEventOpen_Decor() override { Note("Open_Decor"); }
  void LogEventClose_Decor() override { Note("Close_Decor"); }
  void LogEventUnlock_Decor(int type, int number) override {
    // The room comes first, then the item number within it.
    Note("Unlock_Decor " + std::to_string(type) + " " + std::to_string(number));
  }
  void LogEventOpen_MiniMap() override { Note("Open_MiniMap"); }
  void LogEventButton_Zoom() override { Note("Button_Zoom"); }
  void LogEventOpen_Storage(int type) override { Note("Open_Storage " + std::to_string(type)); }
  void LogEventOpen_Oder(int type) override { Note("Open_Oder " + std::to_string(type)); }
  void LogEventSellbyStorage() override { Note("SellbyStorage"); }
  void LogEventSellbyOder() override { Note("SellbyOder"); }
  void LogEventOpen_shop() override { Note("Open_shop"); }
  void LogEventlevel_up() override { Note("level_up"); }
  // This line and the two after it drop the "_button" of the method name, so tests look for
  // "produce 1", "skip 1" or "collect 1".
  void LogEventproduce_button(int id) override { Note("produce " + std::to_string(id)); }
  void LogEventskip_button(int id) override { Note("skip " + std::to_string(id)); }
  void LogEventcollect_button(int id) override { Note("collect " + std::to_string(id)); }

 private:
  void Note(std::string call) { calls.push_back(std::move(call)); }
};
