// Gold for a video.
#include "rewards/UIRewardGold.h"

#include <algorithm>

#include "core/CurrencyManager.h"
#include "core/EventDispatcher.h"
#include "core/GameServices.h"
#include "core/LanguageManager.h"
#include "core/PlayerPrefSave.h"
#include "core/UIController.h"
#include "presentation/NotiManager.h"

// Offers gold for a video when OnRewardGold is posted. Show leads to OnOpenPopup, which works out
// the amount and stores it in gold; the success callback of ButtonAds later pays that stored
// amount. A failed video ends in a toast with the popup still open.
void UIRewardGold::OnEnable() {
  Observer::EventDispatcher::Instance().RegisterListener(Observer::EventID::OnRewardGold,
                                                         Observer::Callback::Bind(this, &UIRewardGold::OnRewardGold));
}

void UIRewardGold::OnDisable() {
  if (!Observer::EventDispatcher::HasInstance()) return;
  Observer::EventDispatcher::Instance().RemoveListener(Observer::EventID::OnRewardGold,
                                                       Observer::Callback::Bind(this, &UIRewardGold::OnRewardGold));
}

// The cap is reached at level 10: level 3 gives 600, level 10 gives 2000, and level 14 would give
// 2800 but is held at 2000.
float UIRewardGold::GoldFor(int level) { return static_cast<float>(std::min(level * 200, 2000)); }

void UIRewardGold::OnRewardGold(const Observer::Payload&) { Show(); }

void UIRewardGold::OnOpenPopup() {
  isOpen = true;
  StartPulse();
  // Fixed at opening, so the payment matches the offer on screen even if the level changes
  // meanwhile.
  gold = GoldFor(PlayerPrefSave::LevelCurrent());
  if (txtGold) txtGold->text = CurrencyManager::Convert(gold);
  if (AdService* ads = AdService::instance) ads->ShowMRecAds();
}

void UIRewardGold::ButtonAds() {
  AdService* ads = AdService::instance;
  if (!ads) return;
  platform::Handle<UIRewardGold> self(this);
  ads->ShowReward(
      [self] {
        UIRewardGold* popup = self.Get();
        if (!popup) return;
        if (UIController* wallet = UIController::instance) wallet->ChangeGold(popup->gold);
        popup->Hide();
        if (AdService* service = AdService::instance) service->HideMRecAds();
        if (EffectService* effects = EffectService::instance) effects->SpawnIncomeTextUI(0, popup->gold, false);
      },
      [] {
        if (NotiManager* toast = NotiManager::instance; toast && LanguageManager::instance)
          toast->ShowNoti(LanguageManager::instance->GetValueLanguage(34));
      },
      "gold reward");
}
