// Sizes its object to what the layout group on it needs.
#include "platform/ui/ContentSizeFitter.h"

#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LayoutRegistry.h"

namespace platform {

// Keeps the fitter in the shared layout list while it is enabled and sizes its rect on request.
// Joining and leaving both mark the layout dirty, and the fit then copies the layout group's
// preferred size to the axes that ask for it.
void ContentSizeFitter::OnEnable() {
  LayoutRegistry::Fitters().push_back(this);
  MarkLayoutDirty();
}

void ContentSizeFitter::OnDisable() {
  LayoutRegistry::Remove(LayoutRegistry::Fitters(), this);
  MarkLayoutDirty();
}

void ContentSizeFitter::MarkLayoutDirty() {
  if (RectTransform* rect = gameObject()->rectTransform()) rect->MarkLayoutDirty();
}

void ContentSizeFitter::ApplyFit() {
  RectTransform* rect = gameObject()->rectTransform();
  const LayoutGroup* group = gameObject()->GetComponent<LayoutGroup>();
  if (!rect || !group) return;
  // Measured once before either axis is set, so width and height come from the same measurement.
  const Vector2 preferred = group->PreferredSize();
  if (horizontalFit == FitMode::PreferredSize) rect->SetSizeWithCurrentAnchors(true, preferred.x);
  if (verticalFit == FitMode::PreferredSize) rect->SetSizeWithCurrentAnchors(false, preferred.y);
}

}  // namespace platform
