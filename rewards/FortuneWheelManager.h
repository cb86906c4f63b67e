// The fortune wheel popup: its sectors, the free spin every ten minutes, the ad spin, the turn
// and the payment of the sector it lands on.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Timers.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

enum class TypeRewardSpin : int32_t { Gem = 0, Gold = 1 };

// One sector of the wheel, in the wheel's order.
struct FortuneWheelSector {
  TypeRewardSpin typeRewardSpin = TypeRewardSpin::Gem;
  // The label on the sector that shows its reward; may be empty.
  platform::Handle<platform::Text> ValueTextObject;
  float RewardValue = 100;
  // Relative weight of the sector, 0 to 100.
  float Probability = 100;
  // What runs when the sector wins; the scene makes it call RewardCoins with RewardValue.
  std::vector<std::function<void()>> RewardCallback;
};

class FortuneWheelManager : public platform::Behaviour {
 public:
  // The drawn sector of a turn that has not ended yet, so a game closed mid-turn pays it later.
  static constexpr const char* kPendingSectorKey = "SpinWheelPending";
  static constexpr float kTurnSeconds = 4;

  platform::Button* PaidTurnButton = nullptr;
  platform::Button* FreeTurnButton = nullptr;
  platform::Button* btnClose = nullptr;
  // The wheel; it turns about its own z axis.
  platform::Handle<platform::GameObject> Circle;
  std::vector<FortuneWheelSector> Sectors;
  platform::Text* txtTime = nullptr;
  int timeSpinFree = 600;
  // The HUD's wheel mark: shown while a free spin is due.
  platform::Handle<platform::GameObject> iconNotiSpin;

  bool _isStarted = false;
  float _finalAngle = 0;
  float _startAngle = 0;
  float _currentLerpRotationTime = 0;
  bool _isFreeTurnAvailable = false;
  int _finalSector = -1;  // index into Sectors of the winner of the current or last spin

  // First frame: the free spin is due on a first start; a turn cut short by a closed game is
  // paid; the once-a-second free-spin clock starts.
  void Start() override;
  // Turns the wheel while a spin runs.
  void Update() override;

  // The popup opened: labels refreshed, the HUD's panel-sensitive buttons hidden.
  void OpenSpin();
  // The popup closed.
  void ClosePopup();
  // The spin button: the free spin when due, otherwise a spin for a rewarded video.
  void TurnWheelButtonClick();
  void TurnWheelForFree() { TurnWheel(true); }
  // No ad is shown here: the caller has already had one watched.
  void TurnWheelForAds() { TurnWheel(false); }
  // Pays by the winning sector's type: gold grows with the level, gems do not.
  void RewardCoins(float awardCoins);
  void EnableButton(platform::Button* button);
  void DisableButton(platform::Button* button);

  void UpdateValueReward();
  // Boundary angle of sector i among n: (360 div n) x (i + 1).
  static int BoundaryAngle(int index, int count);
  // The winner of a draw r in 0..sum of weights: the first whose running sum reaches r.
  static int PickSector(const std::vector<FortuneWheelSector>& sectors, float r);
  // The eased fraction of the turn at t in 0..1.
  static float Ease(float t);
  // Gold of a gold sector at a level: value x (2 x level - 1).
  static double GoldAt(float value, int level);

 private:
  void TurnWheel(bool isFree);
  void SetWheelAngle(float angle);
  void TickFreeSpin();
  void ShowFreeSpinDue();
  bool isOpen = false;
  float shownAngle = 0;
  platform::TimerHandle freeSpinTimer;
};
