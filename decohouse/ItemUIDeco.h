// One card of the decoration list: an item to buy with gems or videos, or to choose.
#pragma once

#include "core/DataRecords.h"
#include "core/Payload.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Tillwick::DecoHouse {

class ItemUIDeco : public platform::Behaviour {
 public:
  platform::Handle<platform::GameObject> objLock, objUnlock;
  platform::Handle<platform::GameObject> btnBuy, btnBuybyAds, btnSelect, btnUsing;
  platform::Image* icon = nullptr;
  platform::Text* txtPrice = nullptr;
  platform::Text* txtUnlock = nullptr;
  platform::Text* txtAds = nullptr;
  platform::Text* txtIncome = nullptr;
  int idDeco = 0;
  int number = 0;
  ItemDeco itemDeco;

  // Active: follows the choices made in its room.
  void OnEnable() override;
  void OnDisable() override;

  void Init(int id, int number, const ItemDeco& item);
  // Both buy buttons: gems or one more video, by the item's kind.
  void btnBuyItem();
  void SelectItem();
  void OnChangeDeco(const Observer::Payload& payload);

 private:
  void Owned();
  static void Show(const platform::Handle<platform::GameObject>& object, bool show);
};

}  // namespace Tillwick::DecoHouse
