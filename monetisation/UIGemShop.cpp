// The gem shop: prices, the pulse of the packs and the purchase of one.
#include "monetisation/UIGemShop.h"

#include "core/GameServices.h"
#include "core/LanguageManager.h"
#include "core/UIController.h"
#include "monetisation/IAPManager.h"
#include "platform/Engine.h"
#include "platform/Transform.h"
#include "platform/TweenSystem.h"
#include "presentation/NotiManager.h"

namespace {
// Runs the gem shop popup. Opening it fills the price labels and starts a timer that pulses one
// pack at a time; closing or destroying it stops the timer. BtnBuyIap covers the shop and hands
// the purchase to IAPManager with two callbacks, either of which lifts the cover again. Those
// callbacks can outlive the popup, so they reach it through a Handle, while the gems are granted
// without it.
void PlaySound(int id) {
  if (AudioService* audio = AudioService::instance) audio->PlaySound(id);
}
}  // namespace

void UIGemShop::OnOpenPopup() {
  // In the order of kPacks, since one index picks both label and pack.
  platform::Text* labels[] = {txtPrice50, txtPrice120, txtPrice350, txtPrice800};
  for (size_t i = 0; i < IAPManager::kPacks.size(); ++i) {
    if (!labels[i]) continue;
    const GemPack& pack = IAPManager::kPacks[i];
    labels[i]->text = IAPManager::instance ? IAPManager::instance->GetPrice(pack.productId, pack.priceDefault) : "";
  }
  // Opening twice without closing must not leave two timers pulsing.
  disposable.Stop();
  platform::Handle<UIGemShop> self(this);
  disposable = platform::Engine::Current().timers.Every(
      3.5,
      [self] {
        if (UIGemShop* shop = self.Get()) shop->Pulse();
      },
      gameObject());
  if (AnalyticsService* analytics = AnalyticsService::instance) analytics->LogEventOpen_shop();
}

void UIGemShop::OnClosePopup() { disposable.Stop(); }

// Swells one pack to 1.1 and back in about a second, then moves id on: 0, 1, 2, 3, 0. At one pulse
// per 3.5 s, each pack's turn returns after 14 s. A missing pack still uses up its turn, so the
// round does not stall.
void UIGemShop::Pulse() {
  if (platform::GameObject* pack = tfAnim[static_cast<size_t>(id)].Get()) {
    platform::Transform* transform = &pack->transform();
    platform::Handle<platform::GameObject> target(pack);
    platform::DOScale(*transform, 1.1f, 0.5f)->SetEase(platform::Ease::OutBounce)->OnComplete([target] {
      if (platform::GameObject* object = target.Get()) platform::DOScale(object->transform(), 1.0f, 0.5f);
    });
  }
  id = (id + 1) % static_cast<int>(tfAnim.size());
}

void UIGemShop::HideWait() {
  if (platform::GameObject* wait = panelWait.Get()) wait->SetActive(false);
}

void UIGemShop::BtnBuyIap(int packId) {
  if (packId >= 0 && packId < static_cast<int>(IAPManager::kPacks.size()) && IAPManager::instance) {
    const GemPack pack = IAPManager::kPacks[static_cast<size_t>(packId)];
    // Raised before BuyProduct, which may call the failure callback, and so HideWait, before it
    // returns.
    if (platform::GameObject* wait = panelWait.Get()) wait->SetActive(true);
    platform::Handle<UIGemShop> self(this);
    IAPManager::instance->BuyProduct(
        pack.productId,
        [self, pack] {
          if (UIController::instance) UIController::instance->ChangeGem(pack.gems);
          if (EffectService* effects = EffectService::instance) effects->SpawnIncomeUI(2, pack.particles);
          if (UIGemShop* shop = self.Get()) shop->HideWait();
          PlaySound(8);
        },
        [self] {
          if (NotiManager::instance && LanguageManager::instance)
            NotiManager::instance->ShowNoti(LanguageManager::instance->GetValueLanguage(63));
          if (UIGemShop* shop = self.Get()) shop->HideWait();
        });
  }
  PlaySound(2);
}
