// An order card: showing an order, the delivery and the countdown to the next order.
#include "progression/ItemOder.h"

#include <string>

#include "core/CurrencyManager.h"
#include "core/DataManager.h"
#include "core/EventDispatcher.h"
#include "core/GameServices.h"
#include "core/LanguageManager.h"
#include "core/PlayerPrefSave.h"
#include "core/UIController.h"
#include "platform/Engine.h"
#include "presentation/BaseUI.h"
#include "presentation/NotiManager.h"
#include "progression/Oder.h"
#include "progression/UIOder.h"

namespace {

std::string LocalText(int id) {
  return LanguageManager::instance ? LanguageManager::instance->GetValueLanguage(id) : "";
}

// Null when the object is missing, has too few children or the child lacks the component, so
// callers test just the result.
template <class T>
T* ChildComponent(platform::GameObject* object, int child) {
  if (!object || child >= object->childCount()) return nullptr;
  return object->GetChild(child)->GetComponent<T>();
}

}  // namespace

void ItemOder::Awake() {
  if (btnClaim) btnClaim->onClick.AddListener([this] { btnClAIM(); });
}

// The countdown calls back into this card, so it must not outlive it.
void ItemOder::OnDestroy() { disposable.Stop(); }

// A card without an order is never complete.
bool ItemOder::CheckCompleteOder() const { return oder && UIOder::IsDeliverable(*oder); }

// Keeps the pointer, not a copy: the order must stay alive as long as the card shows it, because
// the button and the countdown read it later.
void ItemOder::SetInfo(Oder* value) {
  oder = value;
  // All rows go off first, as the previous order may have had more lines than this one.
  for (const auto& line : listItemProducts) {
    if (platform::GameObject* object = line.Get()) object->SetActive(false);
  }
  if (!oder) return;
  const DataManager* data = DataManager::instance;
  // Stops at the shorter of the two lists, so order lines beyond the card's rows are not shown.
  for (size_t i = 0; i < oder->ProductNeed.size() && i < listItemProducts.size(); ++i) {
    platform::GameObject* object = listItemProducts[i].Get();
    if (!object) continue;
    const ItemOderNeed& need = oder->ProductNeed[i];
    object->SetActive(true);
    if (auto* icon = ChildComponent<platform::Image>(object, 0)) {
      if (data && need.idProduct >= 0 && need.idProduct < static_cast<int>(data->dataProduct.listProduct.size()))
        icon->sprite = data->dataProduct.listProduct[static_cast<size_t>(need.idProduct)].icon;
      icon->SetNativeSize();
    }
    if (auto* count = ChildComponent<platform::Text>(object, 1)) {
      const int stock = PlayerPrefSave::GetTotalProduct(need.idProduct);
      count->text = std::to_string(stock) + "/" + std::to_string(need.countNeed);
      count->color = stock < need.countNeed ? colorNotEnough : colorEnough;
    }
  }
  if (txtGold) txtGold->text = CurrencyManager::Convert(oder->gold);
  if (txtExp) txtExp->text = CurrencyManager::Convert(oder->exp);
  if (imgClaim) imgClaim->sprite = CheckCompleteOder() ? spr_enough : spr_notEnough;
}

void ItemOder::SetNextOderText() {
  if (auto* text = ChildComponent<platform::Text>(objNextOder.Get(), 1))
    text->text = LocalText(103) + " " + CurrencyManager::ConvertTime(timeTemp);
}

// Checks the stock again at the press, takes the goods, pays, has the order refilled and starts
// the countdown. The new order stays under the overlay until CountDown uncovers it.
void ItemOder::btnClAIM() {
  if (!oder) return;
  if (!CheckCompleteOder()) {
    if (NotiManager* toast = NotiManager::instance) toast->ShowNoti(LocalText(36));
    if (AudioService* audio = AudioService::instance) audio->PlaySound(2);
    return;
  }
  UIController* wallet = UIController::instance;
  for (const ItemOderNeed& line : oder->ProductNeed) {
    if (wallet) wallet->ChangeProduct(line.idProduct, -line.countNeed);
  }
  // Copied because the order is handed over for new values before the income text further down
  // needs the old sum.
  const float paid = oder->gold;
  if (wallet) wallet->ChangeGold(paid);
  const float exp = oder->exp;
  Observer::PostEvent(this, Observer::EventID::OnChangeExp, exp);
  // Set before SetNextOderText, which writes this number.
  timeTemp = timeWait;
  if (platform::GameObject* overlay = objNextOder.Get()) overlay->SetActive(true);
  if (UIOder) UIOder->NewValueForItemOder(*oder);
  SetNextOderText();
  // Stopped before the handle is replaced, or an earlier countdown would go on ticking beside the
  // new one.
  disposable.Stop();
  disposable = platform::Engine::Current().timers.Every(
      1, [this] { CountDown(); }, gameObject());
  if (EffectService* effects = EffectService::instance) {
    effects->SpawnIncomeTextUI(0, paid, false);
    effects->SpawnIncomeUI(1, 5);
  }
  PlayerPrefSave::SetFirstOder(1);
  if (AnalyticsService* analytics = AnalyticsService::instance) analytics->LogEventSellbyOder();
  if (AudioService* audio = AudioService::instance) audio->PlaySound(27);
  // Tested before the event below reports progress on this very mission.
  if (PlayerPrefSave::IdMissionCurrent() == 6 && UIOder && UIOder->popup) UIOder->popup->HidePopup(true);
  Observer::PostEvent(this, Observer::EventID::OnUpdateMission, MessageMission{6, 1});
}

// Writes the remaining time before lowering it. From 3, the ticks write 3, 2 and 1, and the third
// one ends the wait.
void ItemOder::CountDown() {
  SetNextOderText();
  const int before = timeTemp;
  --timeTemp;
  if (before == 1) {
    // Fills the card before the overlay goes, so the old order does not show through.
    SetInfo(oder);
    if (platform::GameObject* overlay = objNextOder.Get()) overlay->SetActive(false);
    disposable.Stop();
  }
}
