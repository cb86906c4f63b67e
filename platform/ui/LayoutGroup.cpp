// Base of the layout groups: which children take part and how they are placed.
#include "platform/ui/LayoutGroup.h"

#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/ui/LayoutRegistry.h"

namespace platform {

void LayoutGroup::OnEnable() {
  LayoutRegistry::Groups().push_back(this);
  MarkLayoutDirty();
}

void LayoutGroup::OnDisable() {
  LayoutRegistry::Remove(LayoutRegistry::Groups(), this);
  MarkLayoutDirty();
}

void LayoutGroup::MarkLayoutDirty() {
  if (RectTransform* rect = gameObject()->rectTransform()) rect->MarkLayoutDirty();
}

const std::vector<RectTransform*>& LayoutGroup::LayoutChildren() const {
  children.clear();
  for (GameObject* child : gameObject()->Children()) {
    if (!child->activeSelf() || child->IsDestroyed()) continue;
    if (RectTransform* rect = child->rectTransform()) children.push_back(rect);
  }
  return children;
}

void LayoutGroup::PlaceChild(RectTransform& child, float left, float top, float width, float height) {
  // Anchored at the parent's top-left corner, so anchoredPosition is the offset from there.
  child.SetPlacedByLayout();
  child.SetAnchors(Vector2(0, 1));
  child.SetSizeDelta(Vector2(width, height));
  child.SetAnchoredPosition(Vector2(left + child.pivot.x * width, -top - (1 - child.pivot.y) * height));
}

Vector2 LayoutGroup::OwnSize() const {
  const Rect own = gameObject()->rectTransform() ? gameObject()->rectTransform()->rect() : Rect{};
  return {own.width, own.height};
}

}  // namespace platform
