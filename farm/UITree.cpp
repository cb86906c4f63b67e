// Shows and hides the tree panel with the tapping game.
#include "farm/UITree.h"

#include "core/EventDispatcher.h"
#include "platform/GameObject.h"
#include "presentation/BaseUI.h"

// Takes the popup from its own object and opens or closes it on the OnShowUITree event, which it
// hears only while enabled.
void UITree::Awake() { Popup = gameObject()->GetComponent<BaseUI>(); }

void UITree::OnEnable() {
  Observer::EventDispatcher::Instance().RegisterListener(Observer::EventID::OnShowUITree,
                                                         Observer::Callback::Bind(this, &UITree::OnShowUITree));
}

void UITree::OnDisable() {
  Observer::EventDispatcher::Instance().RemoveListener(Observer::EventID::OnShowUITree,
                                                       Observer::Callback::Bind(this, &UITree::OnShowUITree));
}

void UITree::OnShowUITree(const Observer::Payload& obj) {
  if (!Popup) return;
  // A payload that holds no bool counts as false, so it hides the panel.
  if (obj.GetOr<bool>(false))
    Popup->ShowPopup(true);
  else
    Popup->HidePopup(true);
}
