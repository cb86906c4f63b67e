// One order card of the board: its lines, its pay, the claim button with the delivery, and the
// countdown to the next order.
#pragma once

#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Timers.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class UIOder;
struct Oder;

class ItemOder : public platform::Behaviour {
 public:
  // The board that owns this card (named like its class, as the board's code calls it).
  class UIOder* UIOder = nullptr;
  // Sprites of the claim button's picture when the order can / cannot be delivered.
  std::string spr_enough, spr_notEnough;
  platform::Image* imgClaim = nullptr;
  platform::Button* btnClaim = nullptr;
  // The order shown on this card; owned by the board.
  Oder* oder = nullptr;
  platform::Text* txtGold = nullptr;
  platform::Text* txtExp = nullptr;
  // The next-order overlay; its child 1 holds the countdown text.
  platform::Handle<platform::GameObject> objNextOder;
  // One object per line: child 0 the product icon, child 1 the stock-over-need text.
  std::vector<platform::Handle<platform::GameObject>> listItemProducts;
  int timeWait = 5;
  int timeTemp = 0;
  platform::TimerHandle disposable;
  platform::Color colorNotEnough = platform::Color::FromHex(0xD9534F);
  platform::Color colorEnough = platform::Color::FromHex(0x3C8D3C);

  // Creation: the claim button runs the delivery.
  void Awake() override;
  // A card that goes away stops its countdown.
  void OnDestroy() override;

  void SetInfo(Oder* value);
  bool CheckCompleteOder() const;
  // The delivery of the card's order.
  void btnClAIM();

 private:
  void SetNextOderText();
  void CountDown();
};
