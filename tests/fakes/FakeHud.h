// The HUD members that facilities use, for tests.
#pragma once

#include <vector>

#include "core/GameServices.h"
#include "platform/GameObject.h"

class FakeHud : public HudService {
 public:
  std::vector<bool> offUIMachine;  // each OnOffUIMachine argument
  platform::GameObject* orderMark = nullptr;

  void OnOffUIMachine(bool isStatus) override { offUIMachine.push_back(isStatus); }
  platform::GameObject* iconNotiOder() override { return orderMark; }
};
