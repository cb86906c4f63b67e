// Small builders for the interface objects the scene builders lay out.
#pragma once

#include <string>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/RectTransform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace UiFactory {

// The art guide's palette.
inline constexpr unsigned kCream = 0xFFF6E3;
inline constexpr unsigned kBrown = 0x6B4423;
inline constexpr unsigned kGreen = 0x5CB85C;
inline constexpr unsigned kOrange = 0xF0AD4E;
inline constexpr unsigned kGrey = 0xB0A89A;

// A UI object placed by anchor point, anchored position and size (canvas units).
platform::GameObject* Node(const std::string& name, platform::GameObject* parent, platform::Vector2 anchor,
                           platform::Vector2 position, platform::Vector2 size);
// Stretches a UI object over its parent's whole rectangle.
void Stretch(platform::GameObject* object);
platform::Image* Panel(const std::string& name, platform::GameObject* parent, platform::Vector2 anchor,
                       platform::Vector2 position, platform::Vector2 size, platform::Color color,
                       float cornerRadius = 24, const std::string& sprite = "");
platform::Text* Label(const std::string& name, platform::GameObject* parent, platform::Vector2 anchor,
                      platform::Vector2 position, platform::Vector2 size, const std::string& text,
                      float fontSize = 44, platform::Color color = platform::Color::FromHex(kBrown),
                      bool bold = false);
// A rounded button with an icon sprite (may be empty) and a label (may be empty).
platform::Button* Button(const std::string& name, platform::GameObject* parent, platform::Vector2 anchor,
                         platform::Vector2 position, platform::Vector2 size, platform::Color color,
                         const std::string& sprite, const std::string& label);

// A full-screen popup: an inactive root (woken by the caller once its parts are set) with a canvas
// group, a dimmed backdrop, a cream card with a coloured title bar and its icon, and a close
// button with its click sound. The caller adds the title text and the contents.
struct PopupFrame {
  platform::GameObject* root = nullptr;
  platform::GameObject* card = nullptr;
  platform::Button* close = nullptr;
};
PopupFrame Popup(const std::string& name, platform::GameObject* canvas, platform::Vector2 cardPosition,
                 platform::Vector2 cardSize, unsigned titleColour, const std::string& titleIcon);

}  // namespace UiFactory
