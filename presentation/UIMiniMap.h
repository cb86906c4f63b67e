// The mini-map button's handler.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Object.h"

class BaseUI;

// Opening the mini-map is logged for analytics; the map view itself is scene content, shown
// here when the scene gives one.
class UIMiniMap : public platform::Behaviour {
 public:
  platform::Handle<BaseUI> mapView;

  void Open();
  void Close();
};
