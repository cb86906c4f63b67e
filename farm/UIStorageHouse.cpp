// Storage list, sell popup and the sale itself.
#include "farm/UIStorageHouse.h"

#include "core/CurrencyManager.h"
#include "core/DataManager.h"
#include "core/EventDispatcher.h"
#include "core/GameServices.h"
#include "core/LanguageManager.h"
#include "core/PlayerPrefSave.h"
#include "core/UIController.h"
#include "platform/Random.h"
#include "platform/ui/Button.h"
#include "presentation/BaseUI.h"

namespace {

std::string LocalText(int id) {
  return LanguageManager::instance ? LanguageManager::instance->GetValueLanguage(id) : "";
}

template <class T>
T* ChildComponent(platform::GameObject* row, int child) {
  // A row with fewer children than expected yields null, so callers skip that part and still fill
  // the rest.
  if (!row || child >= row->childCount()) return nullptr;
  return row->GetChild(child)->GetComponent<T>();
}

}  // namespace

// Half the list price for the whole amount: price 3 and amount 5 give 7.5. The popup's price text
// and the sale both use this function, so they cannot drift apart.
double UIStorageHouse::SellPrice(float price, int amount) {
  const float gold = price * static_cast<float>(amount) * 0.5f;
  return static_cast<double>(gold);
}

void UIStorageHouse::Awake() {
  // Must come before BuildList, which returns without building rows when dataManager is null.
  dataManager = DataManager::instance;
  if (!popup) popup = gameObject()->GetComponent<BaseUI>();
  BuildList();
}

void UIStorageHouse::OnEnable() {
  auto& bus = Observer::EventDispatcher::Instance();
  bus.RegisterListener(Observer::EventID::OnShowUIStorage,
                       Observer::Callback::Bind(this, &UIStorageHouse::OnShowUIStorage));
  bus.RegisterListener(Observer::EventID::OnChangeLaguage,
                       Observer::Callback::Bind(this, &UIStorageHouse::OnChangeLaguage));
}

void UIStorageHouse::OnDisable() {
  auto& bus = Observer::EventDispatcher::Instance();
  bus.RemoveListener(Observer::EventID::OnShowUIStorage,
                     Observer::Callback::Bind(this, &UIStorageHouse::OnShowUIStorage));
  bus.RemoveListener(Observer::EventID::OnChangeLaguage,
                     Observer::Callback::Bind(this, &UIStorageHouse::OnChangeLaguage));
}

void UIStorageHouse::BuildList() {
  if (!dataManager || !itemTemplate) return;
  const auto& products = dataManager->dataProduct.listProduct;
  for (int id = 0; id < static_cast<int>(products.size()); ++id) {
    platform::GameObject* row = platform::GameObject::Instantiate(*itemTemplate, tfContent.Get());
    // Added even when the row is null, because a product's id is its index in ListProduct.
    // Skipping one would shift every later row to the wrong product.
    ListProduct.emplace_back(row);
    if (!row) continue;
    if (auto* name = ChildComponent<platform::Text>(row, 1)) name->text = LocalText(products[id].idLanguage);
    if (auto* picture = ChildComponent<platform::Image>(row, 2)) {
      picture->sprite = products[id].icon;
      picture->SetNativeSize();
    }
    if (auto* sell = ChildComponent<platform::Button>(row, 4)) {
      // The id is captured by value, so each button keeps the product of its own row after the
      // loop has moved on.
      sell->onClick.AddListener([this, id] { ShowInfoSell(id); });
    }
  }
  // This object is not in ListProduct, so RefreshAll never switches it back on.
  if (platform::GameObject* prototype = Item.Get()) prototype->SetActive(false);
}

void UIStorageHouse::OnShowUIStorage(const Observer::Payload& payload) {
  if (AnalyticsService* analytics = AnalyticsService::instance) analytics->LogEventOpen_Storage(1);
  if (popup) popup->ShowPopup(true);
  // The payload holds a pointer and Get returns a pointer to that, hence the two checks. Without a
  // target the panel still opens and only the camera move is left out.
  platform::Transform* const* target = payload.Get<platform::Transform*>();
  if (CameraService* camera = CameraService::instance; camera && target && *target) camera->ViewTarget(**target);
  RefreshAll();
  if (HudService* hud = HudService::instance) hud->OnOffUIMachine(false);
}

// Opens the same list without a payload, so the camera is not sent to a target; the analytics
// argument is 0 here and 1 for the event.
void UIStorageHouse::ShowStorageOnUI() {
  if (AnalyticsService* analytics = AnalyticsService::instance) analytics->LogEventOpen_Storage(0);
  if (popup) popup->ShowPopup(true);
  RefreshAll();
  if (HudService* hud = HudService::instance) hud->OnOffUIMachine(false);
}

void UIStorageHouse::OnCloseUIStorage() {
  if (CameraService* camera = CameraService::instance) camera->HideTarget();
  if (HudService* hud = HudService::instance) hud->OnOffUIMachine(true);
  // The draw happens only from level 5 on, and a result below 50 closes the panel without an ad.
  if (PlayerPrefSave::LevelCurrent() >= 5 && platform::Random::Range(0, 100) >= 50) {
    if (AdService* ads = AdService::instance) ads->ShowInter("uistorage", nullptr);
  }
}

void UIStorageHouse::OnChangeLaguage(const Observer::Payload&) {
  if (!dataManager) return;
  const auto& products = dataManager->dataProduct.listProduct;
  // Only names depend on the language, so pictures and counts are left alone. The loop stops at
  // the shorter of the two lists.
  for (size_t id = 0; id < ListProduct.size() && id < products.size(); ++id) {
    if (auto* name = ChildComponent<platform::Text>(ListProduct[id].Get(), 1))
      name->text = LocalText(products[id].idLanguage);
  }
}

void UIStorageHouse::RefreshAll() {
  for (int id = 0; id < static_cast<int>(ListProduct.size()); ++id) RefreshRow(id);
}

void UIStorageHouse::RefreshRow(int idProduct) {
  if (idProduct < 0 || idProduct >= static_cast<int>(ListProduct.size())) return;
  platform::GameObject* row = ListProduct[static_cast<size_t>(idProduct)].Get();
  if (!row) return;
  const int stock = PlayerPrefSave::GetTotalProduct(idProduct);
  // A product that is out of stock has its row hidden, not removed, so the ids of the other rows
  // still match their positions.
  if (stock <= 0) {
    row->SetActive(false);
    return;
  }
  row->SetActive(true);
  if (auto* count = ChildComponent<platform::Text>(row, 3)) count->text = std::to_string(stock);
}

// An unknown id or a missing dataManager prices the product at 0, so both the price text and a
// sale come to no gold.
float UIStorageHouse::PriceOf(int idProduct) const {
  if (!dataManager) return 0;
  const auto& products = dataManager->dataProduct.listProduct;
  if (idProduct < 0 || idProduct >= static_cast<int>(products.size())) return 0;
  return products[static_cast<size_t>(idProduct)].price;
}

void UIStorageHouse::ShowInfoSell(int idProduct) {
  if (popupSell) popupSell->ShowPopup(true);
  // Set before UpdateInfoSell runs, since that method reads stock and price through this field.
  idProductChoose = idProduct;
  if (icon && dataManager && idProduct >= 0 &&
      idProduct < static_cast<int>(dataManager->dataProduct.listProduct.size())) {
    icon->sprite = dataManager->dataProduct.listProduct[static_cast<size_t>(idProduct)].icon;
    icon->SetNativeSize();
  }
  const int stock = PlayerPrefSave::GetTotalProduct(idProduct);
  // Starts at half the stock, rounded down: 7 gives 3. A stock of 1 or 0 gives 1, which
  // UpdateInfoSell lowers to 0 when nothing is left.
  currentCount = stock < 2 ? 1 : stock / 2;
  UpdateInfoSell();
}

void UIStorageHouse::UpdateInfoSell() {
  const int stock = PlayerPrefSave::GetTotalProduct(idProductChoose);
  // Raised to 1 first, then lowered to the stock: an empty stock gives 0.
  if (currentCount < 1) currentCount = 1;
  if (currentCount > stock) currentCount = stock;
  if (txtCount) txtCount->text = std::to_string(currentCount);
  if (txtPrice)
    txtPrice->text = LocalText(44) + ": " + CurrencyManager::Convert(SellPrice(PriceOf(idProductChoose), currentCount));
  // The test avoids dividing by zero with an empty stock. Choosing 1 of 4 fills a quarter of the
  // bar.
  if (imgFill) imgFill->fillAmount = stock > 0 ? static_cast<float>(currentCount) / static_cast<float>(stock) : 0.0f;
  if (txtCountFill) txtCountFill->text = std::to_string(currentCount) + "/" + std::to_string(stock);
}

void UIStorageHouse::BtnChangeCount(bool isPlus) {
  // May step out of range for a moment; UpdateInfoSell brings it back. With a stock of 4, plus at
  // 4 goes to 5 and returns to 4, and minus at 1 goes to 0 and returns to 1.
  currentCount += isPlus ? 1 : -1;
  UpdateInfoSell();
}

void UIStorageHouse::BtnMax() {
  currentCount = PlayerPrefSave::GetTotalProduct(idProductChoose);
  UpdateInfoSell();
}

void UIStorageHouse::Sell() {
  if (popupSell) popupSell->HidePopup(true);
  // Uses the count last limited by UpdateInfoSell, the same one the popup showed.
  const double gold = SellPrice(PriceOf(idProductChoose), currentCount);
  // Stock and gold change under one check, so without a wallet neither moves and no product is
  // lost unpaid.
  if (UIController* wallet = UIController::instance) {
    wallet->ChangeProduct(idProductChoose, -currentCount);
    wallet->ChangeGold(gold);
  }
  if (EffectService* effects = EffectService::instance) effects->SpawnIncomeTextUI(0, gold, false);
  // Has to follow the stock change: it shows the new count, or hides the row once the last unit is
  // sold.
  RefreshRow(idProductChoose);
  if (AnalyticsService* analytics = AnalyticsService::instance) analytics->LogEventSellbyStorage();
  if (AudioService* audio = AudioService::instance) audio->PlaySound(27);
}
