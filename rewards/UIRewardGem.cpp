// Gems for a video.
#include "rewards/UIRewardGem.h"

#include "core/EventDispatcher.h"
#include "core/GameServices.h"
#include "core/LanguageManager.h"
#include "core/UIController.h"
#include "presentation/NotiManager.h"

// Opens when OnRewardGem is posted, keeping the offering object's Transform from the payload, and
// credits the gems only in the success callback of the rewarded video. Registration lasts from
// OnEnable to OnDisable, and the removal binds the same object and method as the registration. The
// failure callback raises a toast and leaves the popup open.
void UIRewardGem::OnEnable() {
  Observer::EventDispatcher::Instance().RegisterListener(Observer::EventID::OnRewardGem,
                                                         Observer::Callback::Bind(this, &UIRewardGem::OnRewardGem));
}

void UIRewardGem::OnDisable() {
  if (!Observer::EventDispatcher::HasInstance()) return;
  Observer::EventDispatcher::Instance().RemoveListener(Observer::EventID::OnRewardGem,
                                                       Observer::Callback::Bind(this, &UIRewardGem::OnRewardGem));
}

void UIRewardGem::OnRewardGem(const Observer::Payload& payload) {
  targetFx = payload.GetOr(platform::Handle<platform::Transform>());
  Show();
  if (AdService* ads = AdService::instance) ads->ShowMRecAds();
}

void UIRewardGem::OnOpenPopup() {
  isOpen = true;
  StartPulse();
  if (txtGem) txtGem->text = std::to_string(gem);
}

void UIRewardGem::ButtonAds() {
  AdService* ads = AdService::instance;
  if (!ads) return;
  // The video can outlast the popup; the handle then yields null and the callback ends early.
  platform::Handle<UIRewardGem> self(this);
  ads->ShowReward(
      [self] {
        UIRewardGem* popup = self.Get();
        if (!popup) return;
        if (UIController* wallet = UIController::instance) wallet->ChangeGem(popup->gem);
        if (EffectService* effects = EffectService::instance) {
          if (platform::Transform* from = popup->targetFx.Get()) {
            // One effect per gem, 20 at the default; the wallet has been credited already, so a
            // missing source costs only the effects.
            for (int i = 0; i < popup->gem; ++i) effects->SpawnFxGem(*from);
          }
        }
        popup->Hide();
        if (AdService* service = AdService::instance) service->HideMRecAds();
      },
      [] {
        if (NotiManager* toast = NotiManager::instance; toast && LanguageManager::instance)
          toast->ShowNoti(LanguageManager::instance->GetValueLanguage(34));
      },
      "chest reward");
}
