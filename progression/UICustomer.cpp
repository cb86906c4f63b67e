// Showing a customer's order in the popup and serving or refusing the customer.
#include "progression/UICustomer.h"

#include "core/CurrencyManager.h"
#include "core/DataManager.h"
#include "core/EventDispatcher.h"
#include "core/GameServices.h"
#include "core/LanguageManager.h"
#include "core/PlayerPrefSave.h"
#include "platform/ui/Image.h"
#include "presentation/BaseUI.h"
#include "progression/CustomerController.h"

using Observer::EventID;

namespace {

// Fills the customer popup from the order carried by OnShowUICustomer, comparing each displayed
// line with the player's stock, and binds the two buttons to that customer. Opening also moves the
// camera to the customer and hides the main HUD; Close undoes both and tells the customer that the
// popup is gone. The customer is held by handle, so it may disappear while the popup is open.
std::string Text(int id) { return LanguageManager::instance ? LanguageManager::instance->GetValueLanguage(id) : ""; }

}  // namespace

void UICustomer::Awake() {
  popup = GetComponent<BaseUI>();
  dataManager = DataManager::instance;
}

void UICustomer::OnEnable() {
  Observer::EventDispatcher::Instance().RegisterListener(EventID::OnShowUICustomer,
                                                         Observer::Callback::Bind(this, &UICustomer::OnShowUICustomer));
}

void UICustomer::OnDisable() {
  // The check avoids calling Instance() when the dispatcher no longer exists, as can happen during
  // shutdown.
  if (!Observer::EventDispatcher::HasInstance()) return;
  Observer::EventDispatcher::Instance().RemoveListener(EventID::OnShowUICustomer,
                                                       Observer::Callback::Bind(this, &UICustomer::OnShowUICustomer));
}

void UICustomer::OnShowUICustomer(const Observer::Payload& payload) {
  CustomerController* const* sent = payload.Get<CustomerController*>();
  if (!sent || !*sent) return;
  CustomerController* served = *sent;
  if (!dataManager) dataManager = DataManager::instance;
  if (popup) popup->ShowPopup(true);
  customer = platform::Handle<CustomerController>(served);
  const Oder& oder = served->oder;
  if (txtCoin) txtCoin->text = CurrencyManager::Convert(oder.gold);
  if (txtExp) txtExp->text = CurrencyManager::Convert(oder.exp);

  // Rows are reused between customers, so those left from a longer order must be switched off
  // first.
  for (const auto& line : listProduct) {
    if (platform::GameObject* row = line.Get()) row->SetActive(false);
  }
  size_t covered = 0;
  for (size_t i = 0; i < oder.ProductNeed.size() && i < listProduct.size(); ++i) {
    platform::GameObject* row = listProduct[i].Get();
    if (!row) continue;
    row->SetActive(true);
    const ItemOderNeed& need = oder.ProductNeed[i];
    const std::vector<ItemProduct>* catalogue = dataManager ? &dataManager->dataProduct.listProduct : nullptr;
    // The cast turns a negative index into a huge one, so this single comparison rejects both ends
    // of the range.
    if (row->childCount() > 0 && catalogue && static_cast<size_t>(need.idProduct) < catalogue->size()) {
      if (auto* icon = row->GetChild(0)->GetComponent<platform::Image>()) {
        icon->sprite = (*catalogue)[static_cast<size_t>(need.idProduct)].icon;
        icon->SetNativeSize();
      }
    }
    const int stock = PlayerPrefSave::GetTotalProduct(need.idProduct);
    if (stock >= need.countNeed) ++covered;
    if (row->childCount() > 1) {
      if (auto* text = row->GetChild(1)->GetComponent<platform::Text>()) {
        text->text = std::to_string(stock);
        text->text += '/';
        text->text += std::to_string(need.countNeed);
        // Stock 3 against need 5 reads 3/5 in colorNotEnough; 5/5 already counts as enough.
        text->color = stock < need.countNeed ? colorNotEnough : colorEnough;
      }
    }
  }
  if (btnSell && btnSell->gameObject()->childCount() > 0) {
    if (auto* caption = btnSell->gameObject()->GetChild(0)->GetComponent<platform::Text>()) {
      // With two lines, both covered selects text 43, while one covered selects 83. Just the
      // caption changes; the button stays clickable either way.
      caption->text = Text(covered == oder.ProductNeed.size() ? 43 : 83);
    }
  }

  // The buttons act on the customer the popup was opened for, wherever it is by then.
  const platform::Handle<CustomerController> target = customer;
  if (btnSell) {
    // Without this, listeners from earlier openings would pile up and one click would also sell to
    // previous customers.
    btnSell->onClick.RemoveAllListeners();
    btnSell->onClick.AddListener([this, target] {
      // The handle was captured by value and is resolved at click time; if the customer is gone,
      // the sale is skipped but the popup still closes.
      if (CustomerController* c = target.Get()) c->SellProduct();
      Close();
    });
  }
  if (btnRefuse) {
    btnRefuse->onClick.RemoveAllListeners();
    btnRefuse->onClick.AddListener([this, target] {
      if (CustomerController* c = target.Get()) c->Refuse();
      Close();
    });
  }
  if (CameraService* camera = CameraService::instance) camera->ViewTargetCustomer(served->transform());
  // UIMain reads this payload as a bool, so the type matters as much as the value.
  const bool showMainUI = false;
  Observer::PostEvent(this, EventID::OnChangeMainUI, showMainUI);
  if (txtName) {
    txtName->text = served->nameChar;
    txtName->text += ':';
  }
}

void UICustomer::Close() {
  if (CustomerController* served = customer.Get()) served->ClosePopup();
  if (popup) popup->HidePopup(true);
  if (CameraService* camera = CameraService::instance) camera->HideTargetCustomer();
  const bool showMainUI = true;
  Observer::PostEvent(this, EventID::OnChangeMainUI, showMainUI);
}
