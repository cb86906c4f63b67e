// The storage panel: one row per product in stock, and the popup that sells one product for gold.
#pragma once

#include <vector>

#include "core/Payload.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Template.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class BaseUI;
class DataManager;

class UIStorageHouse : public platform::Behaviour {
 public:
  DataManager* dataManager = nullptr;
  BaseUI* popup = nullptr;
  // The row shown in the scene as the template; hidden once the rows are built.
  platform::Handle<platform::GameObject> Item;
  // How a copy of that row is made: child 0 background, 1 name, 2 icon, 3 stock, 4 sell button.
  const platform::Template* itemTemplate = nullptr;
  platform::Handle<platform::GameObject> tfContent;
  // Row index = product id.
  std::vector<platform::Handle<platform::GameObject>> ListProduct;

  int idProductChoose = 0;
  int currentCount = 0;
  BaseUI* popupSell = nullptr;
  platform::Image* imgFill = nullptr;
  platform::Image* icon = nullptr;
  platform::Text* txtCount = nullptr;
  platform::Text* txtPrice = nullptr;
  platform::Text* txtCountFill = nullptr;

  // Creation: the data tables, the popup and one row per catalogue product.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // From the storage house: the camera looks at the payload while the panel is open.
  void OnShowUIStorage(const Observer::Payload& payload);
  // From a button of the interface: the panel without a camera move.
  void ShowStorageOnUI();
  // The close control.
  void OnCloseUIStorage();
  void OnChangeLaguage(const Observer::Payload& payload);

  void ShowInfoSell(int idProduct);
  void BtnChangeCount(bool isPlus);
  void BtnMax();
  void Sell();

  // Gold paid for selling amount units of a product: half the catalogue price, in single precision.
  static double SellPrice(float price, int amount);

 private:
  void BuildList();
  void RefreshAll();
  void RefreshRow(int idProduct);
  void UpdateInfoSell();
  float PriceOf(int idProduct) const;
};
