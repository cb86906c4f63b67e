// Opening and closing of the machine panel.
#include "farm/UIMachine.h"

#include <algorithm>

#include "core/DataManager.h"
#include "core/EventDispatcher.h"
#include "core/GameServices.h"
#include "core/LanguageManager.h"
#include "core/PlayerPrefSave.h"
#include "farm/MessageUIMachine.h"
#include "platform/Random.h"
#include "presentation/BaseUI.h"

void UIMachine::Awake() { popup = GetComponent<BaseUI>(); }

void UIMachine::OnEnable() {
  Observer::EventDispatcher::Instance().RegisterListener(Observer::EventID::OnShowUIMachine,
                                                         Observer::Callback::Bind(this, &UIMachine::OnShowUIMachine));
}

void UIMachine::OnDisable() {
  if (!Observer::EventDispatcher::HasInstance()) return;
  Observer::EventDispatcher::Instance().RemoveListener(Observer::EventID::OnShowUIMachine,
                                                       Observer::Callback::Bind(this, &UIMachine::OnShowUIMachine));
}

void UIMachine::OnShowUIMachine(const Observer::Payload& payload) {
  const MessageUIMachine* message = payload.Get<MessageUIMachine>();
  // Checked before the popup opens, so a message without a machine changes nothing on screen.
  if (!message || !message->machine) return;
  MachineController& machine = *message->machine;
  if (popup) popup->ShowPopup(true);
  if (txtTitle && LanguageManager::instance) {
    txtTitle->text = LanguageManager::instance->GetValueLanguage(machine.IdNameMachine);
  }
  // Stands in when there is no DataManager: every line then counts as level 0 and the rows follow
  // the machine's own order.
  static const std::vector<ItemProduct> kNoCatalogue;
  const std::vector<int> order =
      RowOrder(machine, DataManager::instance ? DataManager::instance->dataProduct.listProduct : kNoCatalogue);
  // Every row is switched on or off each time, so rows left from a machine with more lines do not
  // remain visible.
  for (size_t i = 0; i < ListProduce.size(); ++i) {
    ItemUIMachine* row = ListProduce[i];
    if (!row) continue;
    if (i < order.size()) {
      const int line = order[i];
      row->gameObject()->SetActive(true);
      // The row gets the line's index in listProduce, not its own position i, since the sort may
      // have separated the two.
      row->SetInfo(machine.listProduce[static_cast<size_t>(line)], line, machine);
    } else {
      row->gameObject()->SetActive(false);
    }
  }
  if (CameraService* camera = CameraService::instance) camera->ViewTarget(machine.transform());
  if (HudService* hud = HudService::instance) hud->OnOffUIMachine(false);
}

// Sorts indices rather than the lines themselves, so listProduce keeps its order and the indices
// stay valid.
std::vector<int> UIMachine::RowOrder(const MachineController& machine, const std::vector<ItemProduct>& catalogue) {
  std::vector<int> order(machine.listProduce.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  const auto level = [&](int line) {
    const int id = machine.listProduce[static_cast<size_t>(line)].idProduct;
    // An id outside the catalogue counts as level 0, which puts its line ahead of those with a
    // positive unlock level.
    return id >= 0 && static_cast<size_t>(id) < catalogue.size() ? catalogue[static_cast<size_t>(id)].levelUnlock : 0;
  };
  // The sort must be stable to keep lines of equal level in their own order: levels 5, 1, 5 give
  // the order 1, 0, 2.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return level(a) < level(b); });
  return order;
}

void UIMachine::Close() {
  if (CameraService* camera = CameraService::instance) camera->HideTarget();
  // Until the tutorial is over the HUD's facility groups stay hidden.
  if (PlayerPrefSave::IdMissionCurrent() > 8) {
    if (HudService* hud = HudService::instance) hud->OnOffUIMachine(true);
  }
  // Below level 5 no number is drawn and no ad is requested. From level 5 on, a draw of 50 or more
  // requests one.
  if (PlayerPrefSave::LevelCurrent() >= 5 && platform::Random::Range(0, 100) >= 50) {
    if (AdService* ads = AdService::instance) ads->ShowInter("uimachine", nullptr);
  }
}
