// The UI system: layout, hit testing, pointer event dispatch and the draw list.
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LayoutRegistry.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/SpriteSizes.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

bool Live(const Component* component) {
  if (!component) return false;
  const auto* behaviour = dynamic_cast<const Behaviour*>(component);
  return behaviour ? behaviour->isActiveAndEnabled() : component->gameObject()->activeInHierarchy();
}

// Nearest live component implementing T on the object or its parents.
template <class T>
Component* FindHandler(GameObject* from) {
  for (GameObject* node = from; node; node = node->parent()) {
    for (const auto& component : node->Components()) {
      if (ComponentAs<T>(component.get()) && Live(component.get())) return component.get();
    }
  }
  return nullptr;
}

template <class T, class Call>
void Send(const Handle<Component>& handle, Call call) {
  Component* component = handle.Get();
  if (!Live(component)) return;
  if (T* handler = dynamic_cast<T*>(component)) call(*handler);
}

Canvas* RootCanvasOf(const GameObject& object) {
  const GameObject* root = &object;
  while (root->parent()) root = root->parent();
  return root->GetComponent<Canvas>();
}

// A stable sort that never allocates (std::stable_sort may), for the short lists of a frame.
template <class T, class Less>
void InsertionSort(std::vector<T>& items, Less less) {
  for (size_t i = 1; i < items.size(); ++i) {
    T item = items[i];
    size_t j = i;
    for (; j > 0 && less(item, items[j - 1]); --j) items[j] = items[j - 1];
    items[j] = item;
  }
}

bool Degenerate(const UiPlacement& placement) {
  const Vector2 scale = placement.UnitScale();
  return scale.x <= 0 || scale.y <= 0;
}

Color Multiply(const Color& a, const Color& b) { return Color(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a); }

// Shrinks a rect to the sprite's native aspect ratio, centred.
Rect Letterbox(const Rect& rect, const Vector2& native) {
  if (native.x <= 0 || native.y <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
  const float aspect = native.x / native.y;
  Rect fitted = rect;
  if (rect.width / rect.height > aspect) {
    fitted.width = rect.height * aspect;
    fitted.x = rect.x + (rect.width - fitted.width) * 0.5f;
  } else {
    fitted.height = rect.width / aspect;
    fitted.y = rect.y + (rect.height - fitted.height) * 0.5f;
  }
  return fitted;
}

}  // namespace

UiSystem::UiSystem(Engine* owner) : engine(owner) {
  if (!engine && Engine::HasCurrent()) engine = &Engine::Current();
}

UiSystem* UiSystem::Current() { return Engine::HasCurrent() ? Engine::Current().GetSystem<UiSystem>() : nullptr; }

Engine& UiSystem::Owner() const { return engine ? *engine : Engine::Current(); }

std::vector<Canvas*> UiSystem::Canvases() const { return LiveCanvases(); }

const std::vector<Canvas*>& UiSystem::LiveCanvases() const {
  const SceneManager& scenes = Owner().scenes;
  std::vector<Canvas*>& found = liveCanvases;
  found.clear();
  for (Canvas* canvas : Canvas::Enabled()) {
    GameObject* object = canvas->gameObject();
    if (object->parent() || object->IsDestroyed()) continue;
    if (!scenes.Contains(object->scene())) continue;
    found.push_back(canvas);
  }
  InsertionSort(found, [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->EnableSequence() < b->EnableSequence();
  });
  return found;
}

int UiSystem::DepthUnderLaidOutCanvas(const Component& component) const {
  const GameObject* root = component.gameObject();
  int depth = 0;
  while (root->parent()) {
    root = root->parent();
    ++depth;
  }
  for (const Canvas* canvas : laidOut) {
    if (canvas->gameObject() == root) return depth;
  }
  return -1;
}

void UiSystem::RefreshLayout() {
  laidOut.clear();
  for (Canvas* canvas : LiveCanvases()) {
    canvas->Refresh();
    RectTransform* rect = canvas->gameObject()->rectTransform();
    if (!rect || !rect->IsLayoutDirty()) continue;
    // Cleared before the pass: what the pass itself still changes marks the canvas again.
    rect->ClearLayoutDirty();
    ++canvas->layoutRuns;
    laidOut.push_back(canvas);
  }
  if (laidOut.empty()) return;
  // Only the enabled layout components are visited; the lists are copied first so the order
  // can be fixed (and nothing a component does can change what this pass walks).
  fitOrder.clear();
  for (ContentSizeFitter* fitter : LayoutRegistry::Fitters()) {
    if (const int depth = DepthUnderLaidOutCanvas(*fitter); depth >= 0) fitOrder.emplace_back(depth, fitter);
  }
  groupOrder.clear();
  for (LayoutGroup* group : LayoutRegistry::Groups()) {
    if (const int depth = DepthUnderLaidOutCanvas(*group); depth >= 0) groupOrder.emplace_back(depth, group);
  }
  scrollOrder.clear();
  for (ScrollRect* scroll : LayoutRegistry::Scrolls()) {
    if (DepthUnderLaidOutCanvas(*scroll) >= 0) scrollOrder.push_back(scroll);
  }
  // Deepest fitters first: a fitted parent measures children that are already fitted. Groups
  // top down: a group places children whose own groups then fill them. Objects at one depth
  // lie in separate subtrees, so their order does not matter.
  InsertionSort(fitOrder, [](const auto& a, const auto& b) { return a.first > b.first; });
  InsertionSort(groupOrder, [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [depth, fitter] : fitOrder) fitter->ApplyFit();
  for (const auto& [depth, group] : groupOrder) group->ApplyLayout();
  for (ScrollRect* scroll : scrollOrder) scroll->Clamp();
}

void UiSystem::CollectNodes(GameObject& object, const UiPlacement* parent, Inherited state, std::vector<Tint>& tints,
                            std::vector<Node>& out) const {
  if (!object.activeInHierarchy() || object.IsDestroyed()) return;
  const RectTransform* rect = object.rectTransform();
  if (!rect) return;
  const UiPlacement placement = parent ? ChildPlacement(*parent, *rect) : RootPlacement(*rect);
  if (Degenerate(placement)) return;

  const auto& components = object.Components();
  // Most objects hold none of the kinds looked for here; their components are not visited.
  const uint32_t kinds = object.componentKinds();
  if (kinds & (kKindCanvasGroup | kKindRectMask | kKindButton)) {
    bool resetGroups = false;
    for (const auto& component : components) {
      auto* group = ComponentAs<const CanvasGroup>(component.get());
      resetGroups = resetGroups || (group && group->enabled() && group->ignoreParentGroups);
    }
    if (resetGroups) state.alpha = 1, state.blocks = true, state.interactable = true;
    for (const auto& component : components) {
      Component* raw = component.get();
      if (auto* group = ComponentAs<const CanvasGroup>(raw); group && group->enabled()) {
        state.alpha *= group->alpha;
        state.blocks = state.blocks && group->blocksRaycasts;
        state.interactable = state.interactable && group->interactable;
      } else if (auto* mask = ComponentAs<const RectMask2D>(raw); mask && mask->isActiveAndEnabled()) {
        const Rect bounds = placement.Bounds();
        state.clip = state.clipped ? Intersect(state.clip, bounds) : bounds;
        state.clipped = true;
      } else if (auto* button = ComponentAs<const Button>(raw); button && button->isActiveAndEnabled()) {
        if (const Graphic* target = button->TargetGraphic()) tints.push_back({target, button->Tint()});
      }
    }
  }
  // Everything below an empty clip is invisible and cannot be hit.
  if (state.clipped && (state.clip.width <= 0 || state.clip.height <= 0)) return;
  // Closed popups stay active, faded out by their group: drawing skips their whole subtree.
  if (state.skipInvisible && state.alpha <= 0) return;

  if (kinds & kKindGraphic) {
    for (const auto& component : components) {
      auto* graphic = ComponentAs<Graphic>(component.get());
      if (!graphic || !graphic->isActiveAndEnabled()) continue;
      Node node;
      node.graphic = graphic;
      node.placement = placement;
      for (const Tint& tint : tints) {
        if (tint.graphic == graphic) node.tint = Multiply(node.tint, tint.factor);
      }
      node.alpha = state.alpha;
      node.blocks = state.blocks;
      node.interactable = state.interactable;
      node.clipped = state.clipped;
      node.clip = state.clip;
      out.push_back(node);
    }
  }
  // The children lie apart on the heap; asking for all of them at once lets their loads overlap
  // instead of each waiting its turn in the walk below.
  const auto& children = object.Children();
  for (const GameObject* child : children) __builtin_prefetch(child);
  for (size_t k = 0; k < children.size(); ++k) {
    // The next child's own parts, while this one's subtree is walked.
    if (k + 1 < children.size()) {
      const GameObject* next = children[k + 1];
      __builtin_prefetch(next->rectTransform());
      __builtin_prefetch(next->Components().data());
    }
    CollectNodes(*children[k], &placement, state, tints, out);
  }
}

std::vector<RaycastHit> UiSystem::Raycast(const Vector2& screenPosition) const {
  std::vector<RaycastHit> hits;
  std::vector<Canvas*> canvases = Canvases();
  std::vector<Node> nodes;
  std::vector<Tint> tints;
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Canvas* canvas = *it;
    const Vector2 point = canvas->ScreenToCanvas(screenPosition);
    nodes.clear();
    tints.clear();
    CollectNodes(*canvas->gameObject(), nullptr, Inherited{}, tints, nodes);
    for (auto node = nodes.rbegin(); node != nodes.rend(); ++node) {
      if (!node->graphic->raycastTarget || !node->blocks) continue;
      if (node->clipped && !node->clip.Contains(point)) continue;
      if (!node->placement.Contains(point)) continue;
      hits.push_back({node->graphic, node->graphic->gameObject(), canvas, point, node->interactable});
    }
  }
  return hits;
}

std::vector<RaycastHit> UiSystem::RaycastAll(const Vector2& screenPosition) {
  for (Canvas* canvas : LiveCanvases()) canvas->Refresh();
  return Raycast(screenPosition);
}

std::vector<UiDrawItem> UiSystem::CollectDrawList() {
  std::vector<UiDrawItem> items;
  // One allocation for the list the caller keeps, not one per doubling.
  items.reserve(lastDrawCount);
  CollectDrawList(items);
  return items;
}

void UiSystem::CollectDrawList(std::vector<UiDrawItem>& items) {
  // Laid out again here rather than after every LateUpdate: only a frame that is drawn needs it.
  RefreshLayout();
  items.clear();
  std::vector<Node>& nodes = drawNodes;
  std::vector<Tint>& tints = drawTints;
  // A group that ignores its parents can show a subtree again under a faded-out one.
  Inherited root;
  root.skipInvisible = !CanvasGroup::AnyIgnoresParents();
  for (Canvas* canvas : LiveCanvases()) {
    canvas->Refresh();
    nodes.clear();
    tints.clear();
    CollectNodes(*canvas->gameObject(), nullptr, root, tints, nodes);
    const float pixelsPerUnit = canvas->scaleFactor();
    for (const Node& node : nodes) {
      const Graphic& graphic = *node.graphic;
      UiDrawItem item;
      item.graphic = &graphic;
      item.image = ComponentAs<const Image>(&graphic);
      item.text = ComponentAs<const Text>(&graphic);
      if (!item.image && !item.text) continue;
      if (item.text && item.text->text.empty()) continue;
      if (item.image && item.image->VisibleFraction() <= 0) continue;
      item.color = Multiply(graphic.color, node.tint);
      item.color.a *= node.alpha;
      if (item.color.a <= 0 || node.placement.IsEmpty()) continue;
      if (node.clipped) {
        const Rect visible = Intersect(node.clip, node.placement.Bounds());
        if (visible.width <= 0 || visible.height <= 0) continue;
      }
      item.canvas = canvas;
      item.sortingOrder = canvas->sortingOrder;
      item.rect = node.placement.UnrotatedRect();
      if (item.image && item.image->preserveAspect)
        item.rect = Letterbox(item.rect, SpriteSizes::Get(item.image->sprite));
      item.rotation = node.placement.RotationDegrees();
      item.mirrored = node.placement.Mirrored();
      item.scale = node.placement.UnitScale();
      item.clipped = node.clipped;
      item.clip = node.clip;
      item.pixelsPerUnit = pixelsPerUnit;
      items.push_back(item);
    }
  }
  lastDrawCount = items.size();
}

Vector2 UiSystem::ScreenCenterOf(const RectTransform& target) {
  Canvas* canvas = RootCanvasOf(*target.gameObject());
  if (canvas) canvas->Refresh();
  const Vector2 center = PlacementOf(target).Center();
  return canvas ? canvas->CanvasToScreen(center) : center;
}

PointerEventData UiSystem::MakeEvent(const Vector2& position, const Vector2& delta, const Component* receiver) const {
  PointerEventData event;
  event.position = position;
  event.delta = delta;
  event.pressPosition = pressPosition;
  event.pressObject = pressObject.Get();
  event.dragging = dragging;
  const Canvas* canvas = receiver ? RootCanvasOf(*receiver->gameObject()) : nullptr;
  const float scale = canvas ? canvas->scaleFactor() : 1.0f;
  event.canvasPosition = position / scale;
  event.canvasDelta = delta / scale;
  return event;
}

void UiSystem::BeginPress(const std::vector<RaycastHit>& hits, const Vector2& position) {
  pressing = true;
  dragging = false;
  clickEligible = false;
  pressPosition = lastPosition = position;
  pressStartedOnUI = !hits.empty();
  pressObject = hits.empty() ? nullptr : hits.front().gameObject;
  downHandler = upHandler = clickHandler = dragHandler = nullptr;
  // A non-interactable target swallows the press: nothing behind it reacts either.
  if (hits.empty() || !hits.front().interactable) return;
  GameObject* from = hits.front().gameObject;
  downHandler = FindHandler<IPointerDownHandler>(from);
  upHandler = FindHandler<IPointerUpHandler>(from);
  clickHandler = FindHandler<IPointerClickHandler>(from);
  dragHandler = FindHandler<IDragHandler>(from);
  clickEligible = clickHandler.Get() != nullptr;
  const PointerEventData event = MakeEvent(position, {0, 0}, downHandler.Get());
  Send<IPointerDownHandler>(downHandler, [&event](IPointerDownHandler& handler) { handler.OnPointerDown(event); });
}

void UiSystem::ContinuePress(const Vector2& position) {
  Vector2 delta = position - lastPosition;
  lastPosition = position;
  if (!dragging && glm::length(position - pressPosition) >= dragThreshold) {
    dragging = true;
    // The first drag carries all the movement since the press, so what is dragged stays under
    // the finger.
    delta = position - pressPosition;
    Component* drag = dragHandler.Get();
    Component* pressed = downHandler.Get() ? downHandler.Get() : clickHandler.Get();
    if (drag && pressed && drag->gameObject() != pressed->gameObject()) {
      // A drag handler further up (a scroll list) takes the press over: the button under the
      // finger is released without a click.
      const PointerEventData event = MakeEvent(position, delta, upHandler.Get());
      Send<IPointerUpHandler>(upHandler, [&event](IPointerUpHandler& handler) { handler.OnPointerUp(event); });
      upHandler = downHandler = nullptr;
      clickEligible = false;
    }
  }
  if (!dragging || (delta.x == 0 && delta.y == 0)) return;
  const PointerEventData event = MakeEvent(position, delta, dragHandler.Get());
  Send<IDragHandler>(dragHandler, [&event](IDragHandler& handler) { handler.OnDrag(event); });
}

void UiSystem::EndPress(const std::vector<RaycastHit>& hits, const Vector2& position) {
  const PointerEventData upEvent = MakeEvent(position, {0, 0}, upHandler.Get());
  Send<IPointerUpHandler>(upHandler, [&upEvent](IPointerUpHandler& handler) { handler.OnPointerUp(upEvent); });
  if (clickEligible && !hits.empty() && hits.front().interactable) {
    // Click only when the release is over the same click handler the press began on.
    Component* under = FindHandler<IPointerClickHandler>(hits.front().gameObject);
    if (under && under == clickHandler.Get()) {
      const PointerEventData event = MakeEvent(position, {0, 0}, under);
      Send<IPointerClickHandler>(clickHandler,
                                 [&event](IPointerClickHandler& handler) { handler.OnPointerClick(event); });
    }
  }
  pressing = dragging = clickEligible = false;
  downHandler = upHandler = clickHandler = dragHandler = nullptr;
}

void UiSystem::OnFrameStart() {
  RefreshLayout();
  const InputState& input = Owner().input;
  const Vector2 position = input.PointerPosition();
  // Touches have no hover: without a press in play there is nothing to hit test.
  const bool pointerInPlay = input.PointerDown() || input.PointerHeld() || input.PointerUp() || pressing;
  const std::vector<RaycastHit> hits = pointerInPlay ? Raycast(position) : std::vector<RaycastHit>{};
  pointerOverUI = !hits.empty();
  if (input.PointerDown()) {
    BeginPress(hits, position);
  } else if (pressing) {
    // The release frame may carry the last movement of a drag.
    if (input.PointerHeld() || input.PointerUp()) ContinuePress(position);
    if (input.PointerUp()) EndPress(hits, position);
    // A release this system never saw (it was added mid-press) ends the press quietly.
    if (!input.PointerHeld() && !input.PointerUp()) pressing = dragging = clickEligible = false;
  }
}

void UiSystem::OnLateFrame() {}

}  // namespace platform
