// Base of every drawn UI element.
#include "platform/ui/Graphic.h"

#include "platform/GameObject.h"

namespace platform {

RectTransform* Graphic::rectTransform() const { return gameObject() ? gameObject()->rectTransform() : nullptr; }

}  // namespace platform
