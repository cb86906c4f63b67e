// The round booster offer: a panel that slides in with the next booster of the rotation and a
// 30-second ring, and the booster factors that gains and the farmer's speed read.
#pragma once

#include <functional>
#include <vector>

#include "core/GameServices.h"
#include "platform/Animator.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "rewards/BoosterBase.h"

namespace General::RoundBooster {

class ShiningStars;

class RoundBoosterManager : public platform::Behaviour, public BoosterFactors {
 public:
  enum class State : int32_t { Disabled = 0, VideoWaiting = 1, Activated = 2 };

  static RoundBoosterManager* Instance;

  // The rotation of boosters offered, in order.
  std::vector<platform::Handle<BoosterBase>> boosters;
  // The offer panel; its animator has the triggers "SlideIn" and "SlideOut".
  platform::Handle<platform::GameObject> parent;
  // The offer button's pulse: "StartBounce" and "StopBounce".
  platform::Handle<platform::Animator> pulseControl;
  platform::Image* videoWaitingProgressbar = nullptr;
  platform::Image* iconImage1 = nullptr;
  platform::Image* iconImage2 = nullptr;
  State state = State::Disabled;
  float videoWaitingDuration = 30;
  float boosterDuration = 30;
  float timer = 0;
  std::function<void()> startBoosterAction;
  std::function<void()> onWaitingVideoTimeOver;
  ShiningStars* shiningStars = nullptr;
  int boostersCounter = 0;

  // Creation: publishes itself and the booster factors; takes the stars of the same object.
  void Awake() override;
  void OnDestroy() override;
  // The offer's ring and the manager's state count down on real time.
  void Update() override;

  // The offer button: a rewarded video, only while an offer waits.
  void OnClick_WatchVideo();
  // Presents the next booster of the rotation.
  void ShowBooster();
  BoosterBase* GetBoosterByIndex(int index) const;
  // The video was watched: the offered booster starts, whatever the state is now.
  void OnVideoWatched();
  void Disable();

 private:
  void Fire(const char* trigger);
  void Pulse(const char* trigger);
};

}  // namespace General::RoundBooster
