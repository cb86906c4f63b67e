// One row of the machine panel: a product line with its ingredients and the button of its status.
#pragma once

#include <vector>

#include "farm/MachineController.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Timers.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class BaseUI;

// Set up for a line by SetInfo, then refreshed ten times a second while the row is active.
// A line whose product the player's level has not reached shows only a lock.
class ItemUIMachine : public platform::Behaviour {
 public:
  platform::Handle<platform::GameObject> objLock;
  platform::Handle<platform::GameObject> objUnlock;
  platform::Image* iconProduct = nullptr;
  platform::Image* iconProductLock = nullptr;
  platform::Handle<platform::GameObject> iconComplete;
  platform::Text* txtProduct = nullptr;
  platform::Text* txtInfoUnlock = nullptr;
  // Ingredient slots: child 0 an icon image, child 1 a count text.
  std::vector<platform::Handle<platform::GameObject>> listItemMaterial;
  platform::Button* btnProduce = nullptr;
  platform::Button* btnInProduce = nullptr;  // child 0 a ring image, child 1 a time text
  platform::Button* btnWait = nullptr;
  platform::Button* btnHarvest = nullptr;
  platform::Button* btnUseGem = nullptr;  // child 0 the price text
  platform::Color colorEnough = platform::Color::FromHex(0x3C8D3C);
  platform::Color colorNotEnough = platform::Color::FromHex(0xD9534F);
  ListProduce* item = nullptr;  // read only while `machine` is alive
  int idNumber = 0;
  platform::Handle<MachineController> machine;
  StatusMachine tempStatus = StatusMachine::none;
  int gemReduce = 0;
  bool useGem = false;
  BaseUI* popupMachine = nullptr;

  void SetInfo(ListProduce& item, int idNumber, MachineController& machine);
  void UpdateInfo();

 private:
  void HideButtons();
  void Produce();
  void Collect();
  void FinishWithGems();
  ListProduce* Line() const;
  platform::TimerHandle refresh;
};
