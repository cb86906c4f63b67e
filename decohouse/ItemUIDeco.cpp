// Decoration cards: price or video count, lock by level, buying, choosing.
#include "decohouse/ItemUIDeco.h"

#include "core/CurrencyManager.h"
#include "core/EventDispatcher.h"
#include "core/GameServices.h"
#include "core/GemSpendGuard.h"
#include "core/LanguageManager.h"
#include "core/PlayerPrefSave.h"
#include "core/TextForms.h"
#include "core/UIController.h"
#include "presentation/NotiManager.h"

namespace Tillwick::DecoHouse {
namespace {

// Fills a decoration card from the catalogue and the save, and carries a purchase through to its
// display. Init draws the state; btnBuyItem leads to a gem spend or a rewarded video, and both
// normally end in Owned, which records the item, redraws the card and selects it. Selecting writes
// the save and posts OnChangeDeco, which owned cards answer by swapping their select and using
// buttons. The purchase callbacks reach the card through a handle, since it may be gone by the
// time they run.
void PlaySound(int id) {
  if (AudioService* audio = AudioService::instance) audio->PlaySound(id);
}

void Toast(int textId) {
  if (NotiManager::instance && LanguageManager::instance)
    NotiManager::instance->ShowNoti(LanguageManager::instance->GetValueLanguage(textId));
}

}  // namespace

void ItemUIDeco::Show(const platform::Handle<platform::GameObject>& object, bool show) {
  if (platform::GameObject* target = object.Get()) target->SetActive(show);
}

void ItemUIDeco::OnEnable() {
  Observer::EventDispatcher::Instance().RegisterListener(Observer::EventID::OnChangeDeco,
                                                         Observer::Callback::Bind(this, &ItemUIDeco::OnChangeDeco));
}

void ItemUIDeco::OnDisable() {
  Observer::EventDispatcher::Instance().RemoveListener(Observer::EventID::OnChangeDeco,
                                                       Observer::Callback::Bind(this, &ItemUIDeco::OnChangeDeco));
}

// Sets both sides of the lock and button pairs explicitly, since a pooled card still shows what
// its previous item left. The item is copied into the card, so a later tap needs no catalogue
// lookup.
void ItemUIDeco::Init(int id, int itemNumber, const ItemDeco& item) {
  idDeco = id;
  number = itemNumber;
  itemDeco = item;
  if (icon) icon->sprite = item.icon;
  // For an Ads item the price is a number of videos: one watched out of three reads 1/3.
  if (item.typeUnlock == TypeUnlockDecoRoom::Ads) {
    if (txtAds)
      txtAds->text =
          std::to_string(PlayerPrefSave::GetAdsDeco(idDeco, number)) + "/" + TextForms::FloatText(item.price);
  } else if (txtPrice) {
    txtPrice->text = CurrencyManager::Convert(item.price);
  }
  if (txtUnlock) txtUnlock->text = "Unlock at level " + std::to_string(item.levelUnlock);
  if (txtIncome) txtIncome->text = "+" + TextForms::FloatText(item.idleGem);
  // Reaching the unlock level is enough: with levelUnlock 5, level 4 is locked and level 5 is not.
  const bool locked = PlayerPrefSave::LevelCurrent() < item.levelUnlock;
  Show(objLock, locked);
  Show(objUnlock, !locked);
  if (PlayerPrefSave::CheckOwnDeco(idDeco, number)) {
    Show(btnBuy, false);
    Show(btnBuybyAds, false);
    const bool using_ = PlayerPrefSave::GetDecoCurrent(idDeco) == number;
    Show(btnUsing, using_);
    Show(btnSelect, !using_);
  } else {
    const bool byAds = item.typeUnlock == TypeUnlockDecoRoom::Ads;
    Show(btnBuybyAds, byAds);
    Show(btnBuy, !byAds);
    Show(btnSelect, false);
    Show(btnUsing, false);
  }
  if (txtIncome) {
    if (platform::GameObject* parent = txtIncome->gameObject()->parent()) parent->SetActive(true);
  }
}

void ItemUIDeco::Owned() {
  // The unlock must be saved before Init, which reads ownership back to choose between the buy and
  // the select buttons. SelectItem comes last, so its notice finds this card already owned.
  PlayerPrefSave::UnlockDeco(idDeco, number);
  Init(idDeco, number, itemDeco);
  SelectItem();
}

void ItemUIDeco::btnBuyItem() {
  if (itemDeco.typeUnlock == TypeUnlockDecoRoom::Gem) {
    if (PlayerPrefSave::Gem() >= itemDeco.price) {
      platform::Handle<ItemUIDeco> self(this);
      GemSpendGuard::Spend(itemDeco.price, [self] {
        ItemUIDeco* card = self.Get();
        // With the card gone, nothing is charged and nothing is unlocked.
        if (!card) return;
        if (UIController::instance) UIController::instance->ChangeGem(-card->itemDeco.price);
        card->Owned();
        if (AnalyticsService* analytics = AnalyticsService::instance)
          analytics->LogEventUnlock_Decor(card->idDeco, card->number);
        PlayerPrefSave::SetTimeIdleDeco(card->idDeco, card->number);
        PlaySound(5);
      });
    } else {
      PlaySound(2);
      Toast(52);
    }
    return;
  }
  if (itemDeco.typeUnlock != TypeUnlockDecoRoom::Ads) return;
  AdService* ads = AdService::instance;
  if (!ads) {
    Toast(34);
    PlaySound(2);
    return;
  }
  platform::Handle<ItemUIDeco> self(this);
  // Copied by value, because Init may give this card another item before the video ends.
  const int room = idDeco, item = number;
  const float price = itemDeco.price;
  ads->ShowReward(
      [self, room, item, price] {
        // The video counts for the item it was watched for, even if its card was reused meanwhile.
        PlayerPrefSave::SaveAdsDeco(room, item);
        const int watched = PlayerPrefSave::GetAdsDeco(room, item);
        // With a price of 3, the third video makes 3 >= 3 and unlocks the item; a fourth finds it
        // owned, so its purchase time is not set again.
        const bool earned = watched >= price && !PlayerPrefSave::CheckOwnDeco(room, item);
        ItemUIDeco* card = self.Get();
        const bool sameCard = card && card->idDeco == room && card->number == item;
        if (sameCard && card->txtAds) card->txtAds->text = std::to_string(watched) + "/" + TextForms::FloatText(price);
        if (!earned) return;
        if (sameCard) {
          card->Owned();
        } else {
          // The card now shows something else, so the item is unlocked without being selected or
          // redrawn.
          PlayerPrefSave::UnlockDeco(room, item);
        }
        PlayerPrefSave::SetTimeIdleDeco(room, item);
        PlaySound(5);
      },
      [] {
        Toast(34);
        PlaySound(2);
      },
      "deco");
}

void ItemUIDeco::SelectItem() {
  // Saved before the notice goes out, because the listeners read the chosen number from the save
  // and not from the payload, which carries only the room.
  PlayerPrefSave::SetDecoCurrent(idDeco, number);
  Observer::PostEvent(this, Observer::EventID::OnChangeDeco, idDeco);
  PlaySound(2);
}

void ItemUIDeco::OnChangeDeco(const Observer::Payload& payload) {
  const int* room = payload.Get<int>();
  // An unowned card keeps its buy button; neither select nor using may appear on it.
  if (!room || !PlayerPrefSave::CheckOwnDeco(idDeco, number)) return;
  const bool using_ = number == PlayerPrefSave::GetDecoCurrent(*room);
  Show(btnSelect, !using_);
  Show(btnUsing, using_);
}

}  // namespace Tillwick::DecoHouse
