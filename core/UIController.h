// The wallet: every change of gold, gems and stock.
#pragma once

#include "platform/Behaviour.h"
#include "platform/GameObject.h"

class UIController : public platform::Behaviour {
 public:
  static UIController* instance;

  // The main canvas; effects that fly over the interface are parented to it.
  platform::Handle<platform::GameObject> canvas;

  void Awake() override { instance = this; }
  void Start() override;
  void OnDestroy() override;

  // Positive gains are multiplied by the profit booster; the balance never goes below 0. The
  // display hears of it one second later.
  void ChangeGold(double _GoldChange);
  void ChangeGem(double _GemChange);
  // No clamping; the display hears of it at once.
  void ChangeProduct(int _idProduct, int _countChange);
};
