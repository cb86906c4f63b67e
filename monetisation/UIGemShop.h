// The gem shop popup: four packs with the store's prices, pulsed in turn, bought through the store.
#pragma once

#include <array>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Timers.h"
#include "platform/ui/Text.h"

class UIGemShop : public platform::Behaviour {
 public:
  // Covers the shop while a purchase is under way.
  platform::Handle<platform::GameObject> panelWait;
  platform::Text* txtPrice50 = nullptr;
  platform::Text* txtPrice120 = nullptr;
  platform::Text* txtPrice350 = nullptr;
  platform::Text* txtPrice800 = nullptr;
  std::array<platform::Handle<platform::GameObject>, 4> tfAnim;
  int id = 0;  // the next pack to pulse
  platform::TimerHandle disposable;

  void OnDestroy() override { disposable.Stop(); }

  // The popup opened: prices, the pulse, the analytics event.
  void OnOpenPopup();
  void OnClosePopup();
  // Pack buttons 0 to 3.
  void BtnBuyIap(int id);

 private:
  void Pulse();
  void HideWait();
};
