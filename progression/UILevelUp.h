// The level-up popup: the new level, its gold and gem rewards (paid on opening) and its novelties.
#pragma once

#include <array>
#include <vector>

#include "core/Payload.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Template.h"
#include "platform/ui/Text.h"

class BaseUI;

class UILevelUp : public platform::Behaviour {
 public:
  platform::Text* txtLevel = nullptr;
  // [0] the gold reward row, [1] the gem reward row (child 1: the amount), [2] the novelty
  // entry shown in the scene as the template (child 0: picture, child 2: caption).
  std::array<platform::Handle<platform::GameObject>, 3> listItemNew;
  // How the pool makes a copy of listItemNew[2].
  const platform::Template* itemNewTemplate = nullptr;
  platform::Handle<platform::GameObject> content;
  BaseUI* popup = nullptr;
  // Novelty entries now shown; they go back to the pool when the popup closes.
  std::vector<platform::Handle<platform::GameObject>> listTemp;

  // Creation: the popup behaviour of the same object.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Handler of OnLevelUp: opens the popup and pays the new level's rewards.
  void SetLevelUp(const Observer::Payload& payload);
  // The popup's on-hide action: clears the entries, may send the camera to what the level opened.
  void HidePopup();

 private:
  void AddEntry(const std::string& sprite, const std::string& caption);
  // Whether SetLevelUp opened the popup since it was last closed; the hide every popup gets at
  // its first frame is not a closing.
  bool isOpen = false;
};
