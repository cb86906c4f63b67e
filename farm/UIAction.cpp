// The action panel's buttons: which one a message shows, how it is filled and wired.
#include "farm/UIAction.h"

#include <string>

#include "core/EventDispatcher.h"
#include "core/PlayerPrefSave.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/BaseUI.h"

using Observer::Callback;
using Observer::EventDispatcher;
using Observer::EventID;
using platform::GameObject;

using Icon = UIAction::ButtonRule::Icon;
using Label = UIAction::ButtonRule::Label;

// Feeding and finishing a tree for gems hide the panel before the facility acts; every other
// button acts first, so a new show message from the action is hidden again right after.
const std::array<UIAction::ButtonRule, 11> UIAction::kButtons = {{
    {AllActionPlayer::Seed, Icon::IconNativeSize, Label::None, false},
    {AllActionPlayer::Water, Icon::None, Label::CountInChild2, false},
    {AllActionPlayer::Harvest, Icon::None, Label::None, false},
    {AllActionPlayer::AnimalEat, Icon::Icon, Label::StockOfCountInChild1, true},
    {AllActionPlayer::AnimalHarvest, Icon::Icon, Label::None, false},
    {AllActionPlayer::ReduceTimeAnimalGem, Icon::Icon, Label::CountInChild2, false},
    {AllActionPlayer::HarvestTree, Icon::None, Label::None, false},
    {AllActionPlayer::HarvestAds, Icon::None, Label::None, false},
    {AllActionPlayer::ReduceTimeAnimalAds, Icon::Icon, Label::None, false},
    {AllActionPlayer::ReduceTimeFruitGem, Icon::None, Label::CountInChild2, true},
    {AllActionPlayer::ReduceTimeFruitAds, Icon::None, Label::None, false},
}};

// The position found in kButtons is also used as the index into listBtnAction, so both must keep
// the same order: Water sits at 1 here, so its button has to be the second entry there.
int UIAction::IndexOf(AllActionPlayer kind) {
  for (size_t i = 0; i < kButtons.size(); ++i) {
    if (kButtons[i].kind == kind) return static_cast<int>(i);
  }
  return -1;
}

void UIAction::Awake() { popup = gameObject()->GetComponent<BaseUI>(); }

void UIAction::OnEnable() {
  EventDispatcher::Instance().RegisterListener(EventID::OnShowUIAction,
                                               Callback::Bind(this, &UIAction::OnShowUIAction));
}

void UIAction::OnDisable() {
  if (!EventDispatcher::HasInstance()) return;
  // The callback has to name the same object and method as in OnEnable, or it would not match the
  // registered one.
  EventDispatcher::Instance().RemoveListener(EventID::OnShowUIAction, Callback::Bind(this, &UIAction::OnShowUIAction));
}

void UIAction::OnShowUIAction(const Observer::Payload& payload) {
  const MessageUIAction* message = payload.Get<MessageUIAction>();
  if (!message) {
    platform::Log::Error("UIAction: OnShowUIAction needs a MessageUIAction payload");
    return;
  }
  Show(*message);
}

// A hide message ends here with the buttons and the panel off. A show message fills one button and
// opens the panel. Without isShowOne the buttons already active stay, so several messages in a row
// can build up a set of choices.
void UIAction::Show(const MessageUIAction& message) {
  if (!message.isShow) {
    HideAllButtons();
    HidePanel();
    return;
  }
  if (message.isShowOne) HideAllButtons();
  const int index = IndexOf(message.actionPlayer);
  // IndexOf may give -1, and the list may hold fewer buttons than kButtons has rules. Both cases
  // end in a null button, which skips the filling but still opens the panel.
  platform::Button* button =
      index >= 0 && index < static_cast<int>(listBtnAction.size()) ? listBtnAction[index].Get() : nullptr;
  if (button) {
    const ButtonRule& rule = kButtons[index];
    GameObject* object = button->gameObject();
    object->SetActive(true);
    // The same button serves one message after another. Without this, a click would also run the
    // actions of earlier messages.
    button->onClick.RemoveAllListeners();
    // Copied out because the click comes after this call has returned, when the message may no
    // longer exist.
    const std::function<void()> action = message.action;
    const platform::Handle<UIAction> self(this);
    auto runAction = [action] {
      if (action) action();
    };
    // Only hides the panel: the buttons stay active until the next hide or show-one message.
    auto hide = [self] {
      if (UIAction* panel = self.Get()) panel->HidePanel();
    };
    if (rule.hideFirst) {
      button->onClick.AddListener(hide);
      button->onClick.AddListener(runAction);
    } else {
      button->onClick.AddListener(runAction);
      button->onClick.AddListener(hide);
    }

    // With Icon::None the button keeps the sprite it already has.
    if (rule.icon != Icon::None && object->childCount() > 0) {
      if (auto* image = object->GetChild(0)->GetComponent<platform::Image>()) {
        image->sprite = message.icon;
        if (rule.icon == Icon::IconNativeSize) image->SetNativeSize();
      }
    }
    const auto setText = [object](int child, const std::string& text) {
      // Child 2 exists only from three children on. A button with fewer is left without the text
      // instead of being indexed out of range.
      if (object->childCount() <= child) return;
      if (auto* label = object->GetChild(child)->GetComponent<platform::Text>()) label->text = text;
    };
    if (rule.label == Label::CountInChild2) {
      setText(2, std::to_string(message.count));
    } else if (rule.label == Label::StockOfCountInChild1) {
      // With 3 in stock and a count of 5 the label reads "3/5". The stock is read once per
      // message, so a later change shows only after the next one.
      setText(1,
              std::to_string(PlayerPrefSave::GetTotalProduct(message.idProduct)) + "/" + std::to_string(message.count));
    }
  }
  ShowPanel();
}

void UIAction::HideAllButtons() {
  for (const auto& handle : listBtnAction) {
    // Just the active state changes; click handlers stay attached until Show fills that button
    // again.
    if (platform::Button* button = handle.Get()) button->gameObject()->SetActive(false);
  }
}

void UIAction::HidePanel() {
  if (BaseUI* panel = popup.Get()) panel->HidePopup(false);
}

void UIAction::ShowPanel() {
  if (BaseUI* panel = popup.Get()) panel->ShowPopup(false);
}
