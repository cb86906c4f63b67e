// Show and hide of every panel: input blocking, opacity, actions, sounds and the inner pop-in.
#pragma once

#include <functional>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Timers.h"
#include "platform/ui/CanvasGroup.h"

class BaseUI : public platform::Behaviour {
 public:
  using ActionList = std::vector<std::function<void()>>;

  platform::CanvasGroup* canvasGroup = nullptr;
  bool isPopup = false;
  bool isChangeControl = false;
  bool isShow = false;
  bool isAutoHide = false;
  bool soundOpen = false;
  bool soundClose = false;
  platform::Handle<platform::GameObject> PopupShow;
  std::vector<ActionList> eventShow;
  std::vector<ActionList> eventHide;
  platform::Vector3 originScalePopup{1, 1, 1};
  platform::Handle<platform::GameObject> popupSlide;
  float fromY = 0, toY = 0;

  void Awake() override;
  // First frame: shown at once when isShow, else hidden with a fade.
  void Start() override;

  void ShowPopup(bool smooth);
  void HidePopup(bool smooth);
  // Whether the panel is (being) shown: it blocks input.
  bool IsShown() const { return canvasGroup && canvasGroup->blocksRaycasts; }

 private:
  platform::TimerHandle autoHide;
};
