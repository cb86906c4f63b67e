// The booster offer's states.
#include "rewards/RoundBoosterManager.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Time.h"
#include "rewards/RoundBoosterTimer.h"
#include "rewards/ShiningStars.h"

namespace General::RoundBooster {

// Runs the booster offer as a small state machine. ShowBooster takes the next booster and enters
// VideoWaiting; from there either the ring runs out in Update, or a watched video leads through
// OnVideoWatched to Activated. Both ways restart the RoundBoosterTimer on the same object. The
// single timer field serves both states in turn, first as the time left on the offer, then as the
// booster's duration.
RoundBoosterManager* RoundBoosterManager::Instance = nullptr;

void RoundBoosterManager::Awake() {
  Instance = this;
  BoosterFactors::Instance = this;
  shiningStars = gameObject()->GetComponent<ShiningStars>();
}

void RoundBoosterManager::OnDestroy() {
  // Clears the pointer only if it is still this object, so a manager that has since taken over
  // stays published.
  if (Instance == this) Instance = nullptr;
  if (BoosterFactors::Instance == this) BoosterFactors::Instance = nullptr;
}

void RoundBoosterManager::Fire(const char* trigger) {
  if (platform::GameObject* panel = parent.Get()) {
    if (auto* animator = panel->GetComponent<platform::Animator>()) animator->SetTrigger(trigger);
  }
}

void RoundBoosterManager::Pulse(const char* trigger) {
  if (platform::Animator* pulse = pulseControl.Get()) pulse->SetTrigger(trigger);
}

BoosterBase* RoundBoosterManager::GetBoosterByIndex(int index) const {
  if (index < 0 || index >= static_cast<int>(boosters.size())) return nullptr;
  return boosters[static_cast<size_t>(index)].Get();
}

void RoundBoosterManager::ShowBooster() {
  // Read before the counter moves on. With three boosters, counter 2 offers the last one and wraps
  // to 0.
  BoosterBase* booster = GetBoosterByIndex(boostersCounter);
  // Also guards the modulo below against a size of zero.
  if (boosters.empty()) return;
  boostersCounter = (boostersCounter + 1) % static_cast<int>(boosters.size());
  // An empty slot shows no offer, yet the counter has already passed it, so the next call tries
  // the following booster.
  if (!booster) return;
  boosterDuration = booster->Duration;
  if (platform::GameObject* panel = parent.Get()) panel->SetActive(true);
  Fire("SlideIn");
  timer = videoWaitingDuration;
  // The stored actions hold handles, not pointers, because they may run long after this call, when
  // the booster or the timer may be gone.
  platform::Handle<BoosterBase> offered(booster);
  startBoosterAction = [offered] {
    if (BoosterBase* chosen = offered.Get()) chosen->StartEffect();
  };
  platform::Handle<RoundBoosterTimer> cadence(gameObject()->GetComponent<RoundBoosterTimer>());
  onWaitingVideoTimeOver = [cadence] {
    if (RoundBoosterTimer* timerBehaviour = cadence.Get()) timerBehaviour->StartTimer();
  };
  if (videoWaitingProgressbar) {
    videoWaitingProgressbar->sprite = booster->CircleSprite;
    videoWaitingProgressbar->fillAmount = 1;
  }
  if (iconImage1) iconImage1->sprite = booster->IconSprite;
  if (iconImage2) iconImage2->sprite = booster->IconSprite;
  state = State::VideoWaiting;
  if (shiningStars) shiningStars->StartShining();
  platform::Handle<RoundBoosterManager> self(this);
  platform::Engine::Current().timers.After(
      1,
      [self] {
        if (RoundBoosterManager* manager = self.Get()) manager->Pulse("StartBounce");
      },
      gameObject());
}

void RoundBoosterManager::Update() {
  const float dt = platform::Time::unscaledDeltaTime();
  switch (state) {
    case State::VideoWaiting:
      if (timer > 0) {
        timer -= dt;
        if (videoWaitingProgressbar) videoWaitingProgressbar->fillAmount = std::max(0.0f, timer / videoWaitingDuration);
      }
      // A separate check rather than an else, so the offer closes in the same frame in which its
      // time runs out.
      if (timer <= 0) {
        if (onWaitingVideoTimeOver) onWaitingVideoTimeOver();
        if (shiningStars) shiningStars->StopShining();
        Disable();
      }
      break;
    case State::Activated:
      // This only decides when the state returns to Disabled. The booster ends its effect by its
      // own timer, which may have been extended.
      if (timer > 0) timer -= dt;
      if (timer <= 0) Disable();
      break;
    case State::Disabled: break;
  }
}

void RoundBoosterManager::Disable() {
  // In the Activated state the panel has already slid out in OnVideoWatched, so the trigger isn't
  // fired again.
  if (state != State::Activated) Fire("SlideOut");
  state = State::Disabled;
}

void RoundBoosterManager::OnClick_WatchVideo() {
  if (state != State::VideoWaiting) return;
  AdService* ads = AdService::instance;
  if (!ads) return;
  platform::Handle<RoundBoosterManager> self(this);
  ads->ShowReward(
      [self] {
        if (RoundBoosterManager* manager = self.Get()) manager->OnVideoWatched();
      },
      nullptr, "BoosterManager");
}

void RoundBoosterManager::OnVideoWatched() {
  Pulse("StopBounce");
  // The time left on the offer is replaced by the duration copied from the booster in ShowBooster.
  timer = boosterDuration;
  if (startBoosterAction) startBoosterAction();
  if (shiningStars) shiningStars->StopShining();
  Fire("SlideOut");
  if (auto* cadence = gameObject()->GetComponent<RoundBoosterTimer>()) cadence->StartTimer();
  state = State::Activated;
}

}  // namespace General::RoundBooster
