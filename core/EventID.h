// Identifiers of the game's events, in the game's own order and spelling.
#pragma once

#include <cstdint>

namespace Observer {

// Numbers the events from 0 to 32 without gaps, since the dispatcher casts each value straight to
// an index into its arrays of listener lists and entry flags.
enum class EventID : int32_t {
  OnChangeAnimPlayer = 0,
  OnChangeSkin = 1,
  OnUpdateUISkin = 2,
  UpgradeStats = 3,
  ActionShowMiniGame = 4,
  OnChangeLaguage = 5,
  OnChangeFont = 6,
  OnShowUIAction = 7,
  OnShowUIMachine = 8,
  OnShowUIOder = 9,
  OnShowUICustomer = 10,
  OnShowUIStorage = 11,
  OnShowUITree = 12,
  OnShowLoading = 13,
  OnChangeGold = 14,
  OnChangeGem = 15,
  OnChangeExp = 16,
  OnLevelUp = 17,
  OnChangeProduct = 18,
  ViewCameraFollowName = 19,
  OnBuyMoreProduct = 20,
  OnChangeMainUI = 21,
  OnShowUIDeco = 22,
  OnChangeDeco = 23,
  OnChangeTutorial = 24,
  OnAnimationEndLoading = 25,
  OnRewardGem = 26,
  OnRewardGold = 27,
  OnUpdateMission = 28,
  OnRewardRain = 29,
  OnRainWaterField = 30,
  OnBoostSpeed = 31,
  OnActiveRainvfx = 32,
};

// One more than the last value, OnActiveRainvfx = 32. It sizes the dispatcher's arrays, so it must
// grow with the enum.
inline constexpr int kEventCount = 33;

}  // namespace Observer
