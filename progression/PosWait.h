// One waiting spot for customers and the customer who has claimed it.
#pragma once

#include "platform/GameObject.h"
#include "platform/Transform.h"

struct PosWait {
  platform::Handle<platform::Transform> posWait;
  // Empty while the spot is free.
  platform::Handle<platform::GameObject> customerWait;
};
