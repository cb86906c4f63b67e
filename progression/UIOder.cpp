// Order generation, the first order, the board's opening and closing and the HUD's order mark.
#include "progression/UIOder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/DataManager.h"
#include "core/EventDispatcher.h"
#include "core/GameServices.h"
#include "core/PlayerPrefSave.h"
#include "monetisation/RemoteConfigManager.h"
#include "platform/Random.h"
#include "presentation/BaseUI.h"
#include "progression/ItemOder.h"
#include "progression/OderHouse.h"

// Keeps the list of orders filled for the player's level, opens and closes the board that shows
// them, and maintains the HUD mark for a deliverable order. NewOder adds missing orders and
// NewValueForItemOder redraws one in place; both let DrawLines pick products, amounts and rewards,
// then post OnChangeProduct. That event returns to this class's own listener, which works out the
// mark anew. The product pool is a shared member that each draw uses up, so it has to be rebuilt
// before every order.
UIOder* UIOder::instance = nullptr;

namespace {

// Used as a divisor in DrawLines, so a missing manager or a factor of 0 or less counts as 1.
float ConfigTime() {
  const float factor = RemoteConfigManager::instance ? RemoteConfigManager::instance->Config_Time : 1.0f;
  return factor > 0 ? factor : 1.0f;
}

}  // namespace

void UIOder::Awake() { instance = this; }

void UIOder::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void UIOder::Start() {
  if (!popup) popup = gameObject()->GetComponent<BaseUI>();
  dataManager = DataManager::instance;
  // The list is filled before the first order is set, as SetFirstOder replaces slot 0 and leaves
  // the other drawn orders alone.
  NewOder();
  if (PlayerPrefSave::FirstOder() == 0) {
    SetFirstOder();
    // The mark was worked out for the drawn slot 0.
    OnChangeProduct({});
  }
}

void UIOder::OnEnable() {
  auto& bus = Observer::EventDispatcher::Instance();
  bus.RegisterListener(Observer::EventID::OnLevelUp, Observer::Callback::Bind(this, &UIOder::OnLevelUp));
  bus.RegisterListener(Observer::EventID::OnShowUIOder, Observer::Callback::Bind(this, &UIOder::OnShowUIOder));
  bus.RegisterListener(Observer::EventID::OnChangeProduct, Observer::Callback::Bind(this, &UIOder::OnChangeProduct));
  // The mark follows the mission too: it may show only from the order mission on.
  bus.RegisterListener(Observer::EventID::OnUpdateMission, Observer::Callback::Bind(this, &UIOder::OnChangeProduct));
}

// Takes back the same four pairs as OnEnable, including the second event bound to OnChangeProduct.
void UIOder::OnDisable() {
  auto& bus = Observer::EventDispatcher::Instance();
  bus.RemoveListener(Observer::EventID::OnLevelUp, Observer::Callback::Bind(this, &UIOder::OnLevelUp));
  bus.RemoveListener(Observer::EventID::OnShowUIOder, Observer::Callback::Bind(this, &UIOder::OnShowUIOder));
  bus.RemoveListener(Observer::EventID::OnChangeProduct, Observer::Callback::Bind(this, &UIOder::OnChangeProduct));
  bus.RemoveListener(Observer::EventID::OnUpdateMission, Observer::Callback::Bind(this, &UIOder::OnChangeProduct));
}

// Returns pointers into the catalogue, not copies: idProductRandom turns them back into ids by
// their position, so the catalogue passed in must be the live one. A product unlocked at exactly
// the player's level is included.
std::vector<const ItemProduct*> UIOder::UnlockedProducts(const std::vector<ItemProduct>& catalogue, int level) {
  std::vector<const ItemProduct*> unlocked;
  for (const ItemProduct& product : catalogue) {
    if (product.levelUnlock <= level) unlocked.push_back(&product);
  }
  return unlocked;
}

// Weighted draw. With percents 50, 30 and 20 the total is 100; a drawn 60 passes the running sum
// at 50 + 30 = 80 and takes the second product. The weights needn't add up to 100. The chosen
// entry leaves the list, so the next line of the same order draws from the rest.
int UIOder::idProductRandom(std::vector<const ItemProduct*>& list) const {
  if (!dataManager || list.empty()) return 0;
  float total = 0;
  for (const ItemProduct* product : list) total += product->percent;
  const float drawn = platform::Random::Range(0.0f, total);
  double sum = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    sum += list[i]->percent;
    if (sum >= drawn) {
      const ItemProduct* chosen = list[i];
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      // The distance from the catalogue's start is the product id; the pointer was copied before
      // the erase, which only removes it from the pool.
      return static_cast<int>(chosen - dataManager->dataProduct.listProduct.data());
    }
  }
  return 0;
}

// Each chance in the row may add one line, so the row's length caps the number of lines. It reads
// the tables and productUnlocked without checks of its own: callers make sure of the data and
// refill the pool first.
void UIOder::DrawLines(Oder& oder, const DataOder& row, int slot) {
  const auto& catalogue = dataManager->dataProduct.listProduct;
  const auto& slots = dataManager->dataOders2;
  // A slot beyond the table uses its last row.
  const DataOder2 weights =
      slots.empty() ? DataOder2{} : slots[static_cast<size_t>(std::clamp(slot, 0, static_cast<int>(slots.size()) - 1))];
  int exp = 0;
  float gold = 0;
  for (const float chance : row.percentProduct) {
    const int roll = platform::Random::Range(0, 100);
    // A chance of 0 never beats the roll, so such an entry adds no line.
    if (!(chance > static_cast<float>(roll))) continue;
    const float r = platform::Random::Range(0.5f, 1.0f);
    const int id = idProductRandom(productUnlocked);
    if (id < 0 || id >= static_cast<int>(catalogue.size())) continue;
    const ItemProduct& product = catalogue[static_cast<size_t>(id)];
    const int quantity = std::max(1, product.Quantity);
    const float time = product.timeProduce / ConfigTime();
    const float made = static_cast<float>(quantity * weights.Mutiplier);
    // Amount by production speed, held between 1 and 1000; a product without a production time
    // gets 1000. With Quantity 2, Mutiplier 30 and 10 seconds at factor 1, made is 60 and base 6;
    // r = 0.75 then asks for ceil(4.5) = 5 pieces.
    const float base = std::clamp(time > 0 ? made / time : 1000.0f, 1.0f, 1000.0f);
    ItemOderNeed line;
    line.idProduct = id;
    line.countCurrent = 0;
    line.countNeed = static_cast<int>(std::ceil(r * base));
    oder.ProductNeed.push_back(line);
    // Continuing with 5 pieces, Quantity 2 and an exp weight of 4, share is 4 / 2 * 5 = 10 and the
    // line adds ceil(0.75 * 10 * 1.5) = 12. As r already lowered the count, a small r cuts the
    // experience twice but the gold only once.
    const float share = weights.exp / static_cast<float>(quantity) * static_cast<float>(line.countNeed);
    exp += static_cast<int>(std::ceil(static_cast<double>(r * share) * 1.5));
    gold += product.price * static_cast<float>(line.countNeed);
  }
  oder.exp = static_cast<float>(exp);
  oder.gold = gold;
}

void UIOder::NewOder() {
  if (!dataManager) dataManager = DataManager::instance;
  if (dataManager && !dataManager->dataOders.empty()) {
    const int level = PlayerPrefSave::LevelCurrent();
    const DataOder& row = dataManager->OderRow(level);
    // Only tops up: existing orders keep their contents, and a row with a smaller CountOder
    // removes none.
    while (static_cast<int>(oders.size()) < row.CountOder) {
      const int slot = static_cast<int>(oders.size());
      // Rebuilt for each order, since the draws of the previous one took products out.
      productUnlocked = UnlockedProducts(dataManager->dataProduct.listProduct, level);
      Oder oder;
      oder.nameOder = "oder " + std::to_string(slot);
      DrawLines(oder, row, slot);
      oders.push_back(std::move(oder));
    }
  }
  Observer::PostEvent(this, Observer::EventID::OnChangeProduct);
}

void UIOder::NewValueForItemOder(Oder& oder) {
  if (!dataManager) dataManager = DataManager::instance;
  if (!dataManager || dataManager->dataOders.empty()) return;
  int slot = 0;
  for (size_t i = 0; i < oders.size(); ++i) {
    // The slot is found by address, so the caller must pass the element of oders itself; a copy
    // would be drawn with the weights of slot 0.
    if (&oders[i] == &oder) slot = static_cast<int>(i);
  }
  const int level = PlayerPrefSave::LevelCurrent();
  productUnlocked = UnlockedProducts(dataManager->dataProduct.listProduct, level);
  // The lines are cleared because DrawLines appends, while it overwrites exp and gold.
  oder.ProductNeed.clear();
  DrawLines(oder, dataManager->OderRow(level), slot);
  Observer::PostEvent(this, Observer::EventID::OnChangeProduct);
}

void UIOder::SetFirstOder() {
  if (!dataManager) dataManager = DataManager::instance;
  const auto& catalogue = dataManager ? dataManager->dataProduct.listProduct : std::vector<ItemProduct>{};
  // A product id beyond the catalogue counts as price 0, so short or absent tables lower the
  // reward instead of reading past the end. Prices of 2 and 5 would give 6 * 2 + 5 = 17 gold.
  const auto price = [&](size_t id) { return id < catalogue.size() ? catalogue[id].price : 0.0f; };
  FirstOder.exp = 63;
  FirstOder.gold = 6 * price(8) + price(10);
  if (oders.empty())
    oders.push_back(FirstOder);
  else
    oders[0] = FirstOder;
}

void UIOder::SetUIOder() {
  // All cards go off first, so those left over when there are fewer orders than cards stay hidden.
  for (const auto& card : listItemOder) {
    if (platform::GameObject* object = card.Get()) object->SetActive(false);
  }
  for (size_t i = 0; i < oders.size() && i < listItemOder.size(); ++i) {
    platform::GameObject* object = listItemOder[i].Get();
    if (!object) continue;
    object->SetActive(true);
    // The card gets the address of the list element, so it works on the order itself.
    if (auto* card = object->GetComponent<ItemOder>()) card->SetInfo(&oders[i]);
  }
}

void UIOder::ShowOderOnUI() {
  isOpen = true;
  if (popup) popup->ShowPopup(true);
  SetUIOder();
  if (HudService* hud = HudService::instance) hud->OnOffUIMachine(false);
  if (AnalyticsService* analytics = AnalyticsService::instance) analytics->LogEventOpen_Oder(0);
}

void UIOder::OnShowUIOder(const Observer::Payload& payload) {
  isOpen = true;
  if (popup) popup->ShowPopup(true);
  platform::Transform* const* target = payload.Get<platform::Transform*>();
  // The payload carries a pointer to a transform pointer, and either may be null; the board then
  // opens without moving the camera.
  if (CameraService* camera = CameraService::instance; camera && target && *target) camera->ViewTarget(**target);
  SetUIOder();
  if (HudService* hud = HudService::instance) hud->OnOffUIMachine(false);
  if (AnalyticsService* analytics = AnalyticsService::instance) analytics->LogEventOpen_Oder(1);
}

void UIOder::OncloseUIOder() {
  // Makes a repeated close harmless: the camera, the HUD and the ad draw are touched once per
  // opening.
  if (!isOpen) return;
  isOpen = false;
  if (CameraService* camera = CameraService::instance) camera->HideTarget();
  // Up to mission 8 the machine buttons stay off after closing.
  if (PlayerPrefSave::IdMissionCurrent() > 8) {
    if (HudService* hud = HudService::instance) hud->OnOffUIMachine(true);
  }
  // The level is tested first, so no random number is drawn below level 6. From there a roll of 50
  // or more shows the ad, about every second close.
  if (PlayerPrefSave::LevelCurrent() >= 6 && platform::Random::Range(0, 100) >= 50) {
    if (AdService* ads = AdService::instance) ads->ShowInter("uiOder", nullptr);
  }
}

void UIOder::OnLevelUp(const Observer::Payload&) {
  NewOder();
  OnChangeProduct({});
}

// Compares the stock with the sum per product. Two lines asking 3 and 4 of one product need 7, so
// a stock of 5 fails although it covers either line alone.
bool UIOder::IsDeliverable(const Oder& oder) {
  // Lines of the same product add up. An order has a few lines: summed in place, with no map.
  const std::vector<ItemOderNeed>& lines = oder.ProductNeed;
  for (size_t i = 0; i < lines.size(); ++i) {
    const int idProduct = lines[i].idProduct;
    bool counted = false;
    // A product that appeared on an earlier line was summed there in full, so it is skipped.
    for (size_t earlier = 0; earlier < i && !counted; ++earlier) counted = lines[earlier].idProduct == idProduct;
    if (counted) continue;
    // Wider than the counts it adds, so large lines can't overflow the sum.
    long long total = 0;
    for (size_t j = i; j < lines.size(); ++j) {
      if (lines[j].idProduct == idProduct) total += lines[j].countNeed;
    }
    if (PlayerPrefSave::GetTotalProduct(idProduct) < total) return false;
  }
  return true;
}

bool UIOder::AnyDeliverable() const {
  return std::any_of(oders.begin(), oders.end(), [](const Oder& oder) { return IsDeliverable(oder); });
}

// Serves both product and mission events and ignores the payload, working the mark out from the
// current state. The orders are searched only if the board could be opened at all.
void UIOder::OnChangeProduct(const Observer::Payload&) {
  HudService* hud = HudService::instance;
  platform::GameObject* mark = hud ? hud->iconNotiOder() : nullptr;
  // The mark is a way into the board: it shows only when the order house would open it.
  if (mark) mark->SetActive(OderHouse::OpensBoard() && AnyDeliverable());
}
