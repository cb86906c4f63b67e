// The ad contract as tests set it: a rewarded video that is earned, fails, is closed early or
// waits for the test, and a record of every request.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/GameServices.h"

class FakeAds : public AdService {
 public:
  // What a rewarded request does: complete at once, fail at once, neither (closed before the
  // reward), or wait for FinishVideo.
  enum class Outcome { Rewarded, Failed, Closed, Held };
  Outcome outcome = Outcome::Rewarded;
  bool interReady = true;
  std::vector<std::string> placements;  // rewarded requests
  std::vector<std::string> inters;      // interstitial requests
  std::function<void()> pendingComplete;
  int mrecShown = 0, mrecHidden = 0;
  int adsCounted = 0;
  bool videoCountMeet = false;

  void ShowReward(std::function<void()> complete, std::function<void()> fail, const std::string& placement) override {
    placements.push_back(placement);
    switch (outcome) {
      case Outcome::Rewarded:
        if (complete) complete();
        break;
      case Outcome::Failed:
        if (fail) fail();
        break;
      case Outcome::Closed: break;
      case Outcome::Held: pendingComplete = std::move(complete); break;
    }
  }
  // The held video was watched to the end.
  void FinishVideo() {
    auto complete = std::move(pendingComplete);
    pendingComplete = nullptr;
    if (complete) complete();
  }
  bool isRewardAvalible() override { return outcome != Outcome::Failed; }
  void ShowInter(const std::string& placement, std::function<void()>) override { inters.push_back(placement); }
  bool isInterAvalible() override { return interReady; }
  void ShowMRecAds() override { ++mrecShown; }
  void HideMRecAds() override { ++mrecHidden; }
  void OnSaveAdsCount() override { ++adsCounted; }
  bool isVideoCountMeet(int) override { return videoCountMeet; }
};
