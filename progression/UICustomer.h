// The customer popup: the order of the customer the player walked up to, Sell and Refuse.
#pragma once

#include <vector>

#include "core/Payload.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class BaseUI;
class CustomerController;
class DataManager;

// Opened by a waiting customer; closed only by Sell or Refuse, which act on the customer it
// was opened for even when that customer has walked off in the meantime.
class UICustomer : public platform::Behaviour {
 public:
  BaseUI* popup = nullptr;
  // One per product line: child 0 the product icon, child 1 the stock-over-need text.
  std::vector<platform::Handle<platform::GameObject>> listProduct;
  platform::Text* txtCoin = nullptr;
  platform::Text* txtExp = nullptr;
  platform::Text* txtName = nullptr;
  // Sell's child 0 holds its caption.
  platform::Button* btnSell = nullptr;
  platform::Button* btnRefuse = nullptr;
  DataManager* dataManager = nullptr;
  platform::Handle<CustomerController> customer;
  platform::Color colorNotEnough = platform::Color::FromHex(0xD9534F);
  platform::Color colorEnough = platform::Color::FromHex(0x5CB85C);

  // Runs when the popup is created: takes its popup behaviour and the data tables.
  void Awake() override;
  // Runs while the popup is active: listens to OnShowUICustomer.
  void OnEnable() override;
  void OnDisable() override;

  void OnShowUICustomer(const Observer::Payload& payload);
  void Close();
};
