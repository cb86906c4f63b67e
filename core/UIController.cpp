// Wallet changes and their delayed notices.
#include "core/UIController.h"

#include "core/EventDispatcher.h"
#include "core/GameServices.h"
#include "core/PlayerPrefSave.h"
#include "platform/Engine.h"

UIController* UIController::instance = nullptr;

void UIController::Start() {
  PlayerPrefSave::ChangeTotalProduct(0, 0);
  Observer::PostEvent(this, Observer::EventID::OnChangeProduct);
  ChangeGold(0);
  ChangeGem(0);
}

void UIController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void UIController::ChangeGold(double _GoldChange) {
  if (_GoldChange > 0) _GoldChange *= BoosterFactors::Profit();
  double gold = PlayerPrefSave::Gold() + _GoldChange;
  if (gold < 0) gold = 0;
  PlayerPrefSave::SetGold(gold);
  // Each change gets its own notice; the display reads the stored value when it arrives.
  platform::Engine::Current().timers.After(
      1, [this] { Observer::PostEvent(this, Observer::EventID::OnChangeGold); }, gameObject());
}

void UIController::ChangeGem(double _GemChange) {
  double gem = PlayerPrefSave::Gem() + _GemChange;
  if (gem < 0) gem = 0;
  PlayerPrefSave::SetGem(gem);
  platform::Engine::Current().timers.After(
      1, [this] { Observer::PostEvent(this, Observer::EventID::OnChangeGem); }, gameObject());
}

void UIController::ChangeProduct(int _idProduct, int _countChange) {
  PlayerPrefSave::ChangeTotalProduct(_idProduct, _countChange);
  Observer::PostEvent(this, Observer::EventID::OnChangeProduct);
}
