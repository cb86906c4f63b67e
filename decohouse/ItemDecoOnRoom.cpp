// Room slots: the chosen variant, from the pool, rebuilt on every choice.
#include "decohouse/ItemDecoOnRoom.h"

#include "core/DataManager.h"
#include "core/EventDispatcher.h"
#include "core/PlayerPrefSave.h"
#include "core/SCR_Pool.h"
#include "platform/GameObject.h"
#include "platform/Template.h"

namespace Tillwick::DecoHouse {

void ItemDecoOnRoom::OnEnable() {
  Observer::EventDispatcher::Instance().RegisterListener(Observer::EventID::OnChangeDeco,
                                                         Observer::Callback::Bind(this, &ItemDecoOnRoom::OnChangeDeco));
}

void ItemDecoOnRoom::OnDisable() {
  Observer::EventDispatcher::Instance().RemoveListener(Observer::EventID::OnChangeDeco,
                                                       Observer::Callback::Bind(this, &ItemDecoOnRoom::OnChangeDeco));
}

void ItemDecoOnRoom::Start() { PlaceChosen(); }

void ItemDecoOnRoom::OnChangeDeco(const Observer::Payload& payload) {
  const int* room = payload.Get<int>();
  if (!room || *room != idDeco) return;
  // The old piece goes back to the pool; choosing the piece already shown places it again.
  for (platform::GameObject* child : gameObject()->Children()) child->SetActive(false);
  PlaceChosen();
}

void ItemDecoOnRoom::PlaceChosen() {
  const int number = PlayerPrefSave::GetDecoCurrent(idDeco);
  if (number < 0 || !DataManager::instance) return;
  const auto& rooms = DataManager::instance->DataDeco.listItemDeco;
  if (idDeco < 0 || idDeco >= static_cast<int>(rooms.size())) return;
  const auto& items = rooms[static_cast<size_t>(idDeco)].listDeco;
  // A save from a larger catalogue may name an item that is gone: the slot stays empty.
  if (number >= static_cast<int>(items.size())) return;
  const platform::Template* model = platform::Templates::Find(items[static_cast<size_t>(number)].obj);
  if (!model) return;
  platform::GameObject* piece = SCR_Pool::GetFreeObject(*model);
  piece->SetParent(gameObject(), false);
  piece->transform().localPosition = platform::Vector3(0);
  // Drops in from above once it is placed, whether pooled or new.
  piece->SetActive(false);
  piece->SetActive(true);
}

}  // namespace Tillwick::DecoHouse
