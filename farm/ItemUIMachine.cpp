// Machine panel rows: set-up, button wiring and the 0.1 s refresh.
#include "farm/ItemUIMachine.h"

#include <string>

#include "core/CurrencyManager.h"
#include "core/DataManager.h"
#include "core/GameServices.h"
#include "core/GemSpendGuard.h"
#include "core/LanguageManager.h"
#include "core/PlayerPrefSave.h"
#include "core/TextForms.h"
#include "core/UIController.h"
#include "farm/FinishPrice.h"
#include "platform/Engine.h"
#include "presentation/BaseUI.h"
#include "presentation/NotiManager.h"

namespace {

// Drives one row of the machine panel. SetInfo binds the row to a line of a machine, wires the
// buttons and starts a timer; from then on UpdateInfo polls the line and redraws icons, stock
// counts, countdown and the button that fits its status. The buttons change nothing on the row's
// line directly: they call the machine by line number, and the next refresh shows the result. A
// locked product gets neither listeners nor a timer.
std::string Text(int id) { return LanguageManager::instance ? LanguageManager::instance->GetValueLanguage(id) : ""; }

// Gives null for an id outside the catalogue or before DataManager exists, so callers must check
// it.
const ItemProduct* Catalogue(int id) {
  if (!DataManager::instance) return nullptr;
  const auto& products = DataManager::instance->dataProduct.listProduct;
  return id >= 0 && static_cast<size_t>(id) < products.size() ? &products[static_cast<size_t>(id)] : nullptr;
}

void Show(platform::Component* part, bool shown) {
  if (part) part->gameObject()->SetActive(shown);
}

template <class T>
T* ChildComponent(platform::Component* part, int index) {
  if (!part) return nullptr;
  platform::GameObject* child = part->gameObject()->GetChild(index);
  return child ? child->GetComponent<T>() : nullptr;
}

void PlayClick() {
  if (AudioService* audio = AudioService::instance) audio->PlaySound(2);
}

}  // namespace

// Looks the line up through the handle on each call, so a destroyed machine yields null instead of
// a stale pointer. A negative idNumber becomes a huge size_t and fails the same range check.
ListProduce* ItemUIMachine::Line() const {
  MachineController* owner = machine.Get();
  if (!owner || static_cast<size_t>(idNumber) >= owner->listProduce.size()) return nullptr;
  return &owner->listProduce[static_cast<size_t>(idNumber)];
}

void ItemUIMachine::HideButtons() {
  for (platform::Button* button : {btnProduce, btnInProduce, btnWait, btnHarvest, btnUseGem}) Show(button, false);
  if (platform::GameObject* done = iconComplete.Get()) done->SetActive(false);
}

void ItemUIMachine::SetInfo(ListProduce& line, int number, MachineController& owner) {
  item = &line;
  idNumber = number;
  machine = platform::Handle<MachineController>(&owner);
  // A row opened again for another (or the same) machine starts from a clean slate.
  refresh.Stop();
  for (const auto& slot : listItemMaterial) {
    if (platform::GameObject* object = slot.Get()) object->SetActive(false);
  }
  HideButtons();
  // Rows are set up repeatedly; without this, listeners would pile up and one press would act
  // several times.
  for (platform::Button* button : {btnProduce, btnHarvest, btnUseGem}) {
    if (button) button->onClick.RemoveAllListeners();
  }

  const ItemProduct* product = Catalogue(line.idProduct);
  // A product missing from the catalogue counts as unlocked from level 1.
  const int levelUnlock = product ? product->levelUnlock : 1;
  if (PlayerPrefSave::LevelCurrent() < levelUnlock) {
    if (platform::GameObject* lock = objLock.Get()) lock->SetActive(true);
    if (platform::GameObject* open = objUnlock.Get()) open->SetActive(false);
    if (iconProductLock && product) iconProductLock->sprite = product->icon;
    if (txtInfoUnlock) txtInfoUnlock->text = Text(33) + " " + TextForms::IntText(levelUnlock);
    return;
  }
  if (platform::GameObject* open = objUnlock.Get()) open->SetActive(true);
  if (platform::GameObject* lock = objLock.Get()) lock->SetActive(false);

  if (btnProduce) btnProduce->onClick.AddListener([this] { Produce(); });
  if (btnHarvest) btnHarvest->onClick.AddListener([this] { Collect(); });
  if (btnUseGem) btnUseGem->onClick.AddListener([this] { FinishWithGems(); });

  platform::TimerOptions options;
  // The timer ends when the row is deactivated, so a reopened row needs SetInfo again to refresh.
  options.endOnDeactivate = true;
  refresh = platform::Engine::Current().timers.Every(
      0.1, [this] { UpdateInfo(); }, gameObject(), options);
}

void ItemUIMachine::Produce() {
  PlayClick();
  if (MachineController* owner = machine.Get()) owner->GetMaterialAndProduce(idNumber);
}

void ItemUIMachine::Collect() {
  // The tutorial's collecting mission closes the panel on the collected unit.
  if (PlayerPrefSave::IdMissionCurrent() == 5 && popupMachine) popupMachine->HidePopup(true);
  PlayClick();
  if (MachineController* owner = machine.Get()) owner->Harvest(idNumber);
}

void ItemUIMachine::FinishWithGems() {
  PlayClick();
  // Stays set until UpdateInfo sees the line in a status other than inProduce, which blocks a
  // second payment for the same production.
  if (useGem) return;
  if (PlayerPrefSave::Gem() >= gemReduce) {
    // Price and machine handle are copied for the callback: gemReduce is rewritten by each refresh
    // during production, and the player should pay the price shown at the press.
    const float price = gemReduce;
    platform::Handle<MachineController> owner = machine;
    GemSpendGuard::Spend(price, [price, owner] {
      if (UIController* wallet = UIController::instance) wallet->ChangeGem(-price);
      if (MachineController* line = owner.Get()) line->UseGem();
    });
  } else if (NotiManager::instance) {
    NotiManager::instance->ShowNoti(Text(52));
  }
  // One press per production, paid or refused.
  useGem = true;
  if (AnalyticsService* analytics = AnalyticsService::instance) {
    if (ListProduce* line = Line()) analytics->LogEventskip_button(line->idProduct);
  }
}

void ItemUIMachine::UpdateInfo() {
  ListProduce* line = Line();
  if (!line) {
    // The machine's scene is gone (the decoration room replaced the farm).
    refresh.Stop();
    return;
  }
  item = line;
  const ItemProduct* product = Catalogue(line->idProduct);
  if (!product) return;
  if (iconProduct) iconProduct->sprite = product->icon;
  if (txtProduct) txtProduct->text = Text(product->idLanguage);

  // Stops at the shorter of the two lists; slots beyond the line's ingredients stay hidden as
  // SetInfo left them.
  for (size_t k = 0; k < line->itemMaterials.size() && k < listItemMaterial.size(); ++k) {
    platform::GameObject* slot = listItemMaterial[k].Get();
    if (!slot) continue;
    slot->SetActive(true);
    const ItemMaterial& material = line->itemMaterials[k];
    if (platform::GameObject* iconObject = slot->GetChild(0)) {
      if (auto* icon = iconObject->GetComponent<platform::Image>()) {
        if (const ItemProduct* ingredient = Catalogue(material.id)) icon->sprite = ingredient->icon;
      }
    }
    if (platform::GameObject* countObject = slot->GetChild(1)) {
      if (auto* count = countObject->GetComponent<platform::Text>()) {
        // Stock is read anew on each refresh, so purchases show up at once. With 2 owned and 3
        // needed the text is "2/3" in colorNotEnough; at 3 it turns to colorEnough.
        const int stock = PlayerPrefSave::GetTotalProduct(material.id);
        count->text = TextForms::IntText(stock) + "/" + TextForms::IntText(material.totalNeed);
        count->color = stock < material.totalNeed ? colorNotEnough : colorEnough;
      }
    }
  }

  // Buttons are cleared only on a change of status, for example from wait to inProduce, which
  // removes btnWait before btnInProduce appears. While the status stays the same, its case just
  // shows its own button again.
  if (line->status != tempStatus) HideButtons();
  switch (line->status) {
    case StatusMachine::none:
      Show(btnProduce, true);
      useGem = false;
      break;
    case StatusMachine::wait:
      Show(btnWait, true);
      useGem = false;
      break;
    case StatusMachine::inProduce: {
      // The price falls with the time left: 754.9 s gives 754 / 60 = 12 gems, while 90 s gives 1,
      // raised to the minimum of 5.
      gemReduce = FinishPrice::Gems(line->timeCD);
      Show(btnInProduce, true);
      Show(btnUseGem, !useGem);
      if (auto* timeText = ChildComponent<platform::Text>(btnInProduce, 1)) {
        timeText->text = CurrencyManager::ConvertTime(static_cast<int>(line->timeCD));
      }
      if (auto* price = ChildComponent<platform::Text>(btnUseGem, 0)) price->text = TextForms::IntText(gemReduce);
      if (auto* ring = ChildComponent<platform::Image>(btnInProduce, 0)) {
        // The tutorial draws the ring against a two-second production.
        const float length = PlayerPrefSave::IdMissionCurrent() < 5 ? 2.0f : product->timeProduce;
        // The ring empties as time runs out: 15 s left of 60 gives 0.25. A product without a
        // production time gets 0 rather than a division by zero.
        ring->fillAmount = length > 0 ? line->timeCD / length : 0.0f;
      }
      break;
    }
    case StatusMachine::harvest:
      Show(btnHarvest, true);
      if (platform::GameObject* done = iconComplete.Get()) done->SetActive(true);
      useGem = false;
      break;
  }
  tempStatus = line->status;
}
