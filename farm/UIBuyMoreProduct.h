// The popup that sells a missing product for gems or a rewarded video.
#pragma once

#include "core/DataRecords.h"
#include "core/Payload.h"
#include "farm/MessageBuyMoreProduct.h"
#include "platform/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class BaseUI;

// Holds one request at a time; a new request replaces the one shown. A purchase adds the
// amount to the storage and then runs the requester's completion, if it gave one.
class UIBuyMoreProduct : public platform::Behaviour {
 public:
  BaseUI* popup = nullptr;
  platform::Image* icon = nullptr;
  platform::Text* txtCountProduct = nullptr;
  platform::Text* txtCountGem = nullptr;
  platform::Button* btnGem = nullptr;
  platform::Button* btnAds = nullptr;
  MessageBuyMoreProduct messageBuyMore;
  int gemNeed = 0;

  // Runs when the popup is created: takes its popup behaviour and wires the two buttons.
  void Awake() override;
  // Runs while the popup is active: listens to OnBuyMoreProduct.
  void OnEnable() override;
  void OnDisable() override;

  void OnBuyMoreProduct(const Observer::Payload& payload);
  void ButtonGem();
  void ButtonAds();

  // (exp div Quantity) x count, kept between 5 and 10000.
  static int GemPrice(const ItemProduct& product, int count);

 private:
  void Close();
  void AddBoughtProducts();
};
