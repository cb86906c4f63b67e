// Children side by side, left to right.
#pragma once

#include "platform/ui/LinearLayoutGroup.h"

namespace platform {

// The first child on the left; toolbars and icon rows.
class HorizontalLayoutGroup : public LinearLayoutGroup {
 public:
  HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

}  // namespace platform
