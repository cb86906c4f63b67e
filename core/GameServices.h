// The operations gameplay calls on services owned by other folders. Each service registers
// itself in its contract's `instance`; callers skip the call when it is null.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

class AudioService {
 public:
  static AudioService* instance;
  virtual ~AudioService() = default;
  virtual void PlaySound(int id) = 0;
  virtual void PlayRandomSound(const std::vector<int>& ids) = 0;
  virtual void StopSound() = 0;
  virtual void PauseAllSound() = 0;
  virtual void ContinueAllSound() = 0;
  virtual void OnChangeVolumeMusic() = 0;
  virtual void OnChangeVolumeSound() = 0;
};

class EffectService {
 public:
  static EffectService* instance;
  virtual ~EffectService() = default;
  virtual void SpawnFxProduct(int idProduct, platform::Transform& target) = 0;
  virtual void SpawnFxGem(platform::Transform& target) = 0;
  virtual void SpawnFxProductOnUI(const platform::Vector3& pos, int idProduct) = 0;
  virtual void SpawnFxExpOnUI(const platform::Vector3& pos) = 0;
  virtual void SpawnFxGemOnUI(const platform::Vector3& pos) = 0;
  virtual void SpawnFxTxtCount(const platform::Vector3& pos) = 0;
  virtual void SpawnGold(platform::Transform& posStart, platform::Transform& posEnd, float timeMove) = 0;
  virtual void SpawnIncomeUI(int type, int total) = 0;
  virtual void SpawnIncomeTextUI(int type, double total, bool animationAferAddCoin) = 0;
  virtual void SpawnFx(int id, const platform::Vector3& pos, platform::Transform* parent) = 0;
  virtual void SpawnFxAnimalFeed(int idFood, const platform::Vector3& pos, int count) = 0;
};

class CameraService {
 public:
  static CameraService* instance;
  virtual ~CameraService() = default;
  virtual void ViewTarget(platform::Transform& target) = 0;
  virtual void HideTarget() = 0;
  virtual void ViewTargetCustomer(platform::Transform& target) = 0;
  virtual void HideTargetCustomer() = 0;
  virtual void ViewTargetTutorial(platform::Transform& target) = 0;
  virtual void ZoomCamera() = 0;
};

class AdService {
 public:
  static AdService* instance;
  virtual ~AdService() = default;
  // complete runs at most once, after the reward was earned; fail when no video can be shown.
  virtual void ShowReward(std::function<void()> complete, std::function<void()> fail,
                          const std::string& placement) = 0;
  virtual bool isRewardAvalible() = 0;
  virtual void ShowInter(const std::string& placement, std::function<void()> action) = 0;
  virtual bool isInterAvalible() = 0;
  virtual void ShowMRecAds() = 0;
  virtual void HideMRecAds() = 0;
  virtual void OnSaveAdsCount() = 0;
  virtual bool isVideoCountMeet(int n) = 0;
};

// The members of the main HUD that facilities and effects use.
class HudService {
 public:
  static HudService* instance;
  virtual ~HudService() = default;
  // false when a facility panel opens (hides the HUD's facility-panel group), true when it closes.
  virtual void OnOffUIMachine(bool isStatus) = 0;
  // The order-board mark: shown when some order can be delivered.
  virtual platform::GameObject* iconNotiOder() = 0;
};

// Analytics calls may be made at any time; without a service they do nothing.
class AnalyticsService {
 public:
  static AnalyticsService* instance;
  virtual ~AnalyticsService() = default;
  virtual void LogEventAdsInter(const std::string& place) = 0;
  virtual void LogEventAdsReward(const std::string& place) = 0;
  virtual void LogEventAdsOpen() = 0;
  virtual void LogEventUnlockFacilty(const std::string& facilty_type_unlock, int money_unlock) = 0;
  virtual void LogEventOpen_SpinLucky() = 0;
  virtual void LogEventSpin_by_Free() = 0;
  virtual void LogEventSpin_by_Ads() = 0;
  virtual void LogEventOpen_Decor() = 0;
  virtual void LogEventClose_Decor() = 0;
  virtual void LogEventUnlock_Decor(int type, int number) = 0;
  virtual void LogEventOpen_MiniMap() = 0;
  virtual void LogEventButton_Zoom() = 0;
  virtual void LogEventOpen_Storage(int type) = 0;
  virtual void LogEventOpen_Oder(int type) = 0;
  virtual void LogEventSellbyStorage() = 0;
  virtual void LogEventSellbyOder() = 0;
  virtual void LogEventOpen_shop() = 0;
  virtual void LogEventlevel_up() = 0;
  virtual void LogEventproduce_button(int idProduct) = 0;
  virtual void LogEventskip_button(int idProduct) = 0;
  virtual void LogEventcollect_button(int idProduct) = 0;
};

// The booster factors that gains and the player's speed read; the round boosters set them.
class BoosterFactors {
 public:
  static BoosterFactors* Instance;
  float profitBooster = 1;
  float expBooster = 1;
  bool speedBooster = false;

  static float Profit() { return Instance ? Instance->profitBooster : 1.0f; }
  static float Exp() { return Instance ? Instance->expBooster : 1.0f; }
  static bool Speed() { return Instance && Instance->speedBooster; }
};

// Payload of OnUpdateMission: progress for the mission with this index.
struct MessageMission {
  int id = 0;
  int count = 1;
};
