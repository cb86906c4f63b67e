// Yes spends, no keeps the gems; either way the popup closes.
#include "presentation/UIConfirmSpend.h"

#include "core/CurrencyManager.h"
#include "core/GemSpendGuard.h"
#include "presentation/BaseUI.h"

// Puts a yes-or-no question before a gem purchase. Awake hands Ask to GemSpendGuard, Ask stores
// the action and opens the popup, and the buttons run or drop that action.
void UIConfirmSpend::Awake() {
  GemSpendGuard::SetAsker([this](double gems, std::function<void()> yes) { Ask(gems, std::move(yes)); });
}

// The registered asker captures this object, so it must not outlive it.
void UIConfirmSpend::OnDestroy() { GemSpendGuard::SetAsker(nullptr); }

void UIConfirmSpend::Ask(double gems, std::function<void()> yes) {
  pending = std::move(yes);
  if (txtAmount) txtAmount->text = CurrencyManager::Convert(gems);
  if (popup) popup->ShowPopup(true);
}

void UIConfirmSpend::BtnYes() {
  // Taken out and cleared, and the popup closed, before the action runs, so an action that asks
  // again keeps its own question and popup.
  std::function<void()> yes = std::move(pending);
  pending = nullptr;
  if (popup) popup->HidePopup(true);
  if (yes) yes();
}

void UIConfirmSpend::BtnNo() {
  pending = nullptr;
  if (popup) popup->HidePopup(true);
}
