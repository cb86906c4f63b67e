// Accesses of the widget fields that UI tweens drive.
#include "platform/ui/UiTweens.h"

#include <memory>

#include "platform/TweenSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

namespace platform {
namespace {

// Starts tweens on a graphic's colour or alpha, an image's fill and a canvas group's alpha. The DO
// functions each pick an access struct, which reaches one field through an Object pointer, and
// AddWidgetTween builds the tween and gives it to Tweens::Add.
struct ColorAccess {
  using Value = Color;
  Color Get(Object* t) const { return static_cast<Graphic*>(t)->color; }
  void Set(Object* t, const Color& v) const { static_cast<Graphic*>(t)->color = v; }
};

struct AlphaAccess {
  using Value = float;
  float Get(Object* t) const { return static_cast<Graphic*>(t)->color.a; }
  // Leaves r, g and b alone, but ColorAccess writes alpha too, so with both on one graphic the
  // last Set wins.
  void Set(Object* t, float v) const { static_cast<Graphic*>(t)->color.a = v; }
};

struct FillAccess {
  using Value = float;
  float Get(Object* t) const { return static_cast<Image*>(t)->fillAmount; }
  void Set(Object* t, float v) const { static_cast<Image*>(t)->fillAmount = v; }
};

struct GroupAlphaAccess {
  using Value = float;
  float Get(Object* t) const { return static_cast<CanvasGroup*>(t)->alpha; }
  void Set(Object* t, float v) const { static_cast<CanvasGroup*>(t)->alpha = v; }
};

// Access must fit Widget, as its static_cast is unchecked: FillAccess needs an Image.
template <class Access, class Widget>
Tween* AddWidgetTween(Widget& widget, const typename Access::Value& to, float duration) {
  return Tweens::Add(std::make_unique<ValueTween<Access>>(&widget, Access{}, to, duration));
}

}  // namespace

Tween* DOColor(Graphic& graphic, const Color& to, float duration) {
  return AddWidgetTween<ColorAccess>(graphic, to, duration);
}

Tween* DOFade(Graphic& graphic, float alpha, float duration) {
  return AddWidgetTween<AlphaAccess>(graphic, alpha, duration);
}

Tween* DOFillAmount(Image& image, float to, float duration) { return AddWidgetTween<FillAccess>(image, to, duration); }

// Group alpha multiplies into the graphics below: 0.5 over an untinted graphic at 0.5 draws at
// 0.25. Fading to 0 leaves blocksRaycasts as it was, so the group can still take presses.
Tween* DOFade(CanvasGroup& group, float alpha, float duration) {
  return AddWidgetTween<GroupAlphaAccess>(group, alpha, duration);
}

}  // namespace platform
