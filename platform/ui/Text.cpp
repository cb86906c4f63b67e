// Text label widget and its change counter.
#include "platform/ui/Text.h"

#include "platform/RectTransform.h"

namespace platform {

Text::Text() {
  AddKind(kKindText);
  raycastTarget = false;
}

Text::Seen Text::Current() const {
  Seen now{text, color, outlineColor, fontSize, outlineWidth, 0, 0, bold, outline, wrap, alignment};
  if (const RectTransform* rect = rectTransform()) {
    // The rect's size decides line breaks and alignment, so it is part of what is drawn.
    const Rect local = rect->rect();
    now.width = local.width;
    now.height = local.height;
  }
  return now;
}

uint64_t Text::revision() const {
  Seen now = Current();
  if (revisionCount == 0 || !(now == seen)) {
    seen = std::move(now);
    ++revisionCount;
  }
  return revisionCount;
}

}  // namespace platform
