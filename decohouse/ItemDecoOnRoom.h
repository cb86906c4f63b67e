// A place in the decoration house where a room's chosen variant stands.
#pragma once

#include "core/Payload.h"
#include "platform/Behaviour.h"

namespace Tillwick::DecoHouse {

// Shows the variant chosen for room idDeco: a pooled copy of its model, at the slot's origin.
// Every scene load rebuilds it from the save; a choice in the panel (OnChangeDeco) switches it.
class ItemDecoOnRoom : public platform::Behaviour {
 public:
  int idDeco = 0;

  explicit ItemDecoOnRoom(int idDeco = 0) : idDeco(idDeco) {}

  // Active: listens for choices made in the panel.
  void OnEnable() override;
  void OnDisable() override;
  // First frame: places the variant the save holds, if any.
  void Start() override;

  void OnChangeDeco(const Observer::Payload& payload);

 private:
  void PlaceChosen();
};

}  // namespace Tillwick::DecoHouse
