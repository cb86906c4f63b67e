// Sizes its object to what the layout group on it needs.
#pragma once

#include "platform/Behaviour.h"
#include "platform/ui/LayoutSetting.h"

namespace platform {

// Grows or shrinks the object's rect to the preferred size of the LayoutGroup on the same
// object (a scroll list's content, a row of icons). Applied by the UI system when the layout
// changed, before the layout groups, deepest objects first, so nested fitted groups settle in
// one frame.
class ContentSizeFitter : public Behaviour {
 public:
  static constexpr uint32_t kComponentKind = kKindSizeFitter;
  ContentSizeFitter() { AddKind(kKindSizeFitter); }
  enum class FitMode { Unconstrained, PreferredSize };

  LayoutSetting<FitMode> horizontalFit{this, FitMode::Unconstrained};
  LayoutSetting<FitMode> verticalFit{this, FitMode::Unconstrained};

  void ApplyFit();

  // Joins and leaves the UI system's layout pass; either marks the layout as changed.
  void OnEnable() override;
  void OnDisable() override;

 private:
  void MarkLayoutDirty();
};

}  // namespace platform
