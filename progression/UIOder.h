// The order board panel: owns the orders on the board, draws and redraws them, and keeps the
// HUD's order mark up to date.
#pragma once

#include <deque>
#include <vector>

#include "core/DataRecords.h"
#include "core/Payload.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "progression/Oder.h"

class BaseUI;
class DataManager;

// Lives on the start-up scene's canvas; the order house and customers reach it as instance.
class UIOder : public platform::Behaviour {
 public:
  static UIOder* instance;

  // Index = slot. A deque, so the cards' pointers survive the board growing at a level-up.
  std::deque<Oder> oders;
  // One card (an object carrying an ItemOder) per slot.
  std::vector<platform::Handle<platform::GameObject>> listItemOder;
  // The tutorial's first order; its product lines are set up with the panel.
  Oder FirstOder;
  DataManager* dataManager = nullptr;
  // Candidates of the draw in progress, pointing into the product catalogue.
  std::vector<const ItemProduct*> productUnlocked;
  BaseUI* popup = nullptr;

  // Creation: becomes the board others reach.
  void Awake() override;
  // Before the first frame: the popup, the tables, a full board and the tutorial's first order.
  void Start() override;
  // While active: listens to OnLevelUp, OnShowUIOder, OnChangeProduct and OnUpdateMission.
  void OnEnable() override;
  void OnDisable() override;
  // Stops being the board others reach.
  void OnDestroy() override;

  // Tops the board up to the current level's order count; never removes orders.
  void NewOder();
  // Draws new contents for an order already on the board, in its slot.
  void NewValueForItemOder(Oder& oder);
  // Slot 0 takes the authored first order.
  void SetFirstOder();
  void SetUIOder();
  // The board without a camera move (a HUD button).
  void ShowOderOnUI();
  // From the order house: payload is the point the camera looks at.
  void OnShowUIOder(const Observer::Payload& payload);
  // The popup's on-hide action.
  void OncloseUIOder();
  void OnLevelUp(const Observer::Payload& payload);
  void OnChangeProduct(const Observer::Payload& payload);

  // The weighted draw: removes the drawn candidate and returns its catalogue index; 0 (and
  // nothing removed) when no candidate is left.
  int idProductRandom(std::vector<const ItemProduct*>& list) const;

  // Products the level has unlocked, in catalogue order.
  static std::vector<const ItemProduct*> UnlockedProducts(const std::vector<ItemProduct>& catalogue, int level);
  // Every line covered by stock. A product asked for on several lines (the draw's fallback can
  // put product 0 twice) must be covered for their total, so a delivery never over-draws it.
  static bool IsDeliverable(const Oder& oder);
  // Whether some order on the board can be delivered now.
  bool AnyDeliverable() const;

 private:
  // Step 3.2 of the generation: the lines of one order for a slot, with its pay.
  void DrawLines(Oder& oder, const DataOder& row, int slot);
  // Whether the popup was opened since it was last closed: the hide at its first frame is no closing.
  bool isOpen = false;
};
