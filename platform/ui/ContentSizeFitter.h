// Sizes its object to what the layout group on it needs.
#pragma once

#include "platform/Behaviour.h"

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

  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void ApplyFit();

  // Joins and leaves the UI system's layout pass; either marks the layout as changed.
  void OnEnable() override;
  void OnDisable() override;
  // Call after changing the fit modes once the fitter is enabled, so it is applied again.
  void MarkLayoutDirty();
};

}  // namespace platform
