// Children stacked top to bottom.
#pragma once

#include "platform/ui/LinearLayoutGroup.h"

namespace platform {

// The first child at the top; lists, settings rows and popups' stacked content.
class VerticalLayoutGroup : public LinearLayoutGroup {
 public:
  VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

}  // namespace platform
