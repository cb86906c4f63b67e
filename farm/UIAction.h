// The action panel: the row of context buttons through which the player works a facility.
#pragma once

#include <array>
#include <vector>

#include "core/Payload.h"
#include "farm/MessageUIAction.h"
#include "platform/Behaviour.h"
#include "platform/Object.h"
#include "platform/ui/Button.h"

class BaseUI;

// Facilities post OnShowUIAction with a MessageUIAction; the panel shows, wires and hides its
// eleven fixed buttons accordingly and calls back into the facility on a click. Each button's
// child 0 is its icon image, children 1 and 2 its two text labels.
class UIAction : public platform::Behaviour {
 public:
  // How a button fills its parts and orders its two click handlers.
  struct ButtonRule {
    AllActionPlayer kind;
    enum class Icon { None, Icon, IconNativeSize } icon;
    enum class Label { None, CountInChild2, StockOfCountInChild1 } label;
    bool hideFirst;  // hide the panel before the facility's action runs
  };
  // The eleven buttons, in the order of listBtnAction.
  static const std::array<ButtonRule, 11> kButtons;
  // Index in listBtnAction of the button for a kind, or -1 (None and unknown kinds).
  static int IndexOf(AllActionPlayer kind);

  platform::Handle<BaseUI> popup;
  std::vector<platform::Handle<platform::Button>> listBtnAction;

  // Runs once when the panel is created: takes the popup behaviour of the same object.
  void Awake() override;
  // Runs each time the panel becomes active: listens to OnShowUIAction.
  void OnEnable() override;
  // Runs when the panel becomes inactive: stops listening.
  void OnDisable() override;

  void OnShowUIAction(const Observer::Payload& payload);

 private:
  void Show(const MessageUIAction& message);
  void HideAllButtons();
  void HidePanel();
  void ShowPanel();
};
