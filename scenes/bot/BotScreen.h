// What the tutorial bot's choosing and its carrying out share: how long it waits for the screen and
// how it finds what is shown.
#pragma once

#include <cstdio>
#include <string>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiGeometry.h"

namespace botscreen {

// A line of the bot's printed report.
template <typename... Values>
inline std::string Format(const char* format, Values... values) {
  char line[256];
  std::snprintf(line, sizeof line, format, values...);
  return line;
}

inline constexpr int kPauseAfterTap = 12;       // frames for the screen to answer a tap
inline constexpr double kPanelSettle = 0.45;    // seconds a panel pops in before its buttons are tapped
inline constexpr double kZonePatience = 1.5;    // seconds in a zone without its button before stepping out
inline constexpr double kPlotPatience = 2.0;    // seconds on one plot before trying the next
inline constexpr double kArmedPatience = 20.0;  // seconds of field work without a plot changing

inline platform::GameObject* FindDescendant(platform::GameObject* root, const std::string& name) {
  if (!root) return nullptr;
  for (int i = 0; i < root->childCount(); ++i) {
    platform::GameObject* child = root->GetChild(i);
    if (child->name == name && child->activeInHierarchy()) return child;
    if (platform::GameObject* found = FindDescendant(child, name)) return found;
  }
  return nullptr;
}

// A point of the world on the ground's plane.
inline platform::Vector2 Flat(const platform::Vector3& point) { return {point.x, point.z}; }

inline platform::GameObject* Shown(platform::Button* button) {
  return button && button->gameObject()->activeInHierarchy() ? button->gameObject() : nullptr;
}

// The widget lies wholly inside the list's viewport (a list clips what scrolled out of it).
inline bool InView(platform::GameObject* widget, platform::GameObject* viewport) {
  if (!widget || !viewport || !widget->rectTransform() || !viewport->rectTransform()) return false;
  const platform::Rect shown = platform::PlacementOf(*viewport->rectTransform()).Bounds();
  const platform::Rect own = platform::PlacementOf(*widget->rectTransform()).Bounds();
  return own.x >= shown.x - 1 && own.xMax() <= shown.xMax() + 1 && own.y >= shown.y - 1 &&
         own.yMax() <= shown.yMax() + 1;
}

}  // namespace botscreen
