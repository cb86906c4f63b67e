// The whole-game bot at the storage: it keeps what the orders, customers, recipes and feed in
// sight could use soon, and sells half of a product's stock when that half is clear surplus. It
// opens the storage from the HUD, taps a row's Sell, takes the sale card's count as it comes and
// sells, then closes the storage.
#include <algorithm>
#include <vector>

#include "core/DataManager.h"
#include "core/PlayerPrefSave.h"
#include "farm/AnimalController.h"
#include "farm/MachineController.h"
#include "farm/UIStorageHouse.h"
#include "platform/ui/UiGeometry.h"
#include "platform/ui/UiSystem.h"
#include "presentation/BaseUI.h"
#include "progression/CustomerController.h"
#include "progression/CustomerManager.h"
#include "progression/UIOder.h"
#include "scenes/bot/BotScreen.h"
#include "scenes/bot/PlayBot.h"

using botscreen::FindDescendant;

namespace {

constexpr double kSellEvery = 4 * 60;  // game seconds between looks at the storage
constexpr int kKeepAlways = 10;        // units of every product kept for orders yet to come
constexpr int kRecipeBatches = 3;      // batches of every recipe and feed kept in stock
constexpr int kLeastSale = 5;          // smaller sales are not worth the taps
constexpr int kSalesPerVisit = 4;
constexpr int kScrollsPerVisit = 6;

int OrderedUnits(const std::vector<ItemOderNeed>& lines, int idProduct) {
  int units = 0;
  for (const ItemOderNeed& line : lines) {
    if (line.idProduct == idProduct) units += line.countNeed;
  }
  return units;
}

// The half of the stock the sale card offers first.
int CardCount(int stock) { return stock < 2 ? 1 : stock / 2; }

}  // namespace

int PlayBot::Keep(int idProduct) const {
  int keep = kKeepAlways;
  if (UIOder* board = UIOder::instance) {
    for (const Oder& order : board->oders) keep += OrderedUnits(order.ProductNeed, idProduct);
  }
  if (CustomerManager* customers = CustomerManager::instance) {
    for (const auto& handle : customers->customerControllers) {
      platform::GameObject* object = handle.Get();
      CustomerController* customer = object ? object->GetComponent<CustomerController>() : nullptr;
      if (customer && object->activeInHierarchy()) keep += OrderedUnits(customer->oder.ProductNeed, idProduct);
    }
  }
  for (const auto& handle : farm.machines) {
    MachineController* machine = handle.Get();
    if (!machine || !Owned(machine->gameObject())) continue;
    for (const ListProduce& line : machine->listProduce) {
      for (const ItemMaterial& material : line.itemMaterials) {
        if (material.id == idProduct) keep += kRecipeBatches * material.totalNeed;
      }
    }
  }
  for (const auto& handle : farm.pens) {
    AnimalController* pen = handle.Get();
    if (pen && Owned(pen->gameObject()) && pen->idFood == idProduct) keep += kRecipeBatches * pen->foodNeed;
  }
  return keep;
}

bool PlayBot::Sellable(int idProduct) const {
  const int stock = PlayerPrefSave::GetTotalProduct(idProduct);
  const int count = CardCount(stock);
  return count >= kLeastSale && count <= stock - Keep(idProduct);
}

std::optional<PlayBot::Task> PlayBot::SellSurplus() {
  DataManager* data = DataManager::instance;
  if (!data || engine.time.time < sellDueAt) return std::nullopt;
  const int products = static_cast<int>(data->dataProduct.listProduct.size());
  for (int id = 0; id < products; ++id) {
    if (Sellable(id)) return TapHud("BtnStorage", "sell surplus from the storage");
  }
  sellDueAt = engine.time.time + kSellEvery;
  return std::nullopt;
}

void PlayBot::EndStorageVisit() {
  sellDueAt = engine.time.time + kSellEvery;
  sellingId = -1;
  salesThisVisit = 0;
  storageScrolls = 0;
  sellCardSince = -1;
}

bool PlayBot::ScrollIntoView(platform::GameObject* widget, platform::GameObject* viewport, bool sideways) {
  platform::UiSystem* ui = platform::UiSystem::Current();
  if (!ui || !widget || !viewport || !widget->rectTransform() || !viewport->rectTransform()) return false;
  if (botscreen::InView(widget, viewport)) return false;
  const platform::Rect shown = platform::PlacementOf(*viewport->rectTransform()).Bounds();
  const platform::Rect own = platform::PlacementOf(*widget->rectTransform()).Bounds();
  // The finger pulls the list toward its far end: up for a list below, left for one to the right.
  const platform::Vector2 from = ui->ScreenCenterOf(*viewport->rectTransform());
  const platform::Vector2 screen = engine.input.screenSize;
  platform::Vector2 along =
      sideways ? platform::Vector2(own.x > shown.x ? -1 : 1, 0) : platform::Vector2(0, own.y < shown.y ? 1 : -1);
  Drag(from, from + along * (sideways ? screen.x * 0.3f : screen.y * 0.15f));
  return true;
}

bool PlayBot::AnswerStorage(UIStorageHouse& storage, platform::GameObject** button) {
  const double now = engine.time.unscaledTime;
  BaseUI* card = storage.popupSell;
  if (card && card->IsShown()) {
    // The sale card pops in over the list; its count starts at half the stock.
    if (sellCardSince < 0) sellCardSince = now;
    if (now - sellCardSince < botscreen::kPanelSettle) return true;
    const int id = storage.idProductChoose;
    const int count = storage.currentCount;
    const int stock = PlayerPrefSave::GetTotalProduct(id);
    if (id == sellingId && count > 0 && count <= stock - Keep(id) && salesThisVisit < kSalesPerVisit) {
      *button = FindDescendant(card->gameObject(), "BtnSell");
      if (*button) {
        DataManager* data = DataManager::instance;
        const float price = data && id >= 0 && static_cast<size_t>(id) < data->dataProduct.listProduct.size()
                                ? data->dataProduct.listProduct[static_cast<size_t>(id)].price
                                : 0.0f;
        ++salesThisVisit;
        ++sales;
        goldFromSales += UIStorageHouse::SellPrice(price, count);
        if (report)
          report->Event(engine.time.time, PlayerPrefSave::LevelCurrent(), "sale",
                        data ? data->dataProduct.listProduct[static_cast<size_t>(id)].name : std::to_string(id),
                        UIStorageHouse::SellPrice(price, count));
        sellingId = -1;
        sellCardSince = -1;
        return true;
      }
    }
    *button = FindDescendant(card->gameObject(), "BtnClose");
    sellingId = -1;
    sellCardSince = -1;
    return true;
  }
  sellCardSince = -1;
  // The row worth most gold whose half is surplus, in view in the list.
  std::vector<std::pair<double, int>> wanted;
  DataManager* data = DataManager::instance;
  if (data && salesThisVisit < kSalesPerVisit) {
    for (int id = 0; id < static_cast<int>(storage.ListProduct.size()); ++id) {
      if (static_cast<size_t>(id) >= data->dataProduct.listProduct.size() || !Sellable(id)) continue;
      const int count = CardCount(PlayerPrefSave::GetTotalProduct(id));
      wanted.push_back(
          {UIStorageHouse::SellPrice(data->dataProduct.listProduct[static_cast<size_t>(id)].price, count), id});
    }
  }
  std::sort(wanted.rbegin(), wanted.rend());
  platform::GameObject* hidden = nullptr;
  platform::GameObject* viewport = nullptr;
  for (const auto& [gold, id] : wanted) {
    platform::GameObject* row = storage.ListProduct[static_cast<size_t>(id)].Get();
    if (!row || !row->activeInHierarchy() || row->childCount() < 5) continue;
    platform::GameObject* sell = row->GetChild(4);
    platform::GameObject* content = row->parent();
    platform::GameObject* list = content ? content->parent() : nullptr;
    if (!sell->activeInHierarchy() || !list) continue;
    if (botscreen::InView(sell, list)) {
      sellingId = id;
      *button = sell;
      return true;
    }
    if (!hidden) {
      hidden = sell;
      viewport = list;
    }
  }
  if (hidden && storageScrolls < kScrollsPerVisit) {
    ++storageScrolls;
    ScrollIntoView(hidden, viewport, false);
    return true;
  }
  // Nothing more to sell on this visit: closed with the storage's own close button.
  EndStorageVisit();
  BaseUI* panel = storage.popup;
  platform::GameObject* frame = panel ? panel->PopupShow.Get() : nullptr;
  *button = FindDescendant(frame ? frame : storage.gameObject(), "BtnClose");
  return true;
}
