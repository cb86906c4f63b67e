// Wallet changes and their delayed notices.
#include "core/UIController.h"

#include <algorithm>
#include <cmath>

#include "core/EventDispatcher.h"
#include "core/GameServices.h"
#include "core/PlayerPrefSave.h"
#include "platform/Engine.h"

UIController* UIController::instance = nullptr;

void UIController::Start() {
  // Changes of zero leave valid amounts as they are but send the notices, so displays can show the
  // stored values at start.
  PlayerPrefSave::ChangeTotalProduct(0, 0);
  Observer::PostEvent(this, Observer::EventID::OnChangeProduct);
  ChangeGold(0);
  ChangeGem(0);
}

void UIController::OnDestroy() {
  // Cleared only if it still points here, so a newer controller is not lost.
  if (instance == this) instance = nullptr;
}

void UIController::ChangeGold(double _GoldChange) {
  // NaN would pass through std::clamp and be stored.
  if (!std::isfinite(_GoldChange)) return;
  // Only income is boosted: with a factor of 2, +50 adds 100 while -50 takes 50.
  if (_GoldChange > 0) _GoldChange *= BoosterFactors::Profit();
  // Overspending is not refused: 450 taken from 400 leaves 0, so callers must check the price
  // first.
  const double gold = std::clamp(PlayerPrefSave::Gold() + _GoldChange, 0.0, PlayerPrefSave::kMaxAmount);
  PlayerPrefSave::SetGold(gold);
  // Each change gets its own notice; the display reads the stored value when it arrives.
  platform::Engine::Current().timers.After(
      1, [this] { Observer::PostEvent(this, Observer::EventID::OnChangeGold); }, gameObject());
}

void UIController::ChangeGem(double _GemChange) {
  if (!std::isfinite(_GemChange)) return;
  const double gem = std::clamp(PlayerPrefSave::Gem() + _GemChange, 0.0, PlayerPrefSave::kMaxAmount);
  PlayerPrefSave::SetGem(gem);
  platform::Engine::Current().timers.After(
      1, [this] { Observer::PostEvent(this, Observer::EventID::OnChangeGem); }, gameObject());
}

void UIController::ChangeProduct(int _idProduct, int _countChange) {
  // Stored before the notice, so handlers read the new stock.
  PlayerPrefSave::ChangeTotalProduct(_idProduct, _countChange);
  Observer::PostEvent(this, Observer::EventID::OnChangeProduct);
}
