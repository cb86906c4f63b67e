// Level-up rewards, novelty entries and the camera visit after closing.
#include "progression/UILevelUp.h"

#include "core/CurrencyManager.h"
#include "core/DataManager.h"
#include "core/EventDispatcher.h"
#include "core/GameServices.h"
#include "core/LanguageManager.h"
#include "core/PlayerPrefSave.h"
#include "core/SCR_Pool.h"
#include "core/UIController.h"
#include "platform/ui/Image.h"
#include "presentation/BaseUI.h"

namespace {

// Answers OnLevelUp by opening the popup, paying the level's gold and gems and listing what the
// level brings, with entries taken from a pool. Closing deactivates those entries, posts the
// level's camera target by name and runs the ad calls. isOpen links the two halves: SetLevelUp
// sets it, and HidePopup does nothing without it.
std::string LocalText(int id) {
  return LanguageManager::instance ? LanguageManager::instance->GetValueLanguage(id) : "";
}

template <class T>
T* ChildComponent(platform::GameObject* object, int child) {
  // The index is checked before GetChild, so callers need just one null test for a missing object,
  // child or component.
  if (!object || child >= object->childCount()) return nullptr;
  return object->GetChild(child)->GetComponent<T>();
}

}  // namespace

void UILevelUp::Awake() { popup = gameObject()->GetComponent<BaseUI>(); }

void UILevelUp::OnEnable() {
  Observer::EventDispatcher::Instance().RegisterListener(Observer::EventID::OnLevelUp,
                                                         Observer::Callback::Bind(this, &UILevelUp::SetLevelUp));
}

void UILevelUp::OnDisable() {
  Observer::EventDispatcher::Instance().RemoveListener(Observer::EventID::OnLevelUp,
                                                       Observer::Callback::Bind(this, &UILevelUp::SetLevelUp));
}

void UILevelUp::SetLevelUp(const Observer::Payload&) {
  if (AnalyticsService* analytics = AnalyticsService::instance) analytics->LogEventlevel_up();
  if (popup) {
    // A level gained before the popup's first frame must not be hidden by that frame.
    popup->isShow = true;
    popup->ShowPopup(true);
  }
  isOpen = true;
  if (AdService* ads = AdService::instance) ads->ShowMRecAds();
  // UIMain stores the raised level before posting OnLevelUp, so this is already the new level.
  const int level = PlayerPrefSave::LevelCurrent();
  if (txtLevel) txtLevel->text = std::to_string(level);
  for (const auto& item : listItemNew) {
    if (platform::GameObject* object = item.Get()) object->SetActive(false);
  }
  DataManager* data = DataManager::instance;
  // Without level data the popup stays open with its level text, but no rewards or entries follow.
  if (!data || data->dataLevelUp.empty()) return;
  const levelUp& row = data->LevelRow(level);
  if (row.rewardGold != 0) {
    if (platform::GameObject* goldRow = listItemNew[0].Get()) {
      goldRow->SetActive(true);
      if (auto* amount = ChildComponent<platform::Text>(goldRow, 1))
        amount->text = CurrencyManager::Convert(row.rewardGold);
    }
    // Payment sits outside the row check, so the gold is paid even if its row object is gone.
    if (UIController* wallet = UIController::instance) wallet->ChangeGold(row.rewardGold);
  }
  if (row.rewardGem != 0) {
    if (platform::GameObject* gemRow = listItemNew[1].Get()) {
      gemRow->SetActive(true);
      if (auto* amount = ChildComponent<platform::Text>(gemRow, 1))
        amount->text = CurrencyManager::Convert(row.rewardGem);
    }
    if (UIController* wallet = UIController::instance) wallet->ChangeGem(row.rewardGem);
  }
  for (size_t i = 0; i < row.UINew.size(); ++i) {
    // The two lists are paired by index; with 3 sprites and 2 name ids, the third entry gets an
    // empty caption.
    AddEntry(row.UINew[i], i < row.idName.size() ? LocalText(row.idName[i]) : "");
  }
  for (const ItemProduct& product : data->dataProduct.listProduct) {
    // Equality, not "at least", keeps products from earlier levels out of the list.
    if (product.levelUnlock == level) AddEntry(product.icon, LocalText(product.idLanguage));
  }
  if (AudioService* audio = AudioService::instance) audio->PlaySound(22);
}

void UILevelUp::AddEntry(const std::string& sprite, const std::string& caption) {
  if (!itemNewTemplate) return;
  platform::GameObject* entry = SCR_Pool::GetFreeObject(*itemNewTemplate);
  if (!entry) return;
  entry->SetActive(true);
  entry->SetParent(content.Get(), false);
  // A reused entry goes to the end of the row, after this level's earlier ones.
  entry->SetAsLastSibling();
  if (auto* picture = ChildComponent<platform::Image>(entry, 0)) {
    picture->sprite = sprite;
    picture->SetNativeSize();
  }
  if (auto* text = ChildComponent<platform::Text>(entry, 2)) text->text = caption;
  // Remembered so that HidePopup can release exactly the entries this popup took.
  listTemp.emplace_back(entry);
}

void UILevelUp::HidePopup() {
  if (!isOpen) return;
  isOpen = false;
  for (const auto& entry : listTemp) {
    // Entries are deactivated, not destroyed, so the pool can hand them out again.
    if (platform::GameObject* object = entry.Get()) object->SetActive(false);
  }
  listTemp.clear();
  const int level = PlayerPrefSave::LevelCurrent();
  if (DataManager* data = DataManager::instance; data && !data->dataLevelUp.empty()) {
    const std::string target = data->LevelRow(level).targetCameraView;
    // Sent as a std::string, the type the houses' ViewCameraFollowName handlers ask for before
    // comparing it with their own name.
    if (!target.empty()) Observer::PostEvent(this, Observer::EventID::ViewCameraFollowName, target);
  }
  // Reaching level 2 shows no interstitial; level 3 is the first that does.
  if (level > 2) {
    if (AdService* ads = AdService::instance) ads->ShowInter("level up", nullptr);
  }
  if (AdService* ads = AdService::instance) ads->HideMRecAds();
}
