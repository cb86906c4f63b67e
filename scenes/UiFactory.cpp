// Interface building blocks.
#include "scenes/UiFactory.h"

#include "platform/ui/CanvasGroup.h"
#include "presentation/SoundClick.h"
#include "presentation/anim/AnimButton.h"

namespace UiFactory {

// Builds interface objects in steps: Node makes a placed rectangle, Panel and Label put an image
// or a text on one, Button combines them, and Popup assembles a whole window frame. Node sets the
// pivot to the middle, so a position is the offset of the object's centre from its anchor, with y
// growing upwards. Nothing is remembered here; callers finish the objects through the returned
// pointers.
platform::GameObject* Node(const std::string& name, platform::GameObject* parent, platform::Vector2 anchor,
                           platform::Vector2 position, platform::Vector2 size) {
  platform::GameObject* object = platform::GameObject::Create(name, parent, true);
  platform::RectTransform* rect = object->rectTransform();
  rect->SetAnchors(anchor);
  rect->SetPivot({0.5f, 0.5f});
  rect->SetAnchoredPosition(position);
  rect->SetSizeDelta(size);
  return object;
}

void Stretch(platform::GameObject* object) {
  platform::RectTransform* rect = object->rectTransform();
  // Anchors on opposite corners tie the size to the parent's, and the size delta is added to that
  // span, so it must be zero for an exact fit. This replaces the point anchor given to Node.
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({1, 1});
  rect->SetAnchoredPosition({0, 0});
  rect->SetSizeDelta({0, 0});
}

platform::Image* Panel(const std::string& name, platform::GameObject* parent, platform::Vector2 anchor,
                       platform::Vector2 position, platform::Vector2 size, platform::Color color, float cornerRadius,
                       const std::string& sprite) {
  platform::GameObject* object = Node(name, parent, anchor, position, size);
  auto* image = object->AddComponent<platform::Image>();
  image->color = color;
  image->cornerRadius = cornerRadius;
  image->sprite = sprite;
  return image;
}

platform::Text* Label(const std::string& name, platform::GameObject* parent, platform::Vector2 anchor,
                      platform::Vector2 position, platform::Vector2 size, const std::string& text, float fontSize,
                      platform::Color color, bool bold) {
  platform::GameObject* object = Node(name, parent, anchor, position, size);
  auto* label = object->AddComponent<platform::Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = color;
  label->bold = bold;
  return label;
}

platform::Button* Button(const std::string& name, platform::GameObject* parent, platform::Vector2 anchor,
                         platform::Vector2 position, platform::Vector2 size, platform::Color color,
                         const std::string& sprite, const std::string& label) {
  // A radius of half the height rounds the ends fully: a 100 by 100 button becomes a circle.
  platform::Image* background = Panel(name, parent, anchor, position, size, color, size.y * 0.5f);
  platform::GameObject* object = background->gameObject();
  auto* button = object->AddComponent<platform::Button>();
  // Every button punches when it is clicked.
  object->AddComponent<AnimButton>();
  if (!sprite.empty()) {
    // An icon alone sits in the centre; with a label it moves up to make room. At height 200 it is
    // 110 square and rises by 24.
    platform::Image* icon = Panel("Icon", object, {0.5f, 0.5f}, {0, label.empty() ? 0.0f : size.y * 0.12f},
                                  {size.y * 0.55f, size.y * 0.55f}, platform::Color(1, 1, 1, 1), 0, sprite);
    // The icon lies over the button's own background and would otherwise take the pointer hit in
    // its place.
    icon->raycastTarget = false;
  }
  if (!label.empty()) {
    // At height 200, a label alone is centred at font size 72; under an icon it drops by 60 and
    // shrinks to 44.
    platform::Text* text = Label("Label", object, {0.5f, 0.5f}, {0, sprite.empty() ? 0.0f : -size.y * 0.3f},
                                 {size.x, size.y * 0.4f}, label, size.y * (sprite.empty() ? 0.36f : 0.22f),
                                 platform::Color(1, 1, 1, 1), true);
    text->outline = true;
  }
  return button;
}

PopupFrame Popup(const std::string& name, platform::GameObject* canvas, platform::Vector2 cardPosition,
                 platform::Vector2 cardSize, unsigned titleColour, const std::string& titleIcon) {
  PopupFrame frame;
  frame.root = Node(name, canvas, {0.5f, 0.5f}, {0, 0}, {0, 0});
  // Comes before any component or child is added, so the unfinished popup stays inactive until the
  // caller turns the root on.
  frame.root->SetActive(false);
  Stretch(frame.root);
  frame.root->AddComponent<platform::CanvasGroup>();
  // Added before the card so that it lies behind it. Its raycast target is left alone, unlike
  // those of the title parts.
  Stretch(Panel("Dim", frame.root, {0.5f, 0.5f}, {0, 0}, {0, 0}, platform::Color(0, 0, 0, 0.45f), 0)->gameObject());
  frame.card = Panel("Popup", frame.root, {0.5f, 0.5f}, cardPosition, cardSize, platform::Color::FromHex(kCream), 40)
                   ->gameObject();
  // Hung from the card's top edge: a centre 70 below it and a height of 140 put the bar flush with
  // the top.
  Panel("TitleBar", frame.card, {0.5f, 1}, {0, -70}, {cardSize.x, 140}, platform::Color::FromHex(titleColour), 40)
      ->raycastTarget = false;
  // The offset from the centre is fixed, so the icon's left edge lies 295 out, and a card narrower
  // than 590 would let it stick out.
  Panel("TitleIcon", frame.card, {0.5f, 1}, {-250, -70}, {90, 90}, platform::Color(1, 1, 1, 1), 0, titleIcon)
      ->raycastTarget = false;
  // Level with the middle of the title bar. The centre is 60 in from the right edge and the half
  // width 50, which leaves a gap of 10.
  frame.close = Button("BtnClose", frame.card, {1, 1}, {-60, -70}, {100, 100}, platform::Color::FromHex(0xD9534F),
                       "icon_close", "");
  frame.close->gameObject()->AddComponent<SoundClick>(2);
  return frame;
}

}  // namespace UiFactory
