// Tween shortcuts for UI widgets: colour and opacity of graphics, image fill, group alpha.
#pragma once

#include "platform/Math.h"
#include "platform/Tween.h"

namespace platform {

class CanvasGroup;
class Graphic;
class Image;

// Each is bound to the widget: it ends when the widget's object is destroyed, and
// Tweens::Kill(&widget) or Tweens::Kill(gameObject) finds it. Texts are graphics, so DOColor and
// DOFade tween them too.
Tween* DOColor(Graphic& graphic, const Color& to, float duration);
// Only the alpha of the graphic's colour.
Tween* DOFade(Graphic& graphic, float alpha, float duration);
Tween* DOFillAmount(Image& image, float to, float duration);
Tween* DOFade(CanvasGroup& group, float alpha, float duration);

}  // namespace platform
