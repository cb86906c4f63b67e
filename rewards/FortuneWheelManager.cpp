// The wheel's draw, turn and payment, and its free-spin clock.
#include "rewards/FortuneWheelManager.h"

#include <algorithm>
#include <cmath>

#include "core/CurrencyManager.h"
#include "core/GameServices.h"
#include "core/LanguageManager.h"
#include "core/PlayerPrefSave.h"
#include "core/UIController.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/Time.h"
#include "presentation/NotiManager.h"

namespace {

// The winner is drawn before the wheel moves; the turn only displays it. TurnWheelButtonClick
// leads to TurnWheel, directly for a free spin or after a rewarded video, and TurnWheel stores the
// sector and the target angle. Update then eases the wheel to that angle and runs the sector's
// callbacks, where RewardCoins reads _finalSector to choose the currency. Separately, a one-second
// timer compares the saved time of the last free spin with timeSpinFree and sets the free button,
// the label and the HUD mark.
std::string LocalText(int id) {
  return LanguageManager::instance ? LanguageManager::instance->GetValueLanguage(id) : "";
}

void PlaySound(int id) {
  if (AudioService* audio = AudioService::instance) audio->PlaySound(id);
}

}  // namespace

// With 8 sectors a sector spans 45 degrees, so index 2 ends at 135. A count of zero gives 0
// instead of dividing by it.
int FortuneWheelManager::BoundaryAngle(int index, int count) { return count > 0 ? (360 / count) * (index + 1) : 0; }

// Weights 10, 30 and 60 with r = 35 give running sums 10 and 40, so index 1 wins. An r equal to a
// running sum belongs to the earlier sector. Index 0 is the fallback when no sum reaches r,
// including for an empty list, so callers must check for sectors themselves.
int FortuneWheelManager::PickSector(const std::vector<FortuneWheelSector>& sectors, float r) {
  float sum = 0;
  for (size_t i = 0; i < sectors.size(); ++i) {
    sum += sectors[i].Probability;
    if (sum >= r) return static_cast<int>(i);
  }
  return 0;
}

// A quintic curve with zero speed at both ends, so the wheel starts and stops softly: 0.25 gives
// about 0.10, 0.5 gives 0.5. The clamp keeps a late frame from overshooting.
float FortuneWheelManager::Ease(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * t * (t * (6 * t - 15) + 10);
}

// A value of 100 pays 100 at level 1 and 900 at level 5. The labels and the payment both use this
// formula.
double FortuneWheelManager::GoldAt(float value, int level) { return static_cast<double>(value) * (2.0 * level - 1); }

void FortuneWheelManager::Start() {
  if (PlayerPrefSave::TimeSpinWheel().empty()) _isFreeTurnAvailable = true;
  // A turn that started but never ended (the game was closed or killed during it) pays now.
  if (platform::PlayerPrefs::HasKey(kPendingSectorKey)) {
    const int pending = platform::PlayerPrefs::GetInt(kPendingSectorKey, -1);
    // Removed before paying, so a start interrupted during the payment can't pay the same spin
    // again.
    platform::PlayerPrefs::DeleteKey(kPendingSectorKey);
    // The index comes from storage and may not fit the current sector list.
    if (pending >= 0 && pending < static_cast<int>(Sectors.size())) {
      platform::Log::Info("wheel: paying the spin that was cut short, sector " + std::to_string(pending));
      // Must be set before the callbacks run, because RewardCoins takes the currency from this
      // sector.
      _finalSector = pending;
      for (const auto& action : Sectors[static_cast<size_t>(pending)].RewardCallback) {
        if (action) action();
      }
    } else {
      platform::Log::Info("wheel: the saved spin names sector " + std::to_string(pending) +
                          ", which the wheel does not have; nothing is paid");
    }
  }
  freeSpinTimer = platform::Engine::Current().timers.Every(
      1, [this] { TickFreeSpin(); }, gameObject());
}

void FortuneWheelManager::OpenSpin() {
  isOpen = true;
  UpdateValueReward();
  if (HudService* hud = HudService::instance) hud->OnOffUIMachine(false);
}

void FortuneWheelManager::ClosePopup() {
  // The hide every popup gets at its first frame is no closing.
  if (!isOpen) return;
  isOpen = false;
  if (HudService* hud = HudService::instance) hud->OnOffUIMachine(true);
}

void FortuneWheelManager::UpdateValueReward() {
  const int level = PlayerPrefSave::LevelCurrent();
  for (const FortuneWheelSector& sector : Sectors) {
    platform::Text* label = sector.ValueTextObject.Get();
    if (!label) continue;
    const double value =
        sector.typeRewardSpin == TypeRewardSpin::Gem ? sector.RewardValue : GoldAt(sector.RewardValue, level);
    label->text = CurrencyManager::Convert(value);
  }
  if (AnalyticsService* analytics = AnalyticsService::instance) analytics->LogEventOpen_SpinLucky();
}

void FortuneWheelManager::TurnWheelButtonClick() {
  if (_isFreeTurnAvailable) {
    TurnWheel(true);
    if (AnalyticsService* analytics = AnalyticsService::instance) analytics->LogEventSpin_by_Free();
    PlaySound(28);
  } else {
    if (AdService* ads = AdService::instance) {
      // The video can end after this object is gone; the handle then yields null and no spin
      // starts.
      platform::Handle<FortuneWheelManager> self(this);
      ads->ShowReward(
          [self] {
            if (FortuneWheelManager* wheel = self.Get()) {
              wheel->TurnWheel(false);
              PlaySound(28);
            }
          },
          [] {
            if (NotiManager* toast = NotiManager::instance) toast->ShowNoti(LocalText(34));
          },
          "spin");
    }
    if (AnalyticsService* analytics = AnalyticsService::instance) analytics->LogEventSpin_by_Ads();
  }
  PlaySound(2);
}

// The shared start of free and paid spins. Only a free one saves the time and clears the free
// flag, so an ad spin leaves the ten-minute wait untouched.
void FortuneWheelManager::TurnWheel(bool isFree) {
  // A second spin cannot start over a running one (a late video reward while the wheel turns).
  if (_isStarted || Sectors.empty()) return;
  _currentLerpRotationTime = 0;
  const int count = static_cast<int>(Sectors.size());
  float total = 0;
  for (const FortuneWheelSector& sector : Sectors) total += sector.Probability;
  // Drawing up to the actual total makes the weights relative; they need not add up to 100.
  const float r = platform::Random::Range(0.0f, total);
  _finalSector = PickSector(Sectors, r);
  // Five full turns plus the sector's end boundary, pulled back 20 degrees so the wheel stops
  // inside the sector rather than on its edge. For index 2 of 8 that is 135 + 1800 - 20 = 1915.
  _finalAngle = static_cast<float>(BoundaryAngle(_finalSector, count) + 1800 - 20);
  _isStarted = true;
  DisableButton(FreeTurnButton);
  DisableButton(PaidTurnButton);
  DisableButton(btnClose);
  // Kept until the turn ends, so a game closed meanwhile still pays what it drew.
  platform::PlayerPrefs::SetInt(kPendingSectorKey, _finalSector);
  if (isFree) {
    PlayerPrefSave::SetTimeSpinWheel(PlayerPrefSave::NowText());
    _isFreeTurnAvailable = false;
  }
}

void FortuneWheelManager::SetWheelAngle(float angle) {
  shownAngle = angle;
  if (platform::GameObject* circle = Circle.Get()) circle->transform().SetLocalEulerAngles({0, 0, angle});
}

void FortuneWheelManager::Update() {
  if (!_isStarted) return;
  _currentLerpRotationTime += platform::Time::deltaTime();
  if (_currentLerpRotationTime <= kTurnSeconds && shownAngle != _finalAngle) {
    const float eased = Ease(_currentLerpRotationTime / kTurnSeconds);
    SetWheelAngle(_startAngle + (_finalAngle - _startAngle) * eased);
    return;
  }
  _currentLerpRotationTime = kTurnSeconds;
  // Sets the exact target, since the last eased frame may fall short of it.
  SetWheelAngle(_finalAngle);
  _isStarted = false;
  // ShowFreeSpinDue leaves this button alone during a turn, so a free spin that came due meanwhile
  // is enabled here.
  if (_isFreeTurnAvailable) EnableButton(FreeTurnButton);
  EnableButton(PaidTurnButton);
  EnableButton(btnClose);
  // Drops the whole turns: 1915 becomes 115, the same position on the wheel, as the base angle for
  // the next interpolation.
  _startAngle = std::fmod(_finalAngle, 360.0f);
  // The wheel has stopped on it: the reward is no longer owed at the next start.
  platform::PlayerPrefs::DeleteKey(kPendingSectorKey);
  if (_finalSector >= 0 && _finalSector < static_cast<int>(Sectors.size())) {
    for (const auto& action : Sectors[static_cast<size_t>(_finalSector)].RewardCallback) {
      if (action) action();
    }
  }
}

// The amount comes from the caller but the currency from _finalSector, so this works only once a
// sector has been drawn or restored. Gold is scaled by the level at payment time; gems are paid as
// given.
void FortuneWheelManager::RewardCoins(float awardCoins) {
  if (_finalSector < 0 || _finalSector >= static_cast<int>(Sectors.size())) return;
  const FortuneWheelSector& sector = Sectors[static_cast<size_t>(_finalSector)];
  if (sector.typeRewardSpin == TypeRewardSpin::Gold) {
    const double amount = GoldAt(awardCoins, PlayerPrefSave::LevelCurrent());
    if (UIController* wallet = UIController::instance) wallet->ChangeGold(amount);
    if (EffectService* effects = EffectService::instance) effects->SpawnIncomeTextUI(0, amount, false);
  } else {
    if (UIController* wallet = UIController::instance) wallet->ChangeGem(awardCoins);
    if (EffectService* effects = EffectService::instance) effects->SpawnIncomeTextUI(2, awardCoins, false);
  }
  PlaySound(27);
}

void FortuneWheelManager::EnableButton(platform::Button* button) {
  if (button) button->interactable = true;
}

void FortuneWheelManager::DisableButton(platform::Button* button) {
  if (button) button->interactable = false;
}

void FortuneWheelManager::ShowFreeSpinDue() {
  _isFreeTurnAvailable = true;
  // The flag may be set during a turn, but the button has to wait until the wheel stops.
  if (!_isStarted) EnableButton(FreeTurnButton);
  if (txtTime) txtTime->text = LocalText(64);
  if (platform::GameObject* dot = iconNotiSpin.Get()) dot->SetActive(true);
}

void FortuneWheelManager::TickFreeSpin() {
  // Once due, the free spin stays due without another look at the clock, until TurnWheel uses it
  // up.
  if (_isFreeTurnAvailable) {
    ShowFreeSpinDue();
    return;
  }
  const int elapsed = CurrencyManager::Offline(PlayerPrefSave::TimeSpinWheel());
  // With the default 600, an elapsed time of 540 shows 60 seconds left; exactly 600 still waits,
  // and 601 is due.
  if (elapsed <= timeSpinFree) {
    DisableButton(FreeTurnButton);
    if (txtTime) txtTime->text = CurrencyManager::ConvertTime(timeSpinFree - elapsed);
    if (platform::GameObject* dot = iconNotiSpin.Get()) dot->SetActive(false);
  } else {
    ShowFreeSpinDue();
  }
}
